/*
 * Tests the on-screen joystick and two components that react to movement input. The joystick is
 * given pointer events directly, and the tests then look at its background's position and opacity
 * and at the level's started flag. The input provider watches the shared stick variable and turns
 * its changes into begin and end events. Fades take time, so a test steps before it reads an alpha
 * or the active state.
 */
#include "player/character/floating_joystick.h"

#include "engine/content/asset.h"
#include "engine/ui/image.h"
#include "flow/levels/level_start.h"
#include "framework/variables/variables.h"
#include "player/character/input_prompts.h"
#include "player/player_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class StickWidgetsTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        BuildLevel();
        Step(2);
        // Both images start with zero alpha, so any opacity seen later was put there by the
        // joystick. The root's own image covers the whole canvas and stays transparent.
        stickObject = &SpawnInLevel(R"(
            name: StickCanvas
            rect: true
            components: [{type: Canvas}, {type: CanvasScaler}]
            children:
              - name: Stick
                rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
                components:
                  - {type: Image, color: "#00000000"}
                  - {type: FloatingJoystick, background: Background, handle: Background/Handle}
                children:
                  - name: Background
                    rect: {anchoredPosition: [0, -500], sizeDelta: [260, 260]}
                    components: [{type: Image, color: "#FFFFFF00"}]
                    children:
                      - name: Handle
                        rect: {sizeDelta: [120, 120]}
                        components: [{type: Image, color: "#FFFFFF00"}]
        )");
        Step(2);
        stick = FloatingJoystick::instance().get();
        ASSERT_NE(stick, nullptr);
        back = stick->background->object().Get<UiImage>();
    }
    // Calls the handler directly, so neither the input system nor a raycast takes part.
    void Press(glm::vec2 at) {
        PointerEventData data;
        data.position = at;
        stick->OnPointerDown(data);
    }
    void Release() {
        PointerEventData data;
        stick->OnPointerUp(data);
    }

    SceneObject* stickObject = nullptr;
    FloatingJoystick* stick = nullptr;
    UiImage* back = nullptr;
};

TEST_F(StickWidgetsTest, TheFirstTouchShowsTheStickUnderTheFingerAndMarksThePlayerStarted) {
    const glm::vec2 rest = stick->background->anchoredPosition();
    Press({100, 200});
    EXPECT_TRUE(LevelStart::instance()->PlayerStarted);
    // Only a move away from the rest position is checked, because the exact place depends on the
    // canvas scaling.
    EXPECT_NE(stick->background->anchoredPosition(), rest);
    // Long enough for the fade to end at half opacity, the most the background reaches here.
    StepSeconds(0.3f);
    EXPECT_NEAR(back->color.a, 0.5f, 1e-3f);
    Release();
    // Letting go puts the background back where it was and clears the direction at once, without a
    // step.
    EXPECT_EQ(stick->background->anchoredPosition(), rest);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));

    stick->Appear(false);
    StepSeconds(0.3f);
    EXPECT_FALSE(stick->object().activeSelf()) << "deactivated once faded";
}

TEST_F(StickWidgetsTest, ABlockedStickNeitherMovesNorShowsNorStartsThePlayer) {
    // Set before the press, since the press is what would move the stick, show it and start the
    // player.
    stick->blockInput = true;
    const glm::vec2 rest = stick->background->anchoredPosition();
    Press({100, 200});
    StepSeconds(0.3f);
    EXPECT_EQ(stick->background->anchoredPosition(), rest);
    EXPECT_EQ(back->color.a, 0);
    EXPECT_FALSE(LevelStart::instance()->PlayerStarted);
    EXPECT_FALSE(stick->appeared);
}

TEST_F(StickWidgetsTest, TouchedWhileNotAppearingItShowsWhenAskedAndAfterwardsByItself) {
    // With autoAppear off a press alone shows nothing. CheckAppearance then shows the stick for
    // the touch already made and turns autoAppear on again, so later touches need no such call.
    stick->autoAppear = false;
    Press({100, 200});
    StepSeconds(0.3f);
    EXPECT_EQ(back->color.a, 0);
    stick->CheckAppearance();
    StepSeconds(0.3f);
    EXPECT_NEAR(back->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(stick->autoAppear);
}

TEST_F(StickWidgetsTest, TheMoveEventsFollowTheSharedStick) {
    // The variable has to exist as content before the swapper that names it is spawned further
    // down.
    WriteContent("variables/prompt.yaml", "type: BooleanVariable\n");
    SceneObject& object = SpawnInLevel(
        "name: Input\ncomponents: [{type: GameInputProvider, inputMovement: {variable: variables/stick}}]");
    GameInputProvider& provider = *object.Get<GameInputProvider>();
    EXPECT_EQ(GameInputProvider::Instance(), &provider);
    std::vector<std::string> seen;
    provider.EventInputMoveBegin.Add(provider, [&] { seen.push_back("begin"); });
    provider.EventInputMoveEnd.Add(provider, [&] { seen.push_back("end"); });
    auto& shared = Assets::Load<Vector2Variable>("variables/stick");
    // A tilt of half to the left counts as moving, although its x is negative. The later 0.01
    // counts as standing still, so the stick needn't return to exactly zero to end the move.
    shared.SetValue({-0.5f, 0});
    // The provider compares the variable from frame to frame, so each value needs steps of its own
    // to be noticed.
    Step(2);
    shared.SetValue({0.01f, 0});
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end"}));

    SceneObject& prompt = SpawnInLevel(R"(
        name: Prompt
        components:
          - {type: ControlsSwapper, repushToContinue: {variable: variables/prompt}, startHold: Hold, startTap: Tap}
        children:
          - {name: Hold, rect: true, components: [{type: Text}]}
          - {name: Tap, rect: true, components: [{type: Text}]}
    )");
    Step(2);
    auto& swapper = *prompt.Get<ControlsSwapper>();
    // Repeated because a real toggle would alternate: after each of the three calls the variable
    // is true, with the hold prompt shown and the tap prompt hidden.
    for (int i = 0; i < 3; ++i) {
        swapper.ModeSwitch();
        EXPECT_TRUE(Assets::Load<BooleanVariable>("variables/prompt").Value());
        EXPECT_TRUE(prompt.transform().Find("Hold")->object().activeSelf());
        EXPECT_FALSE(prompt.transform().Find("Tap")->object().activeSelf());
    }
}

}  // namespace
}  // namespace tf
