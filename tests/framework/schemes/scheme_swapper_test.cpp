/*
 * Checks SchemeSwapper, which dresses a view in one call. SetScheme applies the main
 * ColorSchemeSO, then the optional ColorScheme, and afterwards sets the light's angles and
 * intensity and the main camera's background. That order matters, because the second scheme may
 * overwrite the first and may change variables that the swapper's own settings refer to. The
 * swapper also remembers the schemes it was given and the light it found.
 */
#include "framework/schemes/scheme_swapper.h"

#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "framework/schemes/color_scheme.h"
#include "framework/schemes/color_scheme_so.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tf {
namespace {

using testing::ExpectColorNear;

// Day paints the wall red and evening paints the same wall blue, so the wall's colour shows which
// scheme ran last.
class SchemeSwapperTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        WriteContent("materials/wall.yaml", "type: Material");
        WriteContent("variables/background.yaml", "type: ColorVariable");
        WriteContent("patterns/colour.yaml",
                     "{type: ColorSchemePattern, targetType: Material, elements: [{shaderPropertyName: _Color}]}");
        WriteContent("schemes/day.yaml", R"(
            type: ColorSchemeSO
            elements: [{pattern: patterns/colour, elements: [{tarMat: materials/wall, colorData: ["#FF0000"]}]}]
        )");
        WriteContent("patterns/tint.yaml", R"(
            type: PatternSO
            targetTypeRestriction: Material
            elements: [{matChangeSerialization: {shaderPropertyName: _Color}}]
        )");
        // Gives evening a second effect, on a variable, which the camera colour can later be
        // pointed at.
        WriteContent("patterns/background.yaml", R"(
            type: PatternSO
            targetTypeRestriction: ColorVariable
            elements: [{currentType: SetVariables}]
        )");
        WriteContent("schemes/evening.yaml", R"(
            type: ColorScheme
            elements:
              - target: {type: Material, targetMaterial: materials/wall}
                patterns: [{pattern: patterns/tint, data: [{type: Color, colorData: "#0000FF"}]}]
              - target: {type: ColorVariable, targetColorVariable: variables/background}
                patterns: [{pattern: patterns/background, data: [{type: Color, colorData: "#203040"}]}]
        )");
        camera = &Make("Camera").Add<Camera>();
        // Without this tag the scene has a camera but no main one, and the background would have
        // no target.
        camera->object().SetTag("MainCamera");
        sun = &Make("Sun").Add<Light>();
        // The light is left unset here, so the first SetScheme has to look for one in the scene.
        swapper = Spawn(R"(
            name: Swapper
            components:
              - {type: SchemeSwapper, angX: 50, angY: -30, angZ: 0, intensity: 0.8, camColor: "#112233"}
        )")
                      .Get<SchemeSwapper>();
    }
    static ColorSchemeSO& Day() { return Assets::Load<ColorSchemeSO>("schemes/day"); }
    static ColorScheme& Evening() { return Assets::Load<ColorScheme>("schemes/evening"); }
    static Material& Wall() { return Assets::Load<Material>("materials/wall"); }

    Camera* camera = nullptr;
    Light* sun = nullptr;
    SchemeSwapper* swapper = nullptr;
};

TEST_F(SchemeSwapperTest, TheMainSchemeThenTheSunAndTheBackgroundAreSet) {
    // Goes through the instance, while the checks below look at the spawned component, so both
    // must be the same object.
    SchemeSwapper::instance()->SetScheme(Day(), nullptr);
    ExpectColorNear(Wall().color(), Color::kRed);
    EXPECT_EQ(swapper->light.get(), sun) << "found in the scene";
    // Compared as the angle between two rotations, since equal rotations can have different
    // quaternion signs.
    EXPECT_LT(QuatAngle(sun->transform().rotation(), Euler(50, -30, 0)), 1e-3f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.8f);
    ExpectColorNear(camera->backgroundColor, Color(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f));
    EXPECT_EQ(swapper->curScheme.get(), &Day());
    EXPECT_FALSE(swapper->curAdditionalScheme);

    // The light is looked for again only once the one it holds is gone.
    Light& other = Make("Lamp").Add<Light>();
    // The sun is still in the scene, so keeping the lamp shows that a light already held is not
    // searched for again.
    swapper->light = other;
    swapper->SetScheme(Day(), nullptr);
    EXPECT_EQ(swapper->light.get(), &other);
    SceneObject::Destroy(other.object());
    // Lets the destruction take effect, so that the reference reads as empty and the next call
    // searches again and finds the sun.
    Step();
    swapper->SetScheme(Day(), nullptr);
    EXPECT_EQ(swapper->light.get(), sun);
}

TEST_F(SchemeSwapperTest, AViewWithoutSunOrCameraIsReportedAndStillColoured) {
    SceneObject::Destroy(sun->object());
    SceneObject::Destroy(camera->object());
    Step();
    // One fault for the light and one for the camera, in that order, as the indices below expect.
    ExpectFaults(2);
    swapper->SetScheme(Day(), &Evening());
    // Blue is evening's colour, so neither fault kept the two schemes from being applied.
    ExpectColorNear(Wall().color(), Color::kBlue);
    EXPECT_NE(faults()[0].what.find("no light"), std::string::npos);
    EXPECT_NE(faults()[1].what.find("no main camera"), std::string::npos);
}

TEST_F(SchemeSwapperTest, TheAdditionalSchemeRunsSecondAndTheReferencesAreReadAfterBoth) {
    // Drops the fixed colour from the fixture and makes the reference read the variable instead.
    swapper->camColor = ColorReference();
    swapper->camColor.useMode = VariableReference::UseMode::useVariable;
    swapper->camColor.variable = Assets::Load<ColorVariable>("variables/background");
    // Evening writes #203040 into that variable during this very call. If the reference were read
    // before the schemes ran, the camera would show the variable's earlier value.
    swapper->SetScheme(Day(), &Evening());
    ExpectColorNear(Wall().color(), Color::kBlue);
    ExpectColorNear(camera->backgroundColor, Color(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f));
    EXPECT_EQ(swapper->curAdditionalScheme.get(), &Evening());

    // Null means no second scheme, not "keep the last one": the wall returns to day's red and the
    // remembered scheme is cleared.
    swapper->SetScheme(Day(), nullptr);
    ExpectColorNear(Wall().color(), Color::kRed);
    EXPECT_FALSE(swapper->curAdditionalScheme) << "a new call replaces both";
}

TEST_F(SchemeSwapperTest, TheLobbySchemeOfTheGamesContentGivesTheLobbyItsColours) {
    // Switches from the test's own files to the game's content. This has to come before the loads
    // below, which use paths relative to that folder.
    Content::Get().SetFolder(std::filesystem::path(TF_GAME_CONTENT));
    swapper->SetScheme(Assets::Load<ColorSchemeSO>("schemes/lobby"), nullptr);
    // These values are written out by hand, so changing the lobby's colours in the content means
    // changing them here too.
    ExpectColorNear(Assets::Load<Material>("materials/floor").color(), Color::Hex("#E9E2D3"));
    ExpectColorNear(Assets::Load<Material>("materials/walls").color(), Color::Hex("#7FA6B8"));
    ExpectColorNear(Assets::Load<Material>("materials/accent").color(), Color::Hex("#3FB68B"));
    ExpectColorNear(RenderSettings::current().fogColor, Color::Hex("#E4E8EC"));
}

}  // namespace
}  // namespace tf
