/*
 * Turns SDL events into touch, mouse and key state that stays the same for a whole frame.
 * HandleEvent translates an event and passes it to a Feed method, which only queues it.
 * BeginFrame, called once a frame, clears the one-frame flags, replays the queue in order and so
 * sets what the getters report. Touch events that would hide a phase from the game wait in
 * heldBack_ for the next frame. With mouseIsTouch set, the left button also drives a touch.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

namespace tf {
namespace {
// All keys share one 32-bit mask, so a key's value must lie between 0 and 31.
std::uint32_t Bit(Key key) {
    return 1u << static_cast<int>(key);
}
// The finger id under which the left mouse button appears among the touches.
constexpr int kMouseFinger = -1;
}  // namespace

Input::Input() = default;

void Input::BeginFrame() {
    // Ended touches are seen for one frame, then dropped; the rest hold still unless moved.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    // Down and up bits last one frame; the held bits carry over until a release is replayed.
    mouseDown_ = mouseUp_ = 0;
    keyDown_ = keyUp_ = 0;
    // What was held back for the fingers comes first, in the order it was fed.
    std::vector<Fed> fed;
    // The swap empties heldBack_ before the replay, since ApplyTouch appends to it and takes an
    // entry there as a sign that the finger must wait.
    fed.swap(heldBack_);
    fed.insert(fed.end(), fed_.begin(), fed_.end());
    fed_.clear();
    for (const Fed& event : fed) {
        switch (event.kind) {
            case Fed::Kind::Touch:
                ApplyTouch(event);
                break;
            case Fed::Kind::MouseButton: {
                // A press and release in one batch set both the down and the up bit and leave the
                // held bit clear, so a quick click shows in GetMouseButtonDown but not in
                // GetMouseButton.
                const auto bit = static_cast<std::uint8_t>(1u << event.id);
                mousePosition_ = event.position;
                if (event.down) {
                    mouseHeld_ |= bit;
                    mouseDown_ |= bit;
                } else {
                    mouseHeld_ &= static_cast<std::uint8_t>(~bit);
                    mouseUp_ |= bit;
                }
                // What is passed on is a Touch event, so if it is held back, the next frame
                // replays the touch alone and does not set the button bits again.
                if (mouseIsTouch && event.id == 0)
                    ApplyTouch(Fed{Fed::Kind::Touch, kMouseFinger, false, event.position,
                                   event.down ? TouchPhase::Began : TouchPhase::Ended, Key::Back});
                break;
            }
            case Fed::Kind::MouseMove:
                mousePosition_ = event.position;
                // Moves without the left button held only change mousePosition_, since no touch is
                // down.
                if (mouseIsTouch && (mouseHeld_ & 1u))
                    ApplyTouch(
                        Fed{Fed::Kind::Touch, kMouseFinger, false, event.position, TouchPhase::Moved, Key::Back});
                break;
            case Fed::Kind::Key:
                if (event.down) {
                    // A second press of a key already held does not count as a new one.
                    if (!(keyHeld_ & Bit(event.key))) keyDown_ |= Bit(event.key);
                    keyHeld_ |= Bit(event.key);
                } else {
                    keyHeld_ &= ~Bit(event.key);
                    keyUp_ |= Bit(event.key);
                }
                break;
        }
    }
}

// Applies one touch event or holds it back. If finger 3 sends Began, Ended and Began in one batch,
// the first frame shows Began and holds the other two; the second shows Ended and holds the last;
// the third drops the old touch and shows Began again.
void Input::ApplyTouch(const Fed& fed) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fed.id; });
    // A touch shows one change of phase a frame: a tap that began and ended between two frames is
    // seen as Began in one and Ended in the next. What follows for the same finger waits behind it.
    const bool waiting =
        std::any_of(heldBack_.begin(), heldBack_.end(), [&](const Fed& held) { return held.id == fed.id; });
    // An ended touch stays listed until the next BeginFrame, so a new Began with the same id must
    // wait or it would overwrite the end before the game sees it.
    const bool over =
        found != touches_.end() && (found->phase == TouchPhase::Ended || found->phase == TouchPhase::Canceled);
    const bool endsAtOnce = found != touches_.end() && found->phase == TouchPhase::Began &&
                            (fed.phase == TouchPhase::Ended || fed.phase == TouchPhase::Canceled);
    if (waiting || over || endsAtOnce) {
        heldBack_.push_back(fed);
        return;
    }
    if (fed.phase == TouchPhase::Began) {
        // A Began for a finger still down restarts its touch in place, which keeps one entry per
        // finger id.
        if (found != touches_.end()) {
            found->phase = TouchPhase::Began;
            found->position = fed.position;
            return;
        }
        // With multi-touch off, a further finger gets no entry, and its later moves and end are
        // dropped below for the same reason.
        if (!multiTouchEnabled && !touches_.empty()) return;
        touches_.push_back(Touch{fed.id, fed.position, {0, 0}, TouchPhase::Began});
        return;
    }
    if (found == touches_.end()) return;
    // Adds up all moves of the frame and must come before position is overwritten: from x 10,
    // moves to 14 and 20 give 4 + 6 = 10.
    found->deltaPosition += fed.position - found->position;
    found->position = fed.position;
    // A touch that began this frame stays Began even if it moved; one that ended stays ended.
    if (fed.phase == TouchPhase::Moved) {
        if (found->phase == TouchPhase::Stationary) found->phase = TouchPhase::Moved;
    } else {
        found->phase = fed.phase;
    }
}

// Buttons are numbered as in HandleEvent: 0 is left, 1 is right and 2 is any other.
bool Input::GetMouseButton(int button) const {
    return (mouseHeld_ >> button) & 1u;
}
bool Input::GetMouseButtonDown(int button) const {
    return (mouseDown_ >> button) & 1u;
}
bool Input::GetMouseButtonUp(int button) const {
    return (mouseUp_ >> button) & 1u;
}
bool Input::GetKey(Key key) const {
    return keyHeld_ & Bit(key);
}
bool Input::GetKeyDown(Key key) const {
    return keyDown_ & Bit(key);
}
bool Input::GetKeyUp(Key key) const {
    return keyUp_ & Bit(key);
}

// Takes effect at the next BeginFrame. The key and the down flag are fillers here, as ApplyTouch
// reads neither.
void Input::FeedTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    fed_.push_back(Fed{Fed::Kind::Touch, fingerId, false, position, phase, Key::Back});
}
void Input::FeedMouse(int button, bool down, glm::vec2 position) {
    fed_.push_back(Fed{Fed::Kind::MouseButton, button, down, position, TouchPhase::Began, Key::Back});
}
void Input::FeedMouseMove(glm::vec2 position) {
    fed_.push_back(Fed{Fed::Kind::MouseMove, 0, false, position, TouchPhase::Moved, Key::Back});
}
void Input::FeedKey(Key key, bool down) {
    fed_.push_back(Fed{Fed::Kind::Key, 0, down, {0, 0}, TouchPhase::Began, key});
}

// SDL counts y down from the top, while positions here count up from the bottom: on a screen 720
// high, a mouse y of 100 becomes 620. screenSize_ must therefore be current before events arrive.
void Input::HandleEvent(const SDL_Event& event) {
    const float height = static_cast<float>(screenSize_.y);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger itself is reported
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            FeedMouse(button, event.type == SDL_MOUSEBUTTONDOWN,
                      {static_cast<float>(event.button.x), height - static_cast<float>(event.button.y)});
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports fingers as mouse events. Letting them through with mouseIsTouch set
            // could show one finger twice, under its own id and as kMouseFinger.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            FeedMouseMove({static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates run from 0 to 1, so they are scaled: at 1280 by 720, (0.25, 0.25)
            // becomes (320, 540).
            const glm::vec2 at{event.tfinger.x * static_cast<float>(screenSize_.x), (1 - event.tfinger.y) * height};
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            FeedTouch(static_cast<int>(event.tfinger.fingerId), at, phase);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down events while a key is held; only real changes are queued.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                // Android's back button and Escape share one key, so releasing either one clears
                // it.
                case SDLK_AC_BACK:
                    FeedKey(Key::Back, down);
                    break;
                case SDLK_SPACE:
                    FeedKey(Key::Space, down);
                    break;
                case SDLK_RETURN:
                    FeedKey(Key::Enter, down);
                    break;
                case SDLK_LEFT:
                    FeedKey(Key::Left, down);
                    break;
                case SDLK_RIGHT:
                    FeedKey(Key::Right, down);
                    break;
                case SDLK_UP:
                    FeedKey(Key::Up, down);
                    break;
                case SDLK_DOWN:
                    FeedKey(Key::Down, down);
                    break;
                case SDLK_w:
                    FeedKey(Key::W, down);
                    break;
                case SDLK_a:
                    FeedKey(Key::A, down);
                    break;
                case SDLK_s:
                    FeedKey(Key::S, down);
                    break;
                case SDLK_d:
                    FeedKey(Key::D, down);
                    break;
                case SDLK_r:
                    FeedKey(Key::R, down);
                    break;
                case SDLK_t:
                    FeedKey(Key::T, down);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace tf
