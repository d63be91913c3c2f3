#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace tf {

/// The game's own log: informative lines on standard output that content and screens may switch
/// off. Faults never go here (see fault.h).
class Log {
public:
    enum class Level { Info, Warning, Error };

    static bool Enabled();
    static void SetEnabled(bool enabled);

    /// Where lines go; tests and the on-screen log listen here. One listener at a time.
    using Sink = std::function<void(Level, std::string_view)>;
    static void SetSink(Sink sink);

    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        if (Enabled()) Write(Level::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        if (Enabled()) Write(Level::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        if (Enabled()) Write(Level::Error, fmt::format(format, std::forward<A>(args)...));
    }

    static void Write(Level level, std::string_view line);
};

}  // namespace tf
