/*
 * Turns game requests into scrambled JSON bodies, posts them and routes each answer to the handler
 * chosen when its request was sent. A request method builds its object with Begin, adds fields and
 * hands it to Post, which stores the action name, handler and decrypt key in the completion
 * callback. OnAnswer checks the transfer, unscrambles and parses the body, and lets only a JSON
 * object through to the handler. Handlers log a non-zero "ec" and pass results to the listener
 * when one is set, while custom data goes to the plugin through PlatformManager.
 */
#include "platform/RqServerManager.h"

#include "platform/AndroidHelper.h"
#include "platform/ConstantSetting.h"
#include "platform/PlatformManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WebClient.h"
#include "engine/WebRequest.h"
#include "engine/WebResponse.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

using Json = RqServerManager::Json;

// Everything the server may send is outside input: a text that is not valid UTF-8 is repaired, not thrown over.
std::string Compact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

uint8_t Low8(uint64_t v) { return static_cast<uint8_t>(v & 0xFFu); }
// The key's low bits as two's complement gives them, whatever its sign.
uint64_t KeyBits(int key) { return static_cast<uint64_t>(static_cast<int64_t>(key)); }

// A whole number that fits an int; floats are truncated as the server's other clients read them.
std::optional<int> AsInt(const Json& v) {
    double d = 0;
    // The library counts unsigned numbers as integers too, so they are excluded here and read as
    // uint64_t below; otherwise a value above the int64_t range would turn negative.
    if (v.is_number_integer() && !v.is_number_unsigned()) d = static_cast<double>(v.get<int64_t>());
    else if (v.is_number_unsigned()) d = static_cast<double>(v.get<uint64_t>());
    else if (v.is_number_float()) d = std::trunc(v.get<double>());
    else return std::nullopt;
    // Checked before the cast, because converting an out-of-range double to int is undefined. The
    // negated form also rejects NaN. So 3.9 gives 3, and 2147483648 gives nothing.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(d);
}

