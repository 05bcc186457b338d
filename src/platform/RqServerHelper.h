#pragma once
// The game's side of its server. This game only asks for the operating switches, once the first scene
// has loaded; the account and cash requests exist in RqServerManager but the game does not make them,
// so the methods that would drive them and the answers' handlers are left empty on purpose.
#include "platform/IRqServerListener.h"

#include <string>

class RqServerHelper : public IRqServerListener {
public:
    // Names of the server record's fields.
    static constexpr const char* kTotalScore = "maxlevel";
    static constexpr const char* kTotalCash = "totalcash";
    static constexpr const char* kVideoNum = "videonum";

    // Installs a helper as the server's listener and asks for the operating switches.
    static void Login();

    // Account and cash requests this game does not make.
    static void BindWechat(const std::string& openId) { (void)openId; }
    static void GetPlayerData() {}
    static void WithdrawCash(int id) { (void)id; }
    static void GetWithdrawConfig() {}
    static void GetWithdrawRecord() {}
    static void UploadUserData(const std::string& jsonData, bool isAdd) { (void)jsonData, (void)isAdd; }
    static void UploadVideoEvent() {}

    void OnLogin(int) override {}
    void OnBindWechat(int) override {}
    void OnPlayerData(const nlohmann::ordered_json&) override {}
    void OnWithdrawCash(int, int, const std::string&) override {}
    void OnWithdrawConfig(const nlohmann::ordered_json&) override {}
    void OnWithdrawRecord(const nlohmann::ordered_json&) override {}
};
