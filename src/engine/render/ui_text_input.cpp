/*
 * Forwards SDL's text and key events to one process-wide sink through an event watch. The watch
 * sees events as they enter SDL's queue, so the poll loop still receives them. Installing a sink
 * and switching text input on are separate calls; backspace and enter are forwarded just while
 * text input is active.
 */
#include "engine/render/ui_text_input.h"

#include <SDL.h>

namespace tf {
namespace {

std::function<void(const SystemTextEvent&)>& Sink() {
    static std::function<void(const SystemTextEvent&)> sink;
    return sink;
}

bool watching = false;

int Watch(void*, SDL_Event* event) {
    auto& sink = Sink();
    if (!sink) return 1;
    if (event->type == SDL_TEXTINPUT) {
        sink(SystemTextEvent{SystemTextEvent::Kind::Text, event->text.text});
    } else if (event->type == SDL_KEYDOWN && SDL_IsTextInputActive()) {
        const SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_BACKSPACE) sink(SystemTextEvent{SystemTextEvent::Kind::Backspace, {}});
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) sink(SystemTextEvent{SystemTextEvent::Kind::Submit, {}});
    }
    return 1;
}

}  // namespace

void SetSystemTextSink(std::function<void(const SystemTextEvent&)> sink) {
    Sink() = std::move(sink);
    // Before SDL's events are up the sink is kept but no watch is added, so another call is needed
    // later.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    // Replacing one sink by another keeps the existing watch; adding it again would deliver each
    // event twice.
    if (Sink() && !watching) {
        SDL_AddEventWatch(&Watch, nullptr);
        watching = true;
    } else if (!Sink() && watching) {
        SDL_DelEventWatch(&Watch, nullptr);
        watching = false;
    }
}

void SetSystemTextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace tf