// True when "ec" reads as 0; any other code is logged after its label.
bool EcIsZero(const Json& ec, const char* label) {
    const std::optional<int> code = AsInt(ec);
    if (code && *code == 0) return true;
    // A code that does not fit an int, such as a text, is logged as its JSON form.
    engine::Log::Warn("{}{}", label, code ? std::to_string(*code) : Compact(ec));
    return false;
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    // Read as unsigned char so that bytes from 0x80 up print as two digits instead of a
    // sign-extended value. Encoding is per byte: a space becomes %20, and a two-byte UTF-8
    // character becomes two groups.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

// --- Requests ------------------------------------------------------------------------------------------

Json RqServerManager::Begin(const char* action) {
    Json request = Json::object();
    request["action"] = action;
    return request;
}

bool RqServerManager::AddVersion(Json& request) {
    const std::string text = AppVersion();
    const std::optional<int> version = VersionNumber(text);
    if (!version) {
        engine::Log::Warn("action:{}, errorMsg:the application version \"{}\" is not a number; not sent",
                          request.value("action", ""), text);
        return false;
    }
    request["version"] = *version;
    return true;
}

void RqServerManager::RequestLogin(int playerId) {
    Json r = Begin("login");
    r["playerid"] = playerId;
    // Without a readable version nothing is posted, so no answer will reach the listener either.
    if (!AddVersion(r)) return;
    r["channel"] = PlatformManager::GetChannel();
    Post(r, &RqServerManager::OnLoginAnswer);
}

void RqServerManager::RequestBindWechat(int playerId, const std::string& openId) {
    Json r = Begin("bindopenid");
    r["playerid"] = playerId;
    r["openid"] = openId;
    Post(r, &RqServerManager::OnBindWechatAnswer);
}

void RqServerManager::RequestPlayerData(int playerId, const std::string& info) {
    Json r = Begin("getplayerdata");
    r["playerid"] = playerId;
    // The field list travels as a text holding a JSON array, not as a nested array, so the default
    // is dumped to text to match what callers pass in.
    r["info"] = info.empty() ? Compact(Json::array({"openid", "totalcash", "totalpay", "loginday", "continuousloginday",
                                                    "videonum", "maxlevel", "withdrawalrecord"}))
                             : info;
    Post(r, &RqServerManager::OnPlayerDataAnswer);
}

void RqServerManager::RequestUploadPlayerData(int playerId, const std::string& jsonData, bool isAdd) {
    Json r = Begin("updateplayerdata");
    r["playerid"] = playerId;
    r["type"] = isAdd ? "add" : "replace";
    // Stored as one JSON string; its quotes are escaped and the server receives the text, not a
    // nested object.
    r["info"] = jsonData;
    Post(r, &RqServerManager::OnUploadPlayerDataAnswer);
}

void RqServerManager::RequestUploadVideoEvent(int playerId) {
    Json r = Begin("updateplayerdata");
    r["playerid"] = playerId;
    // Shares its action and answer handler with RequestUploadPlayerData, but sends "event" in
    // place of "type" and "info".
    r["event"] = "videonum";
    Post(r, &RqServerManager::OnUploadPlayerDataAnswer);
}

void RqServerManager::RequestWithdrawCash(int playerId, const std::string& openId, int id) {
    Json r = Begin("withdraw");
    r["playerid"] = playerId;
    r["type"] = "cash";
    r["openid"] = openId;
    r["packagename"] = PackageName();
    r["degree"] = id;
    Post(r, &RqServerManager::OnWithdrawCashAnswer);
}

void RqServerManager::RequestWithdrawConfig(int playerId) {
    Json r = Begin("getWithdrawConfig");
    r["playerid"] = playerId;
    r["packagename"] = PackageName();
    Post(r, &RqServerManager::OnWithdrawConfigAnswer);
}

void RqServerManager::RequestWithdrawRecord(int playerId) {
    Json r = Begin("withdrawrecord");
    r["playerid"] = playerId;
    Post(r, &RqServerManager::OnWithdrawRecordAnswer);
}

void RqServerManager::RequestCustomData() {
    for (const char* action : {"getLate", "getAdId"}) {
        Json r = Begin(action);
        r["packagename"] = PackageName();
        r["channel"] = PlatformManager::GetChannel();
        // An unreadable version at the first action ends the method before anything is posted.
        if (!AddVersion(r)) return;
        Post(r, &RqServerManager::OnCustomDataAnswer);
    }
}

// --- Transport -----------------------------------------------------------------------------------------

void RqServerManager::Post(const Json& request, Handler handler) {
    // Copied out of the request because the log lines of the answer need it after the request
    // object is gone.
    const std::string action = request.value("action", "");
    const RqServer& server = ConstantSetting::Instance().server;
    if (server.url.empty()) {
        engine::Log::Info("action:{}, errorMsg:no server address is set; not sent", action);
        return;
    }
    // Copied by value into the callback, so the answer is read with the key in force at sending,
    // even if the setting changes meanwhile.
    const int decryptKey = server.decryptKey;
    engine::WebRequest r =
        engine::WebRequest::Post(server.url, Encrypt(Compact(request), server.encryptKey), "application/octet-stream");
    // The callback holds a bare `this`, so keep the request bound to this object: it must not run
    // once the manager is gone.
    r.WithTimeout(requestTimeout)
        .OnComplete([this, action, handler, decryptKey](const engine::WebResponse& response) {
            OnAnswer(action, handler, decryptKey, response);
        })
        .BoundTo(this);
    engine::Application::Current().GetService<engine::WebClient>().Send(std::move(r));
}

// The checks run in a fixed order, each relying on the one before: transfer, byte array, JSON
// object, handler. A failure at any of them logs one warning with the action's name and returns.
void RqServerManager::OnAnswer(const std::string& action, Handler handler, int decryptKey,
                               const engine::WebResponse& response) {
    if (!response.ok()) {
        // A completed exchange has a status to report; otherwise only the transfer's error text
        // explains the failure.
        const std::string error = response.completed ? "HTTP status " + std::to_string(response.status) : response.errorText;
        engine::Log::Warn("action:{}, errorMsg:{}", action, error);
        return;
    }
    const std::optional<std::string> text = Decrypt(response.body, decryptKey);
    if (!text) {
        engine::Log::Warn("action:{}, errorMsg:the answer is not an array of bytes", action);
        return;
    }
    engine::Log::Info("action:{}, data:{}", action, *text);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Warn("action:{}, errorMsg:the answer is not a JSON object", action);
        return;
    }
    // Covers the listener as well, since handlers call it from inside this block. Only JSON
    // exceptions are caught; any other kind passes through.
    try {
        (this->*handler)(data);
    } catch (const Json::exception& e) {
        // A member of an unexpected kind: the answer is dropped, the game goes on.
        engine::Log::Warn("action:{}, errorMsg:{}", action, e.what());
    }
}

