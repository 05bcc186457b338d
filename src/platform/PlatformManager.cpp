#include "platform/PlatformManager.h"

void PlatformManager::Initialize() {
    targetFrameRate = 60;
    screenNeverSleeps = true;
    Instance();
}
