/*
 * Opens an SDL window with an OpenGL ES 3 context and wraps size, buffer swap and event polling.
 * The constructor goes step by step from video subsystem to window to context to version check,
 * and a failure at any step throws WindowError. The destructor releases the same things in reverse
 * order.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <fmt/format.h>

#include <string_view>

namespace tf {

// A constructor that throws never reaches the destructor, so each failure path below must itself
// release what was made so far.
Window::Window(const std::string& title, glm::ivec2 size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(fmt::format("Top Floor needs a display to open its window ({}).", SDL_GetError()));
    SDL_DisplayMode mode;
    // An offscreen driver has no real display to fit, only a nominal one.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    // `mode` is uninitialised until SDL_GetDesktopDisplayMode succeeds, so that call must stay
    // ahead of the reads of mode.h.
    if (!offscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && size.y > mode.h - 80) {
        // Shrink to fit a small display, keeping the shape.
        const float fit = static_cast<float>(mode.h - 80) / static_cast<float>(size.y);
        // Both sides take the same factor: on a display 1080 high, 3000x2000 gives 1000 / 2000 =
        // 0.5 and becomes 1500x1000.
        size = glm::ivec2(glm::vec2(size) * fit);
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // Copied before the cleanup, since later SDL calls may overwrite the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(fmt::format("Top Floor could not open a window ({}).", why));
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(fmt::format("Top Floor needs OpenGL ES 3.0, which this system does not offer ({}).", why));
    }
    // Needs a current context, which SDL_GL_CreateContext has just made current.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Tests the prefix only, so 3.1 and 3.2 pass as well; a null string counts as a failure.
    if (!version || std::string_view(version).rfind("OpenGL ES 3", 0) != 0) {
        // The string belongs to the context, so it is copied before the context goes.
        const std::string offered = version ? version : "none";
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(
            fmt::format("Top Floor needs OpenGL ES 3.0, which this system does not offer ({}).", offered));
    }
    SDL_GL_SetSwapInterval(0);  // the loop paces itself
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    // Pixels, which can exceed the window's own size on a high-DPI display.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    // One event object is reused for the whole queue, so a handler must copy what it wants to
    // keep.
    SDL_Event event;
    while (SDL_PollEvent(&event)) handler(event);
}

}  // namespace tf
