#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

namespace tf {

class Object;

/// The framework's levelled logger. Framework and game code hand it every diagnostic together
/// with a level, the object it concerns and a tag naming the area it comes from. In this game its
/// log and error calls write nothing: messages are accepted and dropped, and since a message is a
/// format string with its arguments, its text is never built.
class DLog {
public:
    enum class Level { None = 0, Critical = 1, Normal = 2, Verbose = 3, UltraVerbose = 4 };

    /// The level in force; it never changes, so nothing below Normal would ever be shown.
    static constexpr Level currentLevel = Level::Normal;

    /// Where a message belongs: its level, the object it concerns and the area's tag.
    struct Options {
        Level level = Level::Normal;
        const Object* context = nullptr;
        std::string_view filter;
    };

    template <class... A>
    static void Log(const Options& options, fmt::format_string<A...> format, A&&... args) {
        (void)options, (void)format, ((void)args, ...);
    }
    template <class... A>
    static void Error(const Options& options, fmt::format_string<A...> format, A&&... args) {
        (void)options, (void)format, ((void)args, ...);
    }

    /// Sends `text` to the engine's log as a watch line for external tools; the only call here
    /// that writes. The engine's log has no place for the context, so it is not shown.
    template <class T>
    static void Watch(const T& text, std::string_view watchName, const Object* context = nullptr) {
        WriteWatch(fmt::format("{}", text), watchName, context);
    }

private:
    static void WriteWatch(const std::string& text, std::string_view watchName, const Object* context);
};

/// How messages name an object: "name (Type)", or "none".
std::string ObjectText(const Object* object);

}  // namespace tf
