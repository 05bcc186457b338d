#pragma once
// The engine's log. Everything goes through spdlog; tests read back what was written through LogCapture.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // Sends log lines to standard error (never standard output: the driver speaks JSON there) and to the
    // capture buffer. Safe to call more than once.
    static void Init();

    template <class... A>
    static void Debug(spdlog::format_string_t<A...> f, A&&... a) { Logger().debug(f, std::forward<A>(a)...); }
    template <class... A>
    static void Info(spdlog::format_string_t<A...> f, A&&... a) { Logger().info(f, std::forward<A>(a)...); }
    template <class... A>
    static void Warn(spdlog::format_string_t<A...> f, A&&... a) { Logger().warn(f, std::forward<A>(a)...); }
    template <class... A>
    static void Error(spdlog::format_string_t<A...> f, A&&... a) { Logger().error(f, std::forward<A>(a)...); }

    static spdlog::logger& Logger();
};

// The last lines written to the log, for tests and the driver.
class LogCapture {
public:
    static std::vector<std::string> Lines();
    static bool Contains(std::string_view text);
    static void Clear();
};

} // namespace engine
