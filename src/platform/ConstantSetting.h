#pragma once
// The platform settings of the build, read from the ConstantSetting table: the plugin's class names, the
// addresses of the user agreement and the privacy policy, and the game server. Every field starts from
// Constants, so a missing table or a missing field means the default.
#include "platform/Constants.h"
#include "platform/RqServer.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <string>

class ConstantSetting : public TableSingleton<ConstantSetting> {
public:
    std::string pluginClass = Constants::kPluginClass;
    std::string adClass = Constants::kAdClass;
    std::string trackClass = Constants::kTrackClass;
    std::string userAgreementUrl = Constants::kUserAgreementUrl;
    std::string privacyPolicyUrl = Constants::kPrivacyPolicyUrl;
    RqServer server;
    // A second server for trying the game against; nothing reads it.
    RqServer testServer;
};
DATA_RECORD(ConstantSetting, pluginClass, adClass, trackClass, userAgreementUrl, privacyPolicyUrl, server, testServer)
