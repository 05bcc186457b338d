#include "engine/WebClient.h"

#include "engine/CurlLibrary.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Everything the game talks to is a web server; libcurl's other protocols (file://, ftp://, smb://...)
// would be a way for a bad URL or a hostile redirect to reach what it should not.
constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;

// Only reached once a request has found the library (see Send).
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

const char* MethodName(WebMethod m) { return m == WebMethod::Post ? "POST" : "GET"; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Empty when the URL may be requested; otherwise why not.
std::string CheckUrl(const std::string& url) {
    CURLU* u = Curl().url();
    if (!u) return "out of memory";
    std::string problem;
    // Parse any scheme, so that an ftp:// URL is refused here with our own words rather than libcurl's.
    const CURLUcode rc = Curl().url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) {
        problem = "malformed URL '" + url + "': " + Curl().url_strerror(rc);
    } else {
        char* scheme = nullptr;
        if (Curl().url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
            std::string s(scheme);
            Curl().free(scheme);
            std::transform(s.begin(), s.end(), s.begin(), AsciiLower);
            if (s != "http" && s != "https") problem = "only http and https URLs are allowed, not '" + url + "'";
        } else {
            problem = "URL without a scheme: '" + url + "'";
        }
    }
    Curl().url_cleanup(u);
    return problem;
}

// A header that could smuggle a second line into the request is refused rather than sent.
std::string CheckHeaders(const WebHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty()) return "a header without a name";
        for (char c : name)
            if (c <= ' ' || c == ':' || c == 0x7f)
                return "header name '" + name + "' has a character not allowed there";
        for (char c : value)
            if (c == '\r' || c == '\n' || c == '\0') return "header '" + name + "' has a line break in its value";
    }
    return {};
}

long TimeoutMilliseconds(double seconds) {
    if (!(seconds > 0)) seconds = WebRequest::kDefaultTimeoutSeconds; // also catches NaN
    seconds = std::min(seconds, 24.0 * 60 * 60);
    return std::max(1L, std::lround(seconds * 1000));
}

struct Transfer {
    WebRequestId id = 0;
    WebRequest request;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string received;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Filled in once the transfer has finished (or failed to start); the handler is then due.
    WebResponse response;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

    void Release() {
        if (easy) {
            Curl().multi_remove_handle(multi, easy);
            Curl().easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) Curl().slist_free_all(headerList);
        headerList = nullptr;
    }
    bool running() const { return easy != nullptr; }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->request.maxBodyBytes - std::min(t->request.maxBodyBytes, t->received.size())) {
        t->tooLarge = true;
        return 0; // anything but n makes libcurl abort the transfer
    }
    t->received.append(data, n);
    return n;
}

WebError Classify(CURLcode rc, bool tooLarge) {
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return WebError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return WebError::Connect;
    case CURLE_WRITE_ERROR:
        return tooLarge ? WebError::TooLarge : WebError::Transfer;
    default:
        return WebError::Transfer;
    }
}

} // namespace

struct WebClient::State {
    CURLM* multi = nullptr;
    std::map<WebRequestId, std::unique_ptr<Transfer>> transfers;
    // Finished transfers whose handlers are due at the next delivery, in the order they finished.
    std::vector<WebRequestId> due;
    WebRequestId nextId = 1;
    // Unset: libcurl's own name and version.
    std::optional<std::string> userAgent;
    bool multiTried = false;

    // The library is opened, and the multi handle made, by the first request, not with the service.
    bool Ready(std::string& why) {
        if (!CurlLibrary::Get()) {
            why = "libcurl is not available: " + CurlLibrary::LoadError();
            return false;
        }
        if (!multiTried) {
            multiTried = true;
            multi = Curl().multi_init();
            if (!multi) Log::Error("web: curl_multi_init failed; every request will fail");
        }
        return true;
    }
    ~State() {
        transfers.clear(); // each takes its easy handle off the multi handle first
        if (multi) Curl().multi_cleanup(multi);
    }

