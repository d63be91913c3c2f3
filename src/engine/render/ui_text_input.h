#pragma once

#include <functional>
#include <string>

namespace tf {

/// What the system's keyboard gave while text input was on.
struct SystemTextEvent {
    enum class Kind { Text, Backspace, Submit } kind = Kind::Text;
    std::string text;  // UTF-8, for Text
};

/// Listens to the window's text input events (typed letters, backspace, enter) and hands them to
/// `sink`; an empty sink stops listening. Without a window nothing arrives.
void SetSystemTextSink(std::function<void(const SystemTextEvent&)> sink);
/// Asks the system for typed text (and, on a phone, its on-screen keyboard), or stops.
void SetSystemTextInput(bool on);

}  // namespace tf
