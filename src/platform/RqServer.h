#pragma once
// Where the game server is and the keys its bodies are scrambled with; a setting of ConstantSetting.
#include "platform/Constants.h"

#include "framework/JsonData.h"

#include <string>

struct RqServer {
    // Every request is posted here.
    std::string url = Constants::kServerUrl;
    // Mixed into the scrambling of request bodies.
    int encryptKey = Constants::kEncryptKey;
    // Mixed into the unscrambling of answers.
    int decryptKey = Constants::kDecryptKey;
};
DATA_RECORD(RqServer, url, encryptKey, decryptKey)