    void Fail(Transfer& t, WebError error, std::string text) {
        t.Release();
        t.response = WebResponse{};
        t.response.error = error;
        t.response.errorText = std::move(text);
        Log::Debug("web: {} {} failed: {}", MethodName(t.request.method), t.request.url, t.response.errorText);
        due.push_back(t.id);
    }

    // Empty when the transfer is on its way; otherwise why it could not start.
    std::string Start(Transfer& t) {
        if (!multi) return "the web client could not start libcurl";
        t.multi = multi;
        t.easy = Curl().easy_init();
        if (!t.easy) return "curl_easy_init failed";
        CURL* e = t.easy;
        const WebRequest& r = t.request;

        for (const auto& [name, value] : r.headers)
            // "Name;" is libcurl's way to send a field with an empty value; "Name:" would remove it.
            t.headerList = Curl().slist_append(t.headerList, (value.empty() ? name + ";" : name + ": " + value).c_str());
        // libcurl otherwise holds back larger POST bodies for a "100 Continue" that some servers never send.
        if (!r.headers.Has("Expect")) t.headerList = Curl().slist_append(t.headerList, "Expect:");

        CURLcode rc = CURLE_OK;
        auto check = [&rc](CURLcode c) {
            if (rc == CURLE_OK) rc = c;
        };
        check(Curl().easy_setopt(e, CURLOPT_PRIVATE, &t));
        check(Curl().easy_setopt(e, CURLOPT_URL, r.url.c_str()));
        check(Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
        check(Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols));
        check(Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        check(Curl().easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
        check(Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        check(Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        // No signals: the game has other threads (audio), and a SIGALRM-based DNS time-out is not safe there.
        check(Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        const long timeout = TimeoutMilliseconds(r.timeoutSeconds);
        check(Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout));
        check(Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout));
        check(Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "")); // whatever this libcurl can decode
        check(Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
        // A User-Agent among the request's own headers wins over this one.
        if (!userAgent) userAgent = std::string("libcurl/") + Curl().version_info(CURLVERSION_NOW)->version;
        if (!userAgent->empty()) check(Curl().easy_setopt(e, CURLOPT_USERAGENT, userAgent->c_str()));
        check(Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
        check(Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t));
        check(Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
        if (r.method == WebMethod::Post) {
            check(Curl().easy_setopt(e, CURLOPT_POST, 1L));
            check(Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
            // The transfer owns the request, so the body outlives the exchange without a copy.
            check(Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
        } else {
            check(Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L));
        }
        // A refused option (say, the protocol limits on an older libcurl) must not leave a transfer running
        // without it.
        if (rc != CURLE_OK) return std::string("could not set up the transfer: ") + Curl().easy_strerror(rc);

        if (const CURLMcode mc = Curl().multi_add_handle(multi, e); mc != CURLM_OK) {
            Curl().easy_cleanup(e);
            t.easy = nullptr;
            return std::string("could not start the transfer: ") + Curl().multi_strerror(mc);
        }
        return {};
    }

    void Finish(Transfer& t, CURLcode result) {
        if (result != CURLE_OK) {
            std::string text;
            if (t.tooLarge)
                text = "the answer is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
            else if (t.errorBuffer[0])
                text = t.errorBuffer; // libcurl's own detail: host, port, how long it waited
            else
                text = Curl().easy_strerror(result);
            Fail(t, Classify(result, t.tooLarge), std::move(text));
            return;
        }
        WebResponse& r = t.response;
        r.completed = true;
        Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Request -1 is the last one, so after redirects these are the final answer's fields; Set keeps
        // the last of repeated ones.
        for (curl_header* h = nullptr; (h = Curl().easy_nextheader(t.easy, CURLH_HEADER, -1, h)) != nullptr;)
            r.headers.Set(h->name, h->value);
        r.body = std::move(t.received);
        t.Release();
        Log::Debug("web: {} {} -> {}, {} bytes", MethodName(t.request.method), t.request.url, r.status, r.body.size());
        due.push_back(t.id);
    }
};

WebClient::WebClient(Application& app) : app_(app), state_(std::make_unique<State>()) {
    hookId_ = app_.AddFrameHook(FramePhase::FrameStart, [this] { Poll(); });
}

WebClient::~WebClient() {
    app_.RemoveFrameHook(hookId_);
}

WebRequestId WebClient::Send(WebRequest request) {
    State& s = *state_;
    const WebRequestId id = s.nextId++;
    auto made = std::make_unique<Transfer>();
    Transfer& t = *made;
    t.id = id;
    t.request = std::move(request);
    s.transfers.emplace(id, std::move(made));

    std::string problem;
    if (!s.Ready(problem)) {
        s.Fail(t, WebError::Transfer, std::move(problem));
        return id;
    }
    problem = CheckUrl(t.request.url);
    if (problem.empty()) problem = CheckHeaders(t.request.headers);
    if (!problem.empty()) {
        s.Fail(t, WebError::InvalidRequest, std::move(problem));
        return id;
    }
    if (std::string failed = s.Start(t); !failed.empty()) s.Fail(t, WebError::Transfer, std::move(failed));
    return id;
}

bool WebClient::Cancel(WebRequestId id) {
    // A due id left behind in `due` is skipped at delivery, since its transfer is gone.
    return state_->transfers.erase(id) > 0;
}

void WebClient::CancelAll() {
    state_->transfers.clear();
    state_->due.clear();
}

bool WebClient::IsPending(WebRequestId id) const { return state_->transfers.contains(id); }

size_t WebClient::pendingCount() const { return state_->transfers.size(); }

void WebClient::SetUserAgent(std::string agent) { state_->userAgent = std::move(agent); }

void WebClient::OnApplicationQuit() {
    if (!state_->transfers.empty()) Log::Debug("web: quitting drops {} request(s)", state_->transfers.size());
    CancelAll();
}

void WebClient::Poll() {
    State& s = *state_;
    if (s.transfers.empty()) return;

    // Nobody is left to hear these answers; stop spending the connection on them.
    std::erase_if(s.transfers, [](const auto& entry) {
        const auto& owner = entry.second->request.owner;
        if (!owner || *owner) return false;
        Log::Debug("web: {} {} dropped, its owner is gone", MethodName(entry.second->request.method),
                   entry.second->request.url);
        return true;
    });

    const bool anyRunning =
        std::any_of(s.transfers.begin(), s.transfers.end(), [](const auto& e) { return e.second->running(); });
    if (anyRunning && s.multi) {
        int stillRunning = 0;
        if (const CURLMcode mc = Curl().multi_perform(s.multi, &stillRunning); mc != CURLM_OK)
            Log::Error("web: curl_multi_perform failed: {}", Curl().multi_strerror(mc));
        int queued = 0;
        while (CURLMsg* msg = Curl().multi_info_read(s.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* p = nullptr;
            Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &p);
            if (p) s.Finish(*reinterpret_cast<Transfer*>(p), msg->data.result);
        }
    }

    // Handlers may send, cancel or quit; whatever they start is delivered at a later poll, and a request
    // they cancel is no longer in `transfers` when its turn comes.
    std::vector<WebRequestId> due;
    due.swap(s.due);
    for (const WebRequestId id : due) {
        auto it = s.transfers.find(id);
        if (it == s.transfers.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        s.transfers.erase(it);
        const WebRequest& r = t->request;
        if (r.owner && !*r.owner) continue;
        if (!r.onComplete) continue;
        try {
            r.onComplete(t->response);
        } catch (const std::exception& ex) {
            Log::Error("web: handler of {} {} failed: {}", MethodName(r.method), r.url, ex.what());
        } catch (...) {
            Log::Error("web: handler of {} {} failed", MethodName(r.method), r.url);
        }
    }
}

} // namespace engine
