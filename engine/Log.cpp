/*
 * Builds one logger on first use and sends its lines to two sinks: a console on standard error,
 * which drops anything below info, and an in-memory buffer, which takes debug lines too.
 * LogCapture reads, searches and clears that buffer through the same shared sink.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <deque>
#include <mutex>

namespace engine {
namespace {

// Keeps the newest lines in memory; old ones fall off so a long run does not grow without bound.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr size_t kMaxLines = 4096;

    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    void ClearLines() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // The base sink calls this with mutex_ already held, so lines_ is touched without locking;
    // locking here again would deadlock. The raw payload is stored, without the logger's pattern,
    // so an info message "ready" is kept as "info: ready".
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string line = spdlog::level::to_string_view(msg.level).data();
        line += ": ";
        line.append(msg.payload.begin(), msg.payload.end());
        lines_.push_back(std::move(line));
        if (lines_.size() > kMaxLines) lines_.pop_front();
    }
    void flush_() override {}

private:
    std::deque<std::string> lines_;
};

std::shared_ptr<CaptureSink>& Capture() {
    static auto sink = std::make_shared<CaptureSink>();
    return sink;
}

} // namespace

void Log::Init() { (void)Logger(); }

spdlog::logger& Log::Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::info);
        auto l = std::make_shared<spdlog::logger>("ninefold", spdlog::sinks_init_list{console, Capture()});
        l->set_level(spdlog::level::debug);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        return l;
    }();
    return *logger;
}

std::vector<std::string> LogCapture::Lines() {
    (void)Log::Logger();
    return Capture()->Lines();
}

bool LogCapture::Contains(std::string_view text) {
    // Searches a copy, so logging isn't blocked meanwhile. A text spanning two messages isn't
    // found.
    for (const auto& l : Lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() { Capture()->ClearLines(); }

} // namespace engine
