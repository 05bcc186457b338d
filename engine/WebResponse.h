#pragma once
// What a web request came to. `completed` says whether an HTTP answer arrived at all; an answer with an
// error status (404, 500...) is still completed, with that status. When nothing usable arrived, `error`
// says which way it failed and `errorText` says it in words fit for a log line.
#include "engine/WebHeaders.h"

#include <string>

namespace engine {

enum class WebError {
    None,
    InvalidRequest, // refused before anything was sent: not an http(s) URL, a malformed header...
    Connect,        // the host could not be resolved or reached, or refused the connection
    Timeout,        // the request's time-out ran out
    TooLarge,       // the answer's body outgrew the request's limit
    Transfer,       // anything else on the way: TLS, a broken connection, a disallowed redirect...
};

struct WebResponse {
    bool completed = false;
    // The HTTP status of the final answer (after redirects); 0 when not completed.
    long status = 0;
    WebError error = WebError::None;
    std::string errorText;
    // Fields of the final answer. Only meaningful when completed.
    WebHeaders headers;
    std::string body;

    // Completed with a 2xx status.
    bool ok() const { return completed && status >= 200 && status < 300; }
};

} // namespace engine
