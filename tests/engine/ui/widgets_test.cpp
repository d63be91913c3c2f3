#include "ui_fixture.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

using Widgets = UiTest;

TEST_F(Widgets, AButtonClicksOnlyWhenDownAndUpAreInsideIt) {
    RectTransform& rect = MakeRect("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 140});
    rect.object().Add<UiImage>();
    Button& button = rect.object().Add<Button>();
    int clicks = 0;
    button.clicked.Add(button, [&] { ++clicks; });
    Step();
    const glm::vec2 centre = ScreenCentre(rect);  // 100 x 70 pixels at half scale
    EXPECT_EQ(centre, glm::vec2(270, 480));

    Tap(centre);
    EXPECT_EQ(clicks, 1);
    Tap(centre + glm::vec2(60, 0));  // outside
    EXPECT_EQ(clicks, 1);

    // Down inside, up outside; down outside, up inside.
    Finger(centre, TouchPhase::Began);
    Finger(centre + glm::vec2(0, 100), TouchPhase::Ended);
    Finger(centre + glm::vec2(0, 100), TouchPhase::Began);
    Finger(centre, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);

    // Slipping off and back on before lifting still clicks; a cancelled touch never does.
    Finger(centre, TouchPhase::Began);
    Finger(centre + glm::vec2(45, 0), TouchPhase::Moved);
    Finger(centre, TouchPhase::Ended);
    EXPECT_EQ(clicks, 2);
    Finger(centre, TouchPhase::Began);
    Finger(centre, TouchPhase::Canceled);
    EXPECT_EQ(clicks, 2);

    // A tap that went down and up between two frames (a quick mouse click) still clicks, once it
    // has been seen lifting in the next frame.
    app().input().FeedTouch(0, centre, TouchPhase::Began);
    app().input().FeedTouch(0, centre, TouchPhase::Ended);
    Step();
    EXPECT_EQ(clicks, 2);
    Step();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Widgets, GroupsSwitchButtonsOffAndLetTouchesThrough) {
    RectTransform& rect = MakeRect("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 140});
    rect.object().Add<UiImage>();
    Button& button = rect.object().Add<Button>();
    int clicks = 0;
    button.clicked.Add(button, [&] { ++clicks; });
    // A panel laid over the button takes the touch.
    RectTransform& cover = MakeRect("Cover", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    cover.object().Add<UiImage>();
    Step();
    const glm::vec2 centre = ScreenCentre(rect);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    auto& coverGroup = cover.object().Add<CanvasGroup>();
    coverGroup.blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // A group above the button that is not interactable keeps it from clicking, and tints it.
    auto& group = root_->object().Add<CanvasGroup>();
    group.interactable = false;
    Step();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.currentState(), SelectionState::Disabled);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    button.interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, AToggleFlipsAndShowsItsMark) {
    RectTransform& rect = MakeRect("Toggle", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
    rect.object().Add<UiImage>();
    RectTransform& mark = MakeRect("Mark", &rect);
    auto& check = mark.object().Add<UiImage>();
    check.raycastTarget = false;
    Toggle& toggle = rect.object().Add<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.Add(toggle, [&](bool on) { changes.push_back(on); });
    Step();
    EXPECT_TRUE(toggle.isOn());
    Tap(ScreenCentre(rect));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    Tap(ScreenCentre(rect));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, DraggingASliderSetsItsValue) {
    // A 400 unit track (200 pixels, x 170 to 370) with a fill and a handle.
    RectTransform& rect = MakeRect("Slider", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
    rect.object().Add<UiImage>();
    RectTransform& fill = MakeRect("Fill", &rect, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill.SetPivot({0, 0.5f});
    fill.object().Add<UiImage>().raycastTarget = false;
    RectTransform& area = MakeRect("HandleArea", &rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& knob = MakeRect("Handle", &area, {0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60});
    knob.object().Add<UiImage>();
    Slider& slider = rect.object().Add<Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &knob;
    slider.minValue = 0;
    slider.maxValue = 10;
    float reported = -1;
    slider.onValueChanged.Add(slider, [&](float v) { reported = v; });
    Step();

    // Down on the track at a quarter, then drag to three quarters and past the end.
    Finger({170 + 50, 480}, TouchPhase::Began);
    EXPECT_NEAR(slider.value(), 2.5f, 0.01f);
    Finger({170 + 150, 480}, TouchPhase::Moved);
    EXPECT_NEAR(slider.value(), 7.5f, 0.01f);
    EXPECT_NEAR(reported, 7.5f, 0.01f);
    EXPECT_NEAR(fill.rect().size.x, 300, 0.01f);
    EXPECT_NEAR(ScreenCentre(knob).x, 170 + 150, 0.01f);
    Finger({500, 480}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    Finger({500, 480}, TouchPhase::Ended);

    slider.wholeNumbers = true;
    Swipe({170 + 150, 480}, {170 + 62, 480}, 3);
    EXPECT_FLOAT_EQ(slider.value(), 3);  // 3.1 rounds down
}

TEST_F(Widgets, AScrollViewFollowsTheFingerThenGlidesToAStop) {
    // A 600 x 400 view with content four times as wide; content starts at its left edge.
    RectTransform& view = MakeRect("View", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    view.object().Add<UiImage>();
    RectTransform& content = MakeRect("Content", &view, {0, 0}, {0, 1}, {0, 0}, {2400, 0});
    content.SetPivot({0, 0.5f});
    ScrollRect& scroll = view.object().Add<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    std::vector<glm::vec2> changes;
    scroll.onValueChanged.Add(scroll, [&](glm::vec2 p) { changes.push_back(p); });
    Step();
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);

    // Drag 100 pixels (200 units) left, then 5 pixels more each frame, and let go.
    Swipe({400, 480}, {300, 480}, 4, false);
    for (int i = 0; i < 6; ++i) Finger({300 - 5.0f * static_cast<float>(i + 1), 480}, TouchPhase::Moved);
    // The drag began at the first move (375), past the threshold; from there the content follows.
    EXPECT_NEAR(content.anchoredPosition().x, -(375 - 270) * 2, 0.01f);
    Finger({270, 480}, TouchPhase::Ended);
    const float released = content.anchoredPosition().x;
    EXPECT_LT(scroll.velocity().x, -100);
    EXPECT_FALSE(changes.empty());

    // It keeps going after the finger is gone, slows down, and stops.
    Step(10);
    const float gliding = content.anchoredPosition().x;
    EXPECT_LT(gliding, released - 20);
    StepSeconds(6);
    EXPECT_EQ(scroll.velocity(), glm::vec2(0));
    const float stopped = content.anchoredPosition().x;
    Step(10);
    EXPECT_EQ(content.anchoredPosition().x, stopped);
    EXPECT_GT(scroll.horizontalNormalizedPosition(), 0.1f);

    // Pulled past its start, it springs back.
    scroll.SetHorizontalNormalizedPosition(0);
    Swipe({200, 480}, {350, 480}, 5);
    EXPECT_GT(content.anchoredPosition().x, 0);
    StepSeconds(2);
    EXPECT_NEAR(content.anchoredPosition().x, 0, 0.5f);

    scroll.SetNormalizedPosition({1, 0});
    EXPECT_NEAR(content.anchoredPosition().x, -1800, 0.01f);
}

TEST_F(Widgets, TheStickGivesDirectionsFromMinusOneToOneAndLetsGo) {
    // Background 300 units (150 pixels) round at the centre of the screen.
    RectTransform& area = MakeRect("StickArea", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    area.object().Add<UiImage>();
    RectTransform& back = MakeRect("Background", &area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    RectTransform& knob = MakeRect("Handle", &back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Joystick& stick = area.object().Add<Joystick>();
    stick.background = &back;
    stick.handle = &knob;
    stick.deadZone = 0.2f;
    stick.handleRange = 0.5f;
    Step();
    const glm::vec2 centre(270, 480);

    Finger(centre + glm::vec2(10, 0), TouchPhase::Began);  // 10 / 75 of the radius: in the dead zone
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    Finger(centre + glm::vec2(0, 37.5f), TouchPhase::Moved);
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-4f);
    Finger(centre + glm::vec2(300, 0), TouchPhase::Moved);  // pulled right, far past the edge
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-5f);
    EXPECT_NEAR(knob.anchoredPosition().x, 150 * 0.5f, 1e-3f);
    Finger(centre + glm::vec2(300, 0), TouchPhase::Ended);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_EQ(knob.anchoredPosition(), glm::vec2(0));

    Finger(centre, TouchPhase::Began, 3);
    Finger(centre + glm::vec2(-300, -300), TouchPhase::Moved, 3);
    EXPECT_NEAR(glm::length(stick.Direction()), 1, 1e-5f);
    EXPECT_LT(stick.Horizontal(), 0);
    Finger(centre + glm::vec2(-300, -300), TouchPhase::Canceled, 3);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
}

/// A floating stick as game code builds one: the background jumps to the finger and goes back after.
class FloatingStick : public Joystick {
public:
    glm::vec2 rest{0};
    void OnPointerDown(PointerEventData& data) override {
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
        Joystick::OnPointerDown(data);
    }
    void OnPointerUp(PointerEventData& data) override {
        background->SetAnchoredPosition(rest);
        Joystick::OnPointerUp(data);
    }
};

TEST_F(Widgets, AFloatingStickCentresWhereTheFingerGoesDown) {
    RectTransform& area = MakeRect("StickArea", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    area.object().Add<UiImage>();
    RectTransform& back = MakeRect("Background", &area, {0.5f, 0}, {0.5f, 0}, {0, 300}, {300, 300});
    RectTransform& knob = MakeRect("Handle", &back);
    FloatingStick& stick = area.object().Add<FloatingStick>();
    stick.background = &back;
    stick.handle = &knob;
    stick.rest = {0, 300};
    Step();
    Finger({100, 700}, TouchPhase::Began);
    EXPECT_NEAR(ScreenCentre(back).x, 100, 1e-3f);
    EXPECT_NEAR(ScreenCentre(back).y, 700, 1e-3f);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    Finger({100, 700 + 150}, TouchPhase::Moved);
    EXPECT_NEAR(stick.Vertical(), 1, 1e-5f);
    Finger({100, 850}, TouchPhase::Ended);
    EXPECT_EQ(back.anchoredPosition(), glm::vec2(0, 300));
}

TEST_F(Widgets, AnInputFieldTakesTypingUntilEnterOrAPressElsewhere) {
    RectTransform& rect = MakeRect("Field", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {400, 120});
    rect.object().Add<UiImage>();
    RectTransform& label = MakeRect("Text", &rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text& shown = label.object().Add<Text>();
    InputField& field = rect.object().Add<InputField>();
    field.textComponent = &shown;
    field.contentType = InputContentType::IntegerNumber;
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.Add(field, [&](std::string text) { ended.push_back(text); });
    Step();

    InputField::FeedText("12");  // nobody has focus: dropped
    Step();
    EXPECT_EQ(field.text(), "");
    Tap(ScreenCentre(rect));
    EXPECT_TRUE(field.isFocused());
    InputField::FeedText("-3a.4");
    InputField::FeedText("5678");
    Step();
    EXPECT_EQ(field.text(), "-345");  // a letter and a point dropped, then the limit of 4
    InputField::FeedBackspace();
    InputField::FeedSubmit();
    Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-34"}));
    EXPECT_EQ(shown.text, "-34");

    Tap(ScreenCentre(rect));
    EXPECT_TRUE(field.isFocused());
    Tap({20, 20});  // on nothing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Widgets, TheTopMostGraphicTakesTheTouchAndMasksCutItOff) {
    RectTransform& under = MakeRect("Under", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& underImage = under.object().Add<UiImage>();
    RectTransform& over = MakeRect("Over", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& overImage = over.object().Add<UiImage>();
    Step();
    auto hits = EventSystem::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &overImage);
    EXPECT_EQ(hits[1], &underImage);

    // A child reaching out of a masked parent is not hit outside the mask.
    under.object().Add<RectMask2D>();
    RectTransform& poking = MakeRect("Poking", &under, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {200, 200});
    auto& pokingImage = poking.object().Add<UiImage>();
    Step();
    EXPECT_EQ(EventSystem::RaycastAll({270 + 115, 480}), std::vector<Graphic*>{});
    EXPECT_EQ(EventSystem::RaycastAll({270 + 95, 480}), (std::vector<Graphic*>{&pokingImage, &underImage}));
}

}  // namespace
}  // namespace tf::testing
