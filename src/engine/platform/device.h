#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tf {

/// The kinds of vibration feedback the game asks for.
enum class HapticKind { Selection, Success, Warning, Failure, MediumImpact };

/// The device's own facilities: vibration, the clipboard and opening an address.
class Device {
public:
    /// Plays a short vibration of this kind where the device has a motor; always remembered.
    static void Vibrate(HapticKind kind);
    /// The last vibration asked for since the application started, for tests.
    static std::optional<HapticKind> lastVibration();
    static int vibrationCount();

    static void SetClipboard(std::string_view text);
    static std::string Clipboard();

    /// Opens a web address in the user's browser. Only http and https addresses are opened.
    static bool OpenUrl(std::string_view url);
    static std::string lastOpenedUrl();
};

}  // namespace tf
