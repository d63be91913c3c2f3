/*
 * Checks that a ColorSchemeSO carries its values to their targets and back. A ColorSchemePattern
 * lists what to write, and the scheme pairs it with targets and with separate value lists for
 * colours, floats, integers, materials and gradients. SetSchemeToGame walks the pattern in order
 * and feeds it from those lists, while GetSchemeFromGame fills the lists from what the targets
 * hold now. The order and number of values must therefore match the pattern, which CheckValidity
 * tests.
 */
#include "framework/schemes/color_scheme_so.h"

#include "engine/content/asset.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "framework/schemes/color_scheme_pattern.h"
#include "framework/variables/variables.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tf {
namespace {

using testing::ExpectColorNear;

// The two materials differ in both shader and colour, so copying one onto the other can be told
// apart from setting a colour.
class ColorSchemeSOTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        WriteContent("materials/a.yaml", "{type: Material, shader: lit}");
        WriteContent("materials/b.yaml", "{type: Material, shader: unlit, colors: {_Color: \"#00FF00\"}}");
    }
    static ColorSchemeSO& Scheme(const std::string& name) { return Assets::Load<ColorSchemeSO>("schemes/" + name); }
    // Loading a name again gives the same asset object, which is why a test can apply a scheme and
    // then look at its effect through a fresh call.
    static Material& Mat(const std::string& name) { return Assets::Load<Material>("materials/" + name); }
};

TEST_F(ColorSchemeSOTest, EachElementTakesTheNextSlotOfItsKindInPatternOrder) {
    // Elements that name no data type are colours. Main and Rim therefore share the colour list,
    // while Gloss and Steps each draw from a list of their own.
    WriteContent("schemes/surface.yaml", R"(
        type: ColorSchemePattern
        targetType: Material
        elements:
          - {propertyName: Main, shaderPropertyName: _Color}
          - {propertyName: Gloss, shaderPropertyName: _Gloss, materialDataType: FloatData}
          - {propertyName: Rim, shaderPropertyName: _Rim}
          - {propertyName: Steps, shaderPropertyName: _Steps, materialDataType: IntegerData}
    )");
    // The position counts within a kind, not across the pattern: Rim is the third element but
    // takes colorData[1], blue, because Gloss in between used floatData[0]. Steps, the fourth,
    // takes intData[0].
    WriteContent("schemes/day.yaml", R"(
        type: ColorSchemeSO
        elements:
          - pattern: schemes/surface
            elements:
              - {tarMat: materials/a, colorData: ["#FF0000", "#0000FF"], floatData: [0.5], intData: [3]}
    )");
    Scheme("day").SetSchemeToGame();
    ExpectColorNear(Mat("a").GetColor("_Color"), Color::kRed);
    EXPECT_FLOAT_EQ(Mat("a").GetFloat("_Gloss"), 0.5f);
    ExpectColorNear(Mat("a").GetColor("_Rim"), Color::kBlue);
    EXPECT_EQ(Mat("a").GetInt("_Steps"), 3);

    // A whole-material element copies its material; read back, it leaves an empty slot.
    WriteContent("schemes/copy.yaml", R"(
        type: ColorSchemePattern
        targetType: Material
        elements: [{propertyName: All, materialDataType: MaterialData}]
    )");
    WriteContent("schemes/copied.yaml", R"(
        type: ColorSchemeSO
        elements: [{pattern: schemes/copy, elements: [{tarMat: materials/a, materialData: [materials/b]}]}]
    )");
    ColorSchemeSO& copied = Scheme("copied");
    copied.SetSchemeToGame();
    // The shader changed along with the colour, so the whole of material b was copied and not just
    // its colour.
    EXPECT_EQ(Mat("a").shader(), "unlit");
    ExpectColorNear(Mat("a").color(), Color::kGreen);
    copied.GetSchemeFromGame();
    // The slot itself stays in the list although it holds nothing, so the count still fits the
    // pattern.
    ASSERT_EQ(copied.elements[0].elements[0].materialData.size(), 1u);
    EXPECT_FALSE(copied.elements[0].elements[0].materialData[0]);
}

