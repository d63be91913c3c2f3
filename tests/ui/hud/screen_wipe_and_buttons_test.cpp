/*
 * Checks the timing of the black screen wipe and of the buttons' press animations by stepping
 * fixed frames and reading objects, scales and flags between the steps. The wipe opens by itself
 * after the start and closes when asked, calling its handlers at the end of each. Buttons get
 * their pointer events by direct calls, so these tests do not depend on touch positions. Two of
 * them stop game time to show that the animations run on regardless.
 */
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_transition.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class WipeTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Spawn("{name: Timer, components: [{type: SingletonTimer}]}");
        // Iris is the wipe itself: Shape is the visual it shows while moving, and Black is the
        // full cover beside it that it switches on and off.
        SceneObject& canvas = Spawn(R"(
            name: Wipe
            rect: true
            components: [{type: Canvas}]
            children:
              - name: Black
                rect: true
                components: [{type: Image}]
              - name: Iris
                rect: {sizeDelta: [200, 200]}
                components: [{type: UITransition, visuals: [Shape:Image], blackness: ../Black}]
                children:
                  - {name: Shape, rect: true, components: [{type: Image}]}
        )");
        wipe = canvas.transform().Find("Iris")->object().Get<UITransition>();
        black = &canvas.transform().Find("Black")->object();
        shape = &canvas.transform().Find("Iris/Shape")->object();
    }
    UITransition* wipe = nullptr;
    SceneObject* black = nullptr;
    SceneObject* shape = nullptr;
};

TEST_F(WipeTest, ALevelOpensAThirdOfASecondAfterItsStartAndThenHandsOn) {
    int opened = 0;
    // Added before any frame has run beyond the set-up, so the opening cannot end unnoticed.
    wipe->onOutEnd.Add(*wipe, [&] { ++opened; });
    EXPECT_TRUE(black->activeSelf()) << "the level starts black";
    StepSeconds(0.3f);
    EXPECT_TRUE(black->activeSelf());
    // The checks at 0.3 s and 0.4 s enclose the moment the black goes, 20 frames being a third of
    // a second. The handler has to wait until the opening has finished, by 0.7 s.
    StepSeconds(0.1f);
    EXPECT_FALSE(black->activeSelf()) << "the wipe is opening";
    EXPECT_TRUE(shape->activeSelf());
    EXPECT_EQ(opened, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shape->activeSelf()) << "the visuals go once the view is open";
    EXPECT_NEAR(wipe->transform().localScale().x, wipe->scMax, 1e-3f);
}

TEST_F(WipeTest, ClosingCallsEveryAddedHandlerAFifthOfASecondAfterTheBlackShows) {
    // Lets the opening at the start finish first, so that In begins from an open view.
    StepSeconds(1);
    int first = 0, second = 0;
    wipe->onInEnd.Add(*wipe, [&] { ++first; });
    wipe->onInEnd.Add(*wipe, [&] { ++second; });
    wipe->In();
    StepSeconds(0.32f);
    EXPECT_TRUE(black->activeSelf());
    EXPECT_EQ(first, 0) << "not at once";
    // 0.54 s after In: each handler has run exactly once, so a second one added does not replace
    // the first.
    StepSeconds(0.22f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

class ButtonTest : public testing::GameTest {
protected:
    // Hides the fixture's Make(name). The fields go into the button's YAML map as they are, as
    // "key: value" pairs separated by commas. The button is its own scale object, which is why
    // Scale reads its transform.
    UIButton& Make(const std::string& type, const std::string& fields) {
        SceneObject& canvas = Spawn(
            "{name: Canvas, rect: true, components: [{type: Canvas}], children: [{name: B, rect: {sizeDelta: "
            "[200, 200]}, components: [{type: Image}, {type: " +
            type + ", scaleObjects: [.], " + fields + "}]}]}");
        // Asking for the base type also finds a UIButtonFalling, so one helper serves both kinds.
        return *canvas.transform().Find("B")->object().Get<UIButton>();
    }
    static float Scale(const UIButton& button) { return button.transform().localScale().x; }
};

TEST_F(ButtonTest, PressSquashesAndReleaseSpringsBackEvenWithTimeStopped) {
    UIButton& button = Make("UIButton", "scaleReference: 1");
    Time::SetTimeScale(0);
    PointerEventData finger;
    button.OnPointerDown(finger);
    StepSeconds(0.15f);
    EXPECT_NEAR(Scale(button), 0.9f, 1e-3f);
    EXPECT_TRUE(button.btnPressed);
    button.OnPointerUp(finger);
    StepSeconds(0.7f);
    EXPECT_NEAR(Scale(button), 1, 1e-3f);
    EXPECT_FALSE(button.btnPressed);
    // The time scale is set through a static call, so it is put back for the tests that follow.
    // The checks above do not end the test on failure, so this line is still reached.
    Time::SetTimeScale(1);
}

TEST_F(ButtonTest, OnlyThePlainButtonLetsGoWhenTheFingerSlidesOff) {
    for (const char* type : {"UIButton", "UIButtonFalling"}) {
        UIButton& button = Make(type, "scaleReference: 1");
        PointerEventData finger;
        button.OnPointerDown(finger);
        button.OnPointerExit(finger);
        // Read straight after the exit, without a frame: UIButton is released by the slide, while
        // UIButtonFalling stays pressed.
        EXPECT_EQ(button.btnPressed, std::string(type) == "UIButtonFalling") << type;
    }
}

TEST_F(ButtonTest, APressWhileSwitchedOffShakesOnlyWhenAsked) {
    UIButton& quiet = Make("UIButton", "interactable: false");
    UIButton& shaky = Make("UIButton", "interactable: false, scaleIfDisabled: true");
    Step();
    // The resting place is taken after one frame and before the press, so the shake is measured
    // against it and must end there.
    const glm::vec2 rest = static_cast<RectTransform&>(shaky.transform()).anchoredPosition();
    PointerEventData finger;
    quiet.OnPointerDown(finger);
    shaky.OnPointerDown(finger);
    StepSeconds(0.1f);
    EXPECT_FALSE(quiet.btnPressed);
    EXPECT_NEAR(Scale(quiet), 1, 1e-4f);
    // The shake is sideways and may be on either side at this moment, hence the absolute value.
    EXPECT_GT(std::abs(static_cast<RectTransform&>(shaky.transform()).anchoredPosition().x - rest.x), 0.5f);
    StepSeconds(1);
    EXPECT_NEAR(static_cast<RectTransform&>(shaky.transform()).anchoredPosition().x, rest.x, 1e-3f);
}

TEST_F(ButtonTest, AnAutoButtonPulsesAfterItsOffsetAndThenEveryInterval) {
    UIButton& button = Make("UIButton", "autoScale: true, autoScaleTime: 2, autoScaleOffset: 2");
    Time::SetTimeScale(0);  // pulses go on while the game is paused
    StepSeconds(2.95f);
    EXPECT_FALSE(button.btnPressed);
    StepSeconds(0.1f);
    EXPECT_TRUE(button.btnPressed) << "first pulse at offset + 1 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(button.btnPressed);
    // 5.15 s since the start. With the first pulse at 3 s and the next 2.2 s later, it is due at
    // 5.2 s, between this check and the one at 5.3 s.
    StepSeconds(1.9f);
    EXPECT_FALSE(button.btnPressed);
    StepSeconds(0.15f);
    EXPECT_TRUE(button.btnPressed) << "the next pulse 2.2 s after the first";
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace tf
