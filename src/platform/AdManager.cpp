#include "platform/AdManager.h"

void AdManager::Initialize() { Instance()->Init(); }