TEST_F(ColorSchemeSOTest, ObjectTargetsAreReachedThroughTheirConnector) {
    // The connector lists objects and materials by position, and a pattern element picks one with
    // applyToElement: 0 is Ribbon, 1 is Sparks, 2 is Plain. Plain has no component to colour and
    // must be passed over without an error.
    SceneObject& holder = Spawn(R"(
        name: Holder
        components:
          - {type: RefConnector, sceneObjs: [Ribbon, Sparks, Plain], materials: [materials/a]}
        children:
          - {name: Ribbon, components: [{type: MeshFilter}, {type: MeshRenderer}, {type: TrailRenderer}]}
          - {name: Sparks, components: [{type: ParticleSystem}]}
          - {name: Plain}
    )");
    // Ribbon and Fill give no index and land on entry 0 of their lists. Skin uses up the single
    // material value, so if the element named No value also took one, it would run past the end of
    // materialData.
    WriteContent("schemes/parts.yaml", R"(
        type: ColorSchemePattern
        elements:
          - {propertyName: Skin, elementType: MaterialChange, applyToElement: 0}
          - {propertyName: Sparks, elementType: ComponentData, applyToElement: 1}
          - {propertyName: Nothing here, elementType: ComponentData, applyToElement: 2}
          - {propertyName: Ribbon, elementType: ComponentData, particleSystemDataType: TR_ColorGradient}
          - {propertyName: No value, materialDataType: MaterialData}
          - {propertyName: Fill, materialDataType: FloatData, shaderPropertyName: _Fill}
    )");
    WriteContent("schemes/look.yaml", R"(
        type: ColorSchemeSO
        elements:
          - pattern: schemes/parts
            elements:
              - colorData: ["#FF0000", "#0000FF"]
                floatData: [0.25]
                materialData: [materials/b]
                gradientData: [[[0, "#000000"], [1, "#FFFFFF"]]]
    )");
    ColorSchemeSO& look = Scheme("look");
    // The target is a live scene object rather than an asset with a path, so it is set after
    // loading and before the scheme is applied.
    look.elements[0].elements[0].tarGO = holder;
    look.SetSchemeToGame();

    SceneObject& trail = holder.transform().Find("Ribbon")->object();
    // Compared by address: the renderers share the material asset itself and do not get a copy of
    // it.
    EXPECT_EQ(trail.Get<MeshRenderer>()->sharedMaterial(), &Mat("b"));
    EXPECT_EQ(trail.Get<TrailRenderer>()->sharedMaterial(), &Mat("b")) << "every renderer of the object";
    // The gradient runs from black at 0 to white at 1, so its end tells it apart from an untouched
    // black one.
    ExpectColorNear(trail.Get<TrailRenderer>()->colorGradient.Evaluate(1), Color::kWhite);
    ExpectColorNear(holder.transform().Find("Sparks")->object().Get<ParticleSystem>()->startColor, Color::kRed);
    EXPECT_FLOAT_EQ(Mat("a").GetFloat("_Fill"), 0.25f) << "the element without a value took no slot";

    // Read back: each slot holds what its target shows now.
    holder.transform().Find("Sparks")->object().Get<ParticleSystem>()->startColor = Color::kYellow;
    // Overwrites the scheme's own values. Slot 0 was loaded as red and becomes yellow, because the
    // particle system was changed in the meantime.
    look.GetSchemeFromGame();
    const ColorSchemeSO::ConfigurationElement& read = look.elements[0].elements[0];
    // Two colour slots before and two after: reading back keeps the layout, so the scheme can be
    // applied again.
    ASSERT_EQ(read.colorData.size(), 2u);
    ExpectColorNear(read.colorData[0], Color::kYellow);
    EXPECT_FLOAT_EQ(read.floatData.at(0), 0.25f);
    EXPECT_EQ(read.materialData.at(0).get(), &Mat("b"));
}

