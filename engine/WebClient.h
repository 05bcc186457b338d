#pragma once
// The application's web transfers. Requests run on one libcurl multi handle that is polled at the start
// of every frame, without ever waiting; completion handlers run inside that poll, so on the main thread
// and between the frame's other steps, like everything else in the game. A request that cannot even
// start (say, an ftp:// URL) still reports through its handler, at the next poll, never from inside Send.
//
//     auto& web = app.GetService<WebClient>();
//     web.Send(WebRequest::Get(url).WithTimeout(3).OnComplete([](const WebResponse& r) {
//         if (r.ok()) Use(r.headers.Get("date"));
//         else Log::Warn("clock: {}", r.completed ? std::to_string(r.status) : r.errorText);
//     }));
//
// Destroying the service (with the application) or quitting drops every transfer; no handler runs after.
#include "engine/Application.h"
#include "engine/WebRequest.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// 0 is never a request's id.
using WebRequestId = uint64_t;

class WebClient : public Service {
public:
    explicit WebClient(Application& app);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    WebRequestId Send(WebRequest request);
    // Drops the request; its handler never runs. False when it is not pending (finished, being handled
    // right now, cancelled already, or never existed).
    bool Cancel(WebRequestId id);
    void CancelAll();

    // Sent and its handler not yet run.
    bool IsPending(WebRequestId id) const;
    size_t pendingCount() const;

    // Sent with every request that does not set its own User-Agent.
    void SetUserAgent(std::string agent);

    void OnApplicationQuit() override;

private:
    struct State;
    void Poll();

    Application& app_;
    int hookId_ = 0;
    std::unique_ptr<State> state_;
};

} // namespace engine
