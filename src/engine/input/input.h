#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace tf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the game reads. The device's back key arrives as `Back` (Escape on a desktop).
enum class Key { Back, Space, Enter, Left, Right, Up, Down, W, A, S, D, R, T, Count };

/// Touches, mouse and keys as seen during one frame. The window feeds it from the system's
/// events; tests and the playtest feed it directly through the same calls.
class Input {
public:
    Input();

    /// Called by the application at the start of each frame: what was fed since the last frame
    /// becomes this frame's state.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    glm::ivec2 screenSize() const { return screenSize_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    glm::vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;

    // Feeding. Positions are screen pixels from the bottom left.
    void FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    void FeedMouse(int button, bool down, glm::vec2 position);
    void FeedMouseMove(glm::vec2 position);
    void FeedKey(Key key, bool down);

    /// A desktop mouse acts as a finger (id -1), since the game is played by touch alone.
    bool mouseIsTouch = true;
    /// While off, a finger that comes down while another is on the screen is not seen at all.
    bool multiTouchEnabled = true;

private:
    struct Fed {
        enum class Kind { Touch, MouseButton, MouseMove, Key } kind;
        int id = 0;
        bool down = false;
        glm::vec2 position{0};
        TouchPhase phase = TouchPhase::Began;
        Key key = Key::Back;
    };
    void ApplyTouch(const Fed& fed);

    glm::ivec2 screenSize_{540, 960};
    std::vector<Fed> fed_;
    std::vector<Fed> heldBack_;  // finger events that wait for the next frame
    std::vector<Touch> touches_;
    glm::vec2 mousePosition_{0};
    std::uint8_t mouseHeld_ = 0, mouseDown_ = 0, mouseUp_ = 0;
    std::uint32_t keyHeld_ = 0, keyDown_ = 0, keyUp_ = 0;
};

}  // namespace tf