// Works on raw bytes and keeps the length. "ab" with key 3 has n = 2: 0x61 XOR 5 and 0x62 XOR 6
// both give 0x64, so the result is "dd". A second pass with the same key restores the text.
// Decrypt does not undo this, as it leaves the length out and expects a JSON array.
std::string RqServerManager::Encrypt(std::string_view text, int key) {
    std::string out(text);
    const uint64_t n = text.size();
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ Low8(n + i + KeyBits(key)));
    return out;
}

// With key 5 the body [109,111] gives 109 XOR 5 = 104 and 111 XOR 6 = 105, the text "hi". An empty
// array gives an empty text, which is different from nothing. One element that is not an integer
// rejects the whole body.
std::optional<std::string> RqServerManager::Decrypt(std::string_view body, int key) {
    const Json bytes = Json::parse(body, nullptr, false);
    if (bytes.is_discarded() || !bytes.is_array()) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    for (size_t j = 0; j < bytes.size(); ++j) {
        const Json& b = bytes[j];
        uint64_t v = 0;
        // Only the low 8 bits count, so a byte may be sent signed or unsigned: -1 and 255 give the
        // same result.
        if (b.is_number_unsigned()) v = b.get<uint64_t>();
        else if (b.is_number_integer()) v = static_cast<uint64_t>(b.get<int64_t>());
        else return std::nullopt;
        out += static_cast<char>(Low8(v) ^ Low8(KeyBits(key) + j));
    }
    return out;
}

