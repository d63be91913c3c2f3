#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace tf {

/// Thrown when there is no display or no OpenGL ES 3: the message is one sentence for the user.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's window with its OpenGL ES 3.0 context. With `offscreen` it draws without a display.
class Window {
public:
    Window(const std::string& title, glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawable area in pixels.
    glm::ivec2 size() const;
    void Present();
    /// Hands every pending system event to `handler`.
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tf
