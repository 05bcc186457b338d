/*
 * Enabling the dialog requests an interstitial from a best stage of 3 upwards.
 */
#include "progress/SettingBorderUI.h"

#include "platform/AdManager.h"
#include "progress/UserDataManager.h"

void SettingBorderUI::OnEnableProc() {
    if (UserDataManager::BestStage() > kAdAfterBestStage) AdManager::ShowOptimizedInter("Setting");
}
