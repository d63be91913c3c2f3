/*
 * Drains SDL's event queue and sorts it: events about the application become a `SystemEvent` for
 * the handler, and the rest go to the input. `Wait` only sleeps, so a loop that uses it still has
 * to call `Poll`.
 */
#include "engine/platform/system_events.h"

#include "engine/input/input.h"

#include <SDL.h>

#include <optional>

namespace tf {
namespace {

std::optional<SystemEvent> SystemEventOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return SystemEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return SystemEvent::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return SystemEvent::Foreground;
        case SDL_WINDOWEVENT:
            // A desktop window out of sight is a phone's application in the background. Losing
            // the focus alone is not: the game stays in view.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return SystemEvent::Background;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return SystemEvent::Foreground;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return SystemEvent::Resized;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace

void SystemEvents::Poll(const SystemHandler& system, Input* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Each event goes to one side only. Window events that have no `SystemEvent`, such as a
        // lost focus, reach the input too.
        if (const std::optional<SystemEvent> said = SystemEventOf(event))
            system(*said);
        else if (input)
            input->HandleEvent(event);
    }
}

void SystemEvents::Wait(std::chrono::milliseconds timeout) {
    // With a null event SDL leaves what arrived in the queue, so the next `Poll` still receives
    // it.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout.count()));
}

}  // namespace tf
