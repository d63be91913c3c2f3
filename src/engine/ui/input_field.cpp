/*
 * Queues typed text, backspaces and submits in state shared by the input fields, then applies them
 * to the one field that has the focus. Typing flows from the Feed functions through ProcessTyping,
 * Accept and SetText to Show, which writes the text component. Activating a field ends the edit of
 * the field focused before it, and an edit also ends on submit, on disabling or when the selection
 * moves elsewhere.
 */
#include "engine/ui/input_field.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/render/ui_text_input.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace tf {
namespace {

// Events wait here in arrival order, so a backspace fed after a letter removes that letter.
struct Typing {
    std::vector<SystemTextEvent> pending;
    Ref<InputField> focused;
};
PerRun<Typing> typing;

constexpr double kCaretBlink = 0.5;  // seconds on, then off

// Writes one code point as UTF-8, the inverse of Font::Decode for a single letter. U+20AC, for
// example, takes the three-byte branch and gives E2 82 AC.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Selectable>();
    type.Field("textComponent", &InputField::textComponent);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("contentType", &InputField::contentType);
    type.Field("characterLimit", &InputField::characterLimit);
    type.Field("text", &InputField::text_);
}

// Queues without touching a field; the text changes when ProcessTyping runs.
void InputField::FeedText(std::string_view utf8) {
    typing->pending.push_back({SystemTextEvent::Kind::Text, std::string(utf8)});
}
void InputField::FeedBackspace() {
    typing->pending.push_back({SystemTextEvent::Kind::Backspace, {}});
}
void InputField::FeedSubmit() {
    typing->pending.push_back({SystemTextEvent::Kind::Submit, {}});
}

void InputField::ProcessTyping() {
    std::vector<SystemTextEvent> pending;
    // The swap empties the shared queue even when no field has the focus, so stray typing does not
    // reach a field focused later. Events fed by a listener during the loop wait for the next
    // call.
    pending.swap(typing->pending);
    InputField* field = typing->focused.get();
    if (!field || !field->focused_) return;
    for (const SystemTextEvent& event : pending) {
        // A submit, or a listener of onValueChanged, can end the edit midway; the rest of the
        // batch is then dropped.
        if (!field->focused_) break;
        switch (event.kind) {
            case SystemTextEvent::Kind::Text: {
                const std::string accepted = field->Accept(event.text);
                if (!accepted.empty()) field->SetText(field->text_ + accepted);
                break;
            }
            case SystemTextEvent::Kind::Backspace: {
                // Works on decoded letters, since cutting one byte off the UTF-8 could split a
                // letter.
                std::u32string letters = Font::Decode(field->text_);
                if (letters.empty()) break;
                letters.pop_back();
                std::string shorter;
                for (char32_t c : letters) shorter += Encode(c);
                field->SetText(shorter);
                break;
            }
            case SystemTextEvent::Kind::Submit:
                field->DeactivateInputField();
                break;
        }
    }
}

// Filters typed text against what the field already holds. For an IntegerNumber field holding "12"
// with a limit of 4, typing "-3.45" returns "34": the sign is not first, the point is refused, and
// the limit stops the 5.
std::string InputField::Accept(std::string_view typed) const {
    std::u32string have = Font::Decode(text_);
    std::string out;
    for (char32_t c : Font::Decode(typed)) {
        if (c == U'\n' || c == U'\r' || c == U'\t' || c == 0xFFFD) continue;
        if (characterLimit > 0 && static_cast<int>(have.size()) >= characterLimit) break;
        if (contentType != InputContentType::Standard) {
            const bool digit = c >= U'0' && c <= U'9';
            const bool sign = c == U'-' && have.empty();
            const bool point =
                c == U'.' && contentType == InputContentType::DecimalNumber && have.find(U'.') == std::u32string::npos;
            if (!digit && !sign && !point) continue;
        }
        // Kept letters join `have`, so the limit, sign and point tests also count those accepted
        // earlier in this call.
        have.push_back(c);
        out += Encode(c);
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    Show();
}

// Setting the same value raises no event. The content type and limit are not applied here, as
// Accept handles typing alone.
void InputField::SetText(std::string value) {
    if (value == text_) return;
    SetTextWithoutNotify(std::move(value));
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    // The other field finishes first, because its deactivation switches system text input off and
    // this one then switches it on again.
    if (InputField* other = typing->focused.get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    typing->focused = this;
    typing->pending.clear();
    // OnLateFrame ends the edit of a field that is not the selected object, so focus and selection
    // have to be set together.
    EventSystem::SetSelected(&object());
    SetSystemTextInput(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns at once and onEndEdit fires once
    // per edit.
    focused_ = false;
    if (typing->focused.get() == this) {
        typing->focused = nullptr;
        SetSystemTextInput(false);
    }
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnLateFrame() {
    Selectable::OnLateFrame();
    // A press on anything else ends the edit.
    if (focused_ && EventSystem::currentSelected() != &object()) DeactivateInputField();
    // Refreshes while editing to make the caret blink.
    if (focused_) Show();
}

void InputField::Show() {
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
    Text* shown = textComponent.get();
    if (!shown) return;
    // The caret follows the clock: at 3.2 seconds the remainder is 0.2 and it shows, at 3.7 it is
    // hidden. It is added to the displayed copy and stays out of text_.
    const bool caret = focused_ && std::fmod(Time::unscaledTime(), 2 * kCaretBlink) < kCaretBlink;
    std::string value = text_;
    if (caret) value += "|";
    if (shown->text != value) shown->text = value;
}

}  // namespace tf
