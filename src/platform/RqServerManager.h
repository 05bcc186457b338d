#pragma once
// The client of the game's own server. Every request is one JSON object, scrambled and posted to the
// server's address; every answer is a JSON array of scrambled bytes holding a JSON object whose "ec" is
// the error code. Results go to the listener; the operating switches go straight to the plugin.
//
// Requests are independent: no retry, no queue, several in flight at once, each answer matched to its
// handler by the transfer that carried it. Whatever goes wrong on the way (no address, no network, a
// time-out, an HTTP error, an answer that is not a JSON object) ends that request with a log line and
// the game goes on; the caller is never told. The scrambling keys are never written to the log.
#include "framework/SceneSingleton.h"
#include "platform/IRqServerListener.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
struct WebResponse;
}

class RqServerManager : public SceneSingleton<RqServerManager> {
public:
    using Json = nlohmann::ordered_json;

    static constexpr double kRequestTimeoutSeconds = 10.0;
    // The run's settings that stand for the device's facts off the phone.
    static constexpr const char* kVersionSetting = "appVersion";
    static constexpr const char* kPackageSetting = "packageName";
    static constexpr const char* kDesktopVersion = "1.0.0";
    static constexpr const char* kDesktopPackage = "com.ninefold.game";

    // For the whole exchange, connection included.
    double requestTimeout = kRequestTimeoutSeconds;

    // Optional: without one the answers are only logged.
    void SetListener(std::shared_ptr<IRqServerListener> listener) { _listener = std::move(listener); }
    IRqServerListener* listener() const { return _listener.get(); }

    void RequestLogin(int playerId);
    void RequestBindWechat(int playerId, const std::string& openId);
    // `info`: the names of the server record's fields wanted, as JSON array text; empty asks for all.
    void RequestPlayerData(int playerId, const std::string& info);
    void RequestUploadPlayerData(int playerId, const std::string& jsonData, bool isAdd);
    void RequestUploadVideoEvent(int playerId);
    // `id`: the withdrawal tier.
    void RequestWithdrawCash(int playerId, const std::string& openId, int id);
    void RequestWithdrawConfig(int playerId);
    void RequestWithdrawRecord(int playerId);
    // The operating switches: two requests at once, both answered by the same handler.
    void RequestCustomData();

    // Request bodies: byte i of n becomes byte i XOR the low 8 bits of (n + i + key).
    static std::string Encrypt(std::string_view text, int key);
    // Answers: a JSON array of integers, one per byte, byte j XOR the low 8 bits of (key + j). Nothing
    // when the body is not such an array.
    static std::optional<std::string> Decrypt(std::string_view body, int key);
    // "1.0.3" -> 103; nothing when what is left after removing the points is not a whole number.
    static std::optional<int> VersionNumber(const std::string& versionText);
    // Yuan to fen, truncated; a two-decimal amount the double holds a hair below counts in full.
    static int YuanToFen(double yuan);

    // The lower-case hexadecimal MD5 digest of the text's bytes.
    static std::string MD5Encrypt(std::string_view text);
    // `url` with the form appended as key=value pairs joined by "&", after "?" (or "&" when `url` has a
    // "?" already). Keys and values are percent-encoded, so a value cannot add parameters of its own.
    static std::string CreateGetData(const std::string& url, const std::vector<std::pair<std::string, std::string>>& form);

private:
    using Handler = void (RqServerManager::*)(const Json& data);

    // A request object whose first member is "action".
    static Json Begin(const char* action);
    // Adds "version"; false (and a log line) when the version does not read as a number, and the
    // request is then not sent.
    static bool AddVersion(Json& request);
    void Post(const Json& request, Handler handler);
    void OnAnswer(const std::string& action, Handler handler, int decryptKey, const engine::WebResponse& response);

    void OnLoginAnswer(const Json& data);
    void OnBindWechatAnswer(const Json& data);
    void OnPlayerDataAnswer(const Json& data);
    void OnUploadPlayerDataAnswer(const Json& data);
    void OnWithdrawCashAnswer(const Json& data);
    void OnWithdrawConfigAnswer(const Json& data);
    void OnWithdrawRecordAnswer(const Json& data);
    void OnCustomDataAnswer(const Json& data);

    static std::string AppVersion();
    static std::string PackageName();

    std::shared_ptr<IRqServerListener> _listener;
};
