#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>
#include <string_view>

namespace tf {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

/// A line of text the player types: a click gives it the keyboard, and enter, or a press anywhere
/// else, ends the edit (`onEndEdit`). Typed letters that the content type does not take, or that go
/// past `characterLimit`, are dropped. `textComponent` shows the text with a caret while editing;
/// `placeholder` shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Type<InputField>& type);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // letters; 0 for no limit
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Typing that arrived since the last frame, for the focused field.
    static void FeedText(std::string_view utf8);
    static void FeedBackspace();
    static void FeedSubmit();
    /// Hands the typing to the focused field; the interface's input step calls it.
    static void ProcessTyping();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    std::string Accept(std::string_view typed) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace tf