std::optional<int> RqServerManager::VersionNumber(const std::string& versionText) {
    std::string digits;
    for (const char c : versionText)
        if (c != '.') digits += c;
    // Nine digits reach at most 999999999, which fits an int, so the loop below cannot overflow. A
    // text of points alone is left empty and gives nothing.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        // Signs, letters and spaces are refused here, so "1.0b" gives nothing.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int RqServerManager::YuanToFen(double yuan) {
    const double fen = yuan * 100.0;
    const double nearest = std::round(fen);
    // 19.99 * 100 comes out as 1998.9999999999998 in a double; it lies within 1e-6 of 1999 and
    // counts as 1999. 12.345 is 1234.5 fen, too far from a whole number, and is cut to 1234.
    double whole = std::fabs(fen - nearest) < 1e-6 ? nearest : std::trunc(fen);
    // Clamped before the cast, which is undefined outside the int range. The negated comparison is
    // also true for NaN, which therefore becomes the lowest int.
    if (!(whole >= std::numeric_limits<int>::min())) whole = std::numeric_limits<int>::min();
    if (!(whole <= std::numeric_limits<int>::max())) whole = std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// --- Answers -------------------------------------------------------------------------------------------

void RqServerManager::OnLoginAnswer(const Json& data) {
    int playerId = 0;
    bool ok = false;
    for (const auto& [key, value] : data.items()) {
        if (key == "ec") ok = EcIsZero(value, "登录-ec:");
        else if (key == "playerid") playerId = AsInt(value).value_or(0);
    }
    // Waits until the loop ends because "ec" and "playerid" may come in either order. Without an
    // "ec" `ok` stays false and nobody is called; a missing or unreadable id is reported as 0.
    if (ok && _listener) _listener->OnLogin(playerId);
}

void RqServerManager::OnBindWechatAnswer(const Json& data) {
    for (const auto& [key, value] : data.items()) {
        if (key == "ec") EcIsZero(value, "绑定微信-ec:");
        else if (key == "oldplayerid") {
            // The listener hears only of an id that reads as an int; an answer without
            // "oldplayerid" calls nobody.
            const std::optional<int> id = AsInt(value);
            if (id && _listener) _listener->OnBindWechat(*id);
        }
    }
}

void RqServerManager::OnPlayerDataAnswer(const Json& data) {
    const auto ec = data.find("ec");
    // A missing or non-numeric "ec" ends the handler without a warning of its own; the answer's
    // text is already in the log from OnAnswer.
    if (ec == data.end() || !ec->is_number()) return;
    if (!EcIsZero(*ec, "获取玩家信息-ec:")) return;
    const auto found = data.find("data");
    if (found != data.end() && _listener) _listener->OnPlayerData(*found);
}

void RqServerManager::OnUploadPlayerDataAnswer(const Json& data) {
    const auto ec = data.find("ec");
    // The code is only logged; uploads have no listener method.
    if (ec != data.end()) EcIsZero(*ec, "上传玩家信息-ec:");
}

void RqServerManager::OnWithdrawCashAnswer(const Json& data) {
    int status = 0;
    int balance = 0;
    std::string orderId;
    bool ok = false;
    for (const auto& [key, value] : data.items()) {
        if (key == "ec") ok = EcIsZero(value, "提现申请ec:");
        else if (key == "status") status = AsInt(value).value_or(0);
        else if (key == "totalcash" && value.is_number()) balance = YuanToFen(value.get<double>());
        else if (key == "orderid") orderId = value.is_string() ? value.get<std::string>() : Compact(value);
    }
    // Called after the whole object is read, so member order does not matter. "totalcash" arrives
    // in yuan and is passed on in fen; an order number such as 10023 is passed as the text
    // "10023". Members that are absent stay 0 or empty.
    if (ok && _listener) _listener->OnWithdrawCash(status, balance, orderId);
}

void RqServerManager::OnWithdrawConfigAnswer(const Json& data) {
    for (const auto& [key, value] : data.items()) {
        // The code only leads to a log line; the configuration is passed on as soon as its member
        // is met.
        if (key == "ec") EcIsZero(value, "获取红包配置-ec:");
        else if (key == "withdrawConfig" && _listener) _listener->OnWithdrawConfig(value);
    }
}

void RqServerManager::OnWithdrawRecordAnswer(const Json& data) {
    for (const auto& [key, value] : data.items()) {
        if (key == "ec") EcIsZero(value, "请求提现记录-ec:");
        else if (key == "data" && _listener) _listener->OnWithdrawRecord(value);
    }
}

// Serves both actions of RequestCustomData, so each member is handled on its own and may be
// absent. It does not use the listener.
void RqServerManager::OnCustomDataAnswer(const Json& data) {
    for (const auto& [key, value] : data.items()) {
        if (key == "ec") {
            EcIsZero(value, "获取自定义数据-ec:");
        } else if (key == "late" || key == "realname") {
            // A value that does not read as an int is skipped, and the plugin gets no call for
            // that key.
            if (const std::optional<int> v = AsInt(value))
                PlatformManager::SetCustomValue(key == "late" ? "kNativePress" : "kRealName", *v);
        } else if (key == "adid") {
            // Passed as JSON text whatever its kind, so a plain string keeps its quotes.
            PlatformManager::SetCustomValue("kAdConfig", Compact(value));
        }
    }
}

// --- The application's facts ---------------------------------------------------------------------------

std::string RqServerManager::AppVersion() {
    // If the plugin gives an empty text here, VersionNumber rejects it and requests that carry a
    // version are not sent.
    if (AndroidHelper::OnPhone()) return PlatformManager::GetVersionName();
    return engine::Application::Current().Setting(kVersionSetting, kDesktopVersion);
}

std::string RqServerManager::PackageName() {
    return engine::Application::Current().Setting(kPackageSetting, kDesktopPackage);
}

// --- Utilities -----------------------------------------------------------------------------------------

std::string RqServerManager::CreateGetData(const std::string& url,
                                           const std::vector<std::pair<std::string, std::string>>& form) {
    std::string out = url;
    // "/rank" with the pair "a b" and "1&2" becomes "/rank?a%20b=1%262"; a url that already has a
    // query is continued with "&".
    out += url.find('?') == std::string::npos ? '?' : '&';
    for (size_t i = 0; i < form.size(); ++i) {
        if (i > 0) out += '&';
        out += PercentEncode(form[i].first) + "=" + PercentEncode(form[i].second);
    }
    return out;
}

std::string RqServerManager::MD5Encrypt(std::string_view text) {
    static constexpr std::array<uint32_t, 64> kSine = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr std::array<int, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                   5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                   6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    // Padding makes the length a multiple of 64: one 0x80 byte, zeros up to 56 modulo 64, then
    // eight length bytes. Three bytes of text fill one block; 56 bytes no longer leave room for
    // the length and take two.
    std::string message(text);
    const uint64_t bitLength = static_cast<uint64_t>(text.size()) * 8u;
    message += static_cast<char>(0x80);
    while (message.size() % 64 != 56) message += '\0';
    // The length is counted in bits, taken before padding, and written lowest byte first.
    for (int i = 0; i < 8; ++i) message += static_cast<char>(Low8(bitLength >> (8 * i)));

    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t block = 0; block < message.size(); block += 64) {
        uint32_t w[16];
        for (size_t i = 0; i < 16; ++i) {
            w[i] = 0;
            // Words are assembled lowest byte first, independent of the machine's byte order. The
            // uint8_t cast keeps bytes from 0x80 up from spreading sign bits over the word.
            for (size_t b = 0; b < 4; ++b)
                w[i] |= static_cast<uint32_t>(static_cast<uint8_t>(message[block + i * 4 + b])) << (8 * b);
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        // Four rounds of sixteen steps. Each round has its own mixing function and visits all
        // sixteen words in its own order; the second begins with word 1 (81 % 16), then word 6 (86
        // % 16).
        for (size_t i = 0; i < 64; ++i) {
            uint32_t f = 0;
            size_t g = 0;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // Must be computed before the variables rotate below, as it uses the old `a`. Unsigned
            // addition wraps, which the algorithm relies on.
            const uint32_t sum = a + f + kSine[i] + w[g];
            const int s = kShift[i];
            a = d;
            d = c;
            c = b;
            // A left rotation by s. The table's shifts run from 4 to 23, so 32 - s never reaches
            // 32, where the shift would be undefined.
            b = b + ((sum << s) | (sum >> (32 - s)));
        }
        // Each block's result is added to the running state, so the blocks must be processed in
        // order.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    std::string hex;
    for (const uint32_t word : h)
        for (int i = 0; i < 4; ++i) {
            // Each word is printed lowest byte first, so 0x67452301 would read "01234567"; four
            // words give 32 digits.
            char two[3];
            std::snprintf(two, sizeof two, "%02x", Low8(word >> (8 * i)));
            hex += two;
        }
    return hex;
}
