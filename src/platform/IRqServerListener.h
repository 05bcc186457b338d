#pragma once
// Who hears the game server's answers. Every handler runs on the main thread, inside a frame.
#include <nlohmann/json.hpp>

#include <string>

class IRqServerListener {
public:
    virtual ~IRqServerListener() = default;

    virtual void OnLogin(int playerId) = 0;
    virtual void OnBindWechat(int playerId) = 0;
    virtual void OnPlayerData(const nlohmann::ordered_json& data) = 0;
    // `balance` in fen.
    virtual void OnWithdrawCash(int status, int balance, const std::string& orderId) = 0;
    virtual void OnWithdrawConfig(const nlohmann::ordered_json& data) = 0;
    virtual void OnWithdrawRecord(const nlohmann::ordered_json& data) = 0;
};
