#pragma once
// A web request for WebClient::Send: what to send, how long to wait, and who hears the answer.
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/WebHeaders.h"
#include "engine/WebResponse.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class WebMethod { Get, Post };

struct WebRequest {
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    // Far above anything the game exchanges, low enough that a misbehaving server cannot eat the memory.
    static constexpr size_t kDefaultMaxBodyBytes = 8u * 1024u * 1024u;

    WebMethod method = WebMethod::Get;
    // http:// or https:// only; anything else fails without touching the network.
    std::string url;
    WebHeaders headers;
    // Sent with POST; a GET sends no body.
    std::string body;
    // For the whole exchange, connection included. Zero or less means the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Runs exactly once, on the main thread inside a frame, unless the request is cancelled first.
    std::function<void(const WebResponse&)> onComplete;
    // When set, the handler runs only while this object is alive; once it is found destroyed the transfer
    // is dropped without a word, as if cancelled.
    std::optional<Ref<Object>> owner;

    static WebRequest Get(std::string url) {
        WebRequest r;
        r.url = std::move(url);
        return r;
    }
    static WebRequest Post(std::string url, std::string body, std::string_view contentType = "application/json") {
        WebRequest r;
        r.method = WebMethod::Post;
        r.url = std::move(url);
        r.body = std::move(body);
        if (!contentType.empty()) r.headers.Set("Content-Type", contentType);
        return r;
    }

    WebRequest& WithTimeout(double seconds) {
        timeoutSeconds = seconds;
        return *this;
    }
    WebRequest& WithHeader(std::string_view name, std::string_view value) {
        headers.Set(name, value);
        return *this;
    }
    WebRequest& OnComplete(std::function<void(const WebResponse&)> handler) {
        onComplete = std::move(handler);
        return *this;
    }
    // Binds the handler to `object` (typically the component that sent the request).
    WebRequest& BoundTo(Object* object) {
        owner = Ref<Object>(object);
        return *this;
    }
};

} // namespace engine