TEST_F(ColorSchemeSOTest, VariablesAndTheGlobalSettingsAreTargetsToo) {
    WriteContent("variables/tint.yaml", "type: ColorVariable");
    WriteContent("variables/glow.yaml", "type: FloatVariable");
    // A single empty element is enough here, since the pattern's targetType already says where the
    // value goes.
    WriteContent("schemes/tint.yaml", "{type: ColorSchemePattern, targetType: ColorVariable, elements: [{}]}");
    WriteContent("schemes/glow.yaml", "{type: ColorSchemePattern, targetType: FloatVariable, elements: [{}]}");
    // FogColor and SkyColor draw on the colours and FogEnd on the floats, so the sky gets the
    // second colour, blue, although it is third in the pattern.
    WriteContent("schemes/fog.yaml", R"(
        type: ColorSchemePattern
        targetType: RenderSettings
        elements: [{renderSettingsType: FogColor}, {renderSettingsType: FogEnd}, {renderSettingsType: SkyColor}]
    )");
    // The fog entry names no target because the render settings are global. The two variables are
    // named by their content paths.
    WriteContent("schemes/dusk.yaml", R"(
        type: ColorSchemeSO
        elements:
          - {pattern: schemes/tint, elements: [{tarCol: variables/tint, colorData: ["#FF8000"]}]}
          - {pattern: schemes/glow, elements: [{tarFloat: variables/glow, floatData: [2]}]}
          - {pattern: schemes/fog, elements: [{colorData: ["#102030", "#0000FF"], floatData: [55]}]}
    )");
    Scheme("dusk").SetSchemeToGame();
    // Hex channels are divided by 255, so the 80 in the green channel is 128/255, slightly more
    // than a half.
    ExpectColorNear(Assets::Load<ColorVariable>("variables/tint").Value(), Color(1, 128.0f / 255, 0));
    EXPECT_FLOAT_EQ(Assets::Load<FloatVariable>("variables/glow").Value(), 2);
    ExpectColorNear(RenderSettings::current().fogColor, Color(16.0f / 255, 32.0f / 255, 48.0f / 255));
    EXPECT_FLOAT_EQ(RenderSettings::current().fogEndDistance, 55);
    ExpectColorNear(RenderSettings::current().ambientSkyColor, Color::kBlue);
}

TEST_F(ColorSchemeSOTest, SameSchemesShareTheirPatternsAndTargetsWhateverTheirValues) {
    WriteContent("schemes/surface.yaml", "{type: ColorSchemePattern, targetType: Material, elements: [{}]}");
    // Writes schemes that are alike except for their material and colour, the two things the
    // comparison below has to tell apart.
    auto write = [&](const std::string& name, const std::string& material, const std::string& colour) {
        WriteContent("schemes/" + name + ".yaml",
                     "{type: ColorSchemeSO, elements: [{pattern: schemes/surface, "
                     "elements: [{tarMat: materials/" +
                         material + ", colorData: [\"" + colour + "\"]}]}]}");
    };
    write("one", "a", "#FF0000");
    write("two", "a", "#00FF00");
    write("other", "b", "#FF0000");
    WriteContent("schemes/empty.yaml", "type: ColorSchemeSO");
    // Red against green on the same material still counts as the same scheme. Another material, or
    // a different number of elements, does not.
    EXPECT_TRUE(Scheme("one").isSame(Scheme("two")));
    EXPECT_FALSE(Scheme("one").isSame(Scheme("other")));
    EXPECT_FALSE(Scheme("one").isSame(Scheme("empty")));
}

TEST_F(ColorSchemeSOTest, ASchemeShortOfValuesStopsAtTheElementItCannotFeed) {
    WriteContent("schemes/two.yaml", R"(
        type: ColorSchemePattern
        targetType: Material
        elements: [{shaderPropertyName: _First}, {shaderPropertyName: _Second}]
    )");
    // One colour for two elements: _First takes it, and _Second finds the list used up.
    WriteContent("schemes/short.yaml", R"(
        type: ColorSchemeSO
        elements: [{pattern: schemes/two, elements: [{tarMat: materials/a, colorData: ["#FF0000"]}]}]
    )");
    ColorSchemeSO& shortOne = Scheme("short");
    // Called on the inner element, the check answers and changes nothing, so the apply that
    // follows still meets the short list.
    EXPECT_FALSE(shortOne.elements[0].elements[0].CheckValidity());
    // The failure comes part way through and nothing is rolled back, so _First keeps its red.
    EXPECT_THROW(shortOne.SetSchemeToGame(), std::out_of_range);
    ExpectColorNear(Mat("a").GetColor("_First"), Color::kRed);

    // Called on the outer element, which knows the pattern, the check also repairs: it rebuilds
    // the value lists to the size the pattern needs. The red that was there is lost, so values
    // have to be filled in again afterwards.
    shortOne.elements[0].CheckValidity();
    EXPECT_EQ(shortOne.elements[0].elements[0].colorData.size(), 2u) << "remade for the pattern, values lost";
    EXPECT_TRUE(shortOne.elements[0].elements[0].CheckValidity());
}

}  // namespace
}  // namespace tf
