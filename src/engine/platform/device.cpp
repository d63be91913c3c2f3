/*
 * Records each accepted request in state held per run and passes it to SDL where SDL can serve it.
 * Vibration opens the first haptic device at the first request. The clipboard and the browser
 * depend on SDL's video system; without it the state alone answers.
 */
#include "engine/platform/device.h"

#include "engine/core/per_run.h"

#include <SDL.h>

namespace tf {
namespace {

struct DeviceState {
    std::optional<HapticKind> lastVibration;
    int vibrations = 0;
    std::string clipboard;  // used when there is no video system to hold it
    std::string lastUrl;
    SDL_Haptic* haptic = nullptr;
    bool hapticTried = false;

    // The state owns the haptic handle, which stays null when no usable device was opened.
    ~DeviceState() {
        if (haptic) SDL_HapticClose(haptic);
    }
};

PerRun<DeviceState> state;

struct Pulse {
    float strength;
    Uint32 milliseconds;
};

// Short and light for selection, firmer for outcomes; failure is the longest.
Pulse PulseOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.25f, 15};
        case HapticKind::Success:
            return {0.5f, 40};
        case HapticKind::Warning:
            return {0.6f, 60};
        case HapticKind::Failure:
            return {0.8f, 90};
        case HapticKind::MediumImpact:
            return {0.6f, 30};
    }
    return {0.5f, 30};
}

SDL_Haptic* OpenHaptic(DeviceState& s) {
    // One attempt per state: a failure is remembered as null, so later vibrations do not start the
    // subsystem again.
    if (s.hapticTried) return s.haptic;
    s.hapticTried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
    s.haptic = SDL_HapticOpen(0);
    // A device that cannot rumble is closed and treated as no device at all.
    if (s.haptic && SDL_HapticRumbleInit(s.haptic) != 0) {
        SDL_HapticClose(s.haptic);
        s.haptic = nullptr;
    }
    return s.haptic;
}

}  // namespace

void Device::Vibrate(HapticKind kind) {
    DeviceState& s = *state;
    // Recorded before the device is tried, so the count also rises where nothing can vibrate.
    s.lastVibration = kind;
    ++s.vibrations;
    if (SDL_Haptic* haptic = OpenHaptic(s)) {
        const Pulse pulse = PulseOf(kind);
        SDL_HapticRumblePlay(haptic, pulse.strength, pulse.milliseconds);
    }
}

std::optional<HapticKind> Device::lastVibration() {
    return state->lastVibration;
}
int Device::vibrationCount() {
    return state->vibrations;
}

void Device::SetClipboard(std::string_view text) {
    // The stored copy also supplies the closing null that SDL needs and a `string_view` does not
    // promise.
    state->clipboard = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(state->clipboard.c_str());
}

std::string Device::Clipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        // SDL allocated this text, so it goes back through `SDL_free`, after the copy is made.
        SDL_free(text);
        return copy;
    }
    return state->clipboard;
}

bool Device::OpenUrl(std::string_view url) {
    // Addresses come from settings and remote data: open web pages only, never other schemes.
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // A refused address leaves the last remembered one as it was.
    if (!web || url.find_first_of(" \t\n\r\"'") != std::string_view::npos) return false;
    state->lastUrl = std::string(url);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // no desktop to open it on: remembered only
    return SDL_OpenURL(state->lastUrl.c_str()) == 0;
}

std::string Device::lastOpenedUrl() {
    return state->lastUrl;
}

}  // namespace tf
