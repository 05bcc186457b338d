/*
 * Makes a fresh listener and hands AdManager shared ownership of it.
 */
#include "platform/AdHelper.h"

#include "platform/AdManager.h"

#include <memory>

void AdHelper::Initialize() { AdManager::Instance()->SetListener(std::make_shared<AdHelper>()); }
