/*
 * Checks ColorScheme, which pairs a target with patterns and gives each pattern a list of typed
 * data slots. ApplyPublic goes through elements and patterns in order, writing slots and pattern
 * constants to materials, variables and render settings, and the Read action brings current values
 * back. Validate compares slots with their pattern, then either applies the scheme or remakes the
 * slots. Unlike separate lists for each kind, the slots form one sequence, so kind and position
 * must both fit.
 */
#include "framework/schemes/color_scheme.h"

#include "engine/content/asset.h"
#include "engine/core/type.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "framework/framework_fixture.h"
#include "framework/schemes/pattern_so.h"
#include "framework/variables/variables.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tf {
namespace {

using testing::ExpectColorNear;
using testing::ExpectVecNear;

// The wall pattern mixes two slots with a constant, the fog pattern needs no target, and the sun
// pattern writes a variable. Between them they cover the kinds of target the tests apply to.
class ColorSchemeTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The keyword starts switched on, so a scheme that turns it off has a visible effect.
        WriteContent("materials/wall.yaml", "{type: Material, keywords: [GLOSSY]}");
        // Three values of a material, the middle one given by the pattern itself.
        WriteContent("patterns/wall.yaml", R"(
            type: PatternSO
            targetTypeRestriction: Material
            elements:
              - matChangeSerialization: {shaderPropertyName: _Color, schemePropertyName: Base}
              - matChangeSerialization: {materialDataType: FloatData, shaderPropertyName: _Gloss}
                isConstant: true
                dataConst: {type: Float, floatData: 0.75}
              - matChangeSerialization: {materialDataType: KeywordSet, shaderPropertyName: GLOSSY}
        )");
        // The restriction None means the elements write to the global render settings, so an entry
        // may use this pattern even when its target holds no object.
        WriteContent("patterns/fog.yaml", R"(
            type: PatternSO
            targetTypeRestriction: None
            elements:
              - {currentType: RenderSettings, renderSettingsSerialization: {renderSettingsType: FogColor}}
              - {currentType: RenderSettings, renderSettingsSerialization: {renderSettingsType: FogDensity}}
        )");
        WriteContent("variables/sun.yaml", "type: Vector3Variable");
        // The variable type is named in the element as well as in the restriction, and it decides
        // the kind of slot: a Vector3Variable needs a Vector3.
        WriteContent("patterns/sun.yaml", R"(
            type: PatternSO
            targetTypeRestriction: Vector3Variable
            elements: [{currentType: SetVariables, setVariablesSerialization: {variableType: Vector3Variable}}]
        )");
    }
    static ColorScheme& Scheme(const std::string& name) { return Assets::Load<ColorScheme>("schemes/" + name); }
    static Material& Wall() { return Assets::Load<Material>("materials/wall"); }
};

TEST_F(ColorSchemeTest, ApplyingWritesEachSlotAndEachConstantInPatternOrder) {
    // The wall pattern has three elements but just two slots: the colour takes data[0], the gloss
    // takes its constant of 0.75, and the keyword takes data[1]. The second entry has data but no
    // pattern, so it writes nothing. The third names no material, yet its fog pattern still
    // applies.
    WriteContent("schemes/lobby.yaml", R"(
        type: ColorScheme
        elements:
          - target: {type: Material, targetMaterial: materials/wall}
            patterns:
              - pattern: patterns/wall
                data: [{type: Color, colorData: "#7FA6B8"}, {type: Bool, boolData: false}]
          - target: {type: Material, targetMaterial: materials/wall}
            patterns: [{data: [{type: Color}]}]
          - target: {type: Material}
            patterns: [{pattern: patterns/fog, data: [{type: Color, colorData: "#FF0000"}, {type: Float, floatData: 0.2}]}]
          - target: {type: Vector3Variable, targetVector3Variable: variables/sun}
            patterns: [{pattern: patterns/sun, data: [{type: Vector3, vectorData: [50, 30, 0]}]}]
    )");
    ColorScheme& lobby = Scheme("lobby");
    lobby.ApplyPublic();
    // The second entry aims at the same wall with a default colour, so this also shows that data
    // without a pattern did not overwrite the first entry.
    ExpectColorNear(Wall().color(), Color(0x7F / 255.0f, 0xA6 / 255.0f, 0xB8 / 255.0f));
    EXPECT_FLOAT_EQ(Wall().GetFloat("_Gloss"), 0.75f) << "the constant of the pattern";
    EXPECT_FALSE(Wall().IsKeywordEnabled("GLOSSY")) << "the third element took the second slot";
    ExpectColorNear(RenderSettings::current().fogColor, Color::kRed);
    EXPECT_FLOAT_EQ(RenderSettings::current().fogDensity, 0.2f);
    ExpectVecNear(Assets::Load<Vector3Variable>("variables/sun").Value(), {50, 30, 0});

    // Reading brings the targets' values back into the slots; constants are left out.
    Wall().SetColor(Color::kBlue);
    Wall().EnableKeyword("GLOSSY");
    // The action is looked up by its name at run time, so renaming it would break callers without
    // a compile error. The null check stops the test before the call.
    const ActionInfo* read = Types::OfObject(lobby)->FindAction("Read");  // what an editing tool calls
    ASSERT_NE(read, nullptr);
    read->invoke(lobby, {});
    // The wall's slots, indexed without the constant: data[1] is the keyword, the third element of
    // the pattern.
    const auto& data = lobby.elements[0].patterns[0].data;
    ExpectColorNear(data[0].colorData, Color::kBlue);
    EXPECT_TRUE(data[1].boolData);
    // Reading replaces the value and leaves the slot's kind as it was, so the scheme still fits
    // its pattern.
    EXPECT_EQ(data[1].type, DataElement::Type::Bool);
}

TEST_F(ColorSchemeTest, AMissingTargetSkipsItsElementAndTheRestStillApply) {
    // The first entry expects a material and has none. It is passed over without an exception, and
    // the second entry still turns the wall green.
    WriteContent("schemes/half.yaml", R"(
        type: ColorScheme
        elements:
          - target: {type: Material}
            patterns: [{pattern: patterns/wall, data: [{type: Color, colorData: "#FF0000"}, {type: Bool}]}]
          - target: {type: Material, targetMaterial: materials/wall}
            patterns: [{pattern: patterns/wall, data: [{type: Color, colorData: "#00FF00"}, {type: Bool, boolData: true}]}]
    )");
    Scheme("half").ApplyPublic();
    ExpectColorNear(Wall().color(), Color::kGreen);
}

TEST_F(ColorSchemeTest, SlotsThatDoNotFitTheirPatternEndTheApplyThere) {
    // The wall's keyword needs a Bool but its second slot is a Float. The colour before it is
    // already written when the mismatch is found, and the fog entry after it is never reached.
    WriteContent("schemes/wrong.yaml", R"(
        type: ColorScheme
        elements:
          - target: {type: Material, targetMaterial: materials/wall}
            patterns: [{pattern: patterns/wall, data: [{type: Color, colorData: "#FF0000"}, {type: Float}]}]
          - target: {type: Material}
            patterns: [{pattern: patterns/fog, data: [{type: Color, colorData: "#00FF00"}, {type: Float}]}]
    )");
    // A slot of the wrong kind and a slot that is absent end in different exceptions:
    // invalid_argument here, out_of_range for the scheme without data below.
    EXPECT_THROW(Scheme("wrong").ApplyPublic(), std::invalid_argument);
    ExpectColorNear(Wall().color(), Color::kRed);
    // Green was waiting in the next entry, so its absence shows that the exception ended the whole
    // apply and not just one pattern.
    EXPECT_NE(RenderSettings::current().fogColor, Color::kGreen);

    WriteContent("schemes/few.yaml", R"(
        type: ColorScheme
        elements: [{target: {type: Material, targetMaterial: materials/wall}, patterns: [{pattern: patterns/wall}]}]
    )");
    EXPECT_THROW(Scheme("few").ApplyPublic(), std::out_of_range);
}

TEST_F(ColorSchemeTest, ValidationRemakesSlotsFromTheTargetAndSwitchesAutoUpdateOff) {
    WriteContent("schemes/edit.yaml", R"(
        type: ColorScheme
        autoUpdate: true
        elements:
          - target: {type: Material, targetMaterial: materials/wall}
            patterns: [{pattern: patterns/wall, data: [{type: Color, colorData: "#FF0000"}, {type: Bool}]}]
          - target: {type: None}
            patterns: [{data: [{type: Int}]}]
    )");
    ColorScheme& edit = Scheme("edit");
    int applied = 0;
    // Counts the applies, so the test can tell a validation that wrote to the game from one that
    // just remade slots.
    edit.OnApply.Add(edit, [&] { ++applied; });
    // The slots fit their pattern and autoUpdate is on, so validating applies the scheme. It also
    // sets the labels: the target's name, or "Non-target" for an entry without one.
    edit.Validate();
    EXPECT_EQ(applied, 1) << "all in line: applied at once";
    ExpectColorNear(Wall().color(), Color::kRed);
    EXPECT_EQ(edit.elements[0].arrayLabel, "wall");
    EXPECT_EQ(edit.elements[1].arrayLabel, "Non-target");
    EXPECT_EQ(edit.elements[1].patterns[0].data.size(), 1u) << "no pattern: left alone";

    // The pattern changes to the fog's: the slots are made afresh from the current settings.
    RenderSettings::current().fogDensity = 0.4f;
    // Swapping the pattern leaves the old slots in place. They are Color and Bool, while the fog
    // needs Color and Float, so the second no longer fits.
    edit.elements[0].patterns[0].pattern = &Assets::Load<PatternSO>("patterns/fog");
    edit.Validate();
    // Remade slots hold what the game shows now, not what someone chose. Auto update goes off and
    // the apply count stays at 1, so the scheme is not written out until it is asked for again.
    EXPECT_FALSE(edit.autoUpdate);
    EXPECT_EQ(applied, 1);
    const ColorScheme::PatternAndData& remade = edit.elements[0].patterns[0];
    // The target followed the new pattern's restriction, from Material to None.
    EXPECT_EQ(edit.elements[0].target.type, TargetElement::Type::None);
    ASSERT_EQ(remade.data.size(), 2u);
    EXPECT_EQ(remade.data[0].name, "FogColor");
    // The 0.4 set on the render settings above came through, so the slot was filled from the
    // current value and not with a default.
    EXPECT_FLOAT_EQ(remade.data[1].floatData, 0.4f);
    EXPECT_EQ(remade.arrayLabel, "fog");
}

TEST_F(ColorSchemeTest, SlotsAndTargetsHoldOnlyTheirOwnKind) {
    DataElement slot;
    slot.Set(Color::kRed, DataElement::Type::Color);
    ExpectColorNear(std::get<Color>(slot.Get()), Color::kRed);
    // An empty texture reference is a proper value of its kind: Set accepts it, and Get returns it
    // as a texture, not as an error.
    slot.Set(Ref<Texture>(), DataElement::Type::Texture);
    EXPECT_FALSE(std::get<Ref<Texture>>(slot.Get()));
    // The value's C++ type must match the kind exactly. A float is not converted to fill an Int
    // slot.
    EXPECT_THROW(slot.Set(3.0f, DataElement::Type::Int), std::invalid_argument);
    // Forces a kind outside the enumeration, as a damaged number might, to show that Get throws
    // instead of reading some field.
    slot.type = static_cast<DataElement::Type>(9);
    EXPECT_THROW(slot.Get(), std::out_of_range);

    TargetElement target;
    // A new target has no kind yet, so there is nothing to return. That differs from the last case
    // below, where the kind is known and the object is null.
    EXPECT_THROW(target.Get(), std::out_of_range);
    target.Set(&Wall(), TargetElement::Type::Material);
    EXPECT_EQ(target.Get(), &Wall());
    EXPECT_THROW(target.Set(&Wall(), TargetElement::Type::FloatVariable), std::invalid_argument);
    // Null fits any kind because there is no object whose type could clash, so a target can be
    // emptied and keep its kind.
    target.Set(nullptr, TargetElement::Type::FloatVariable);
    EXPECT_EQ(target.Get(), nullptr);

    const PatternSO& wall = Assets::Load<PatternSO>("patterns/wall");
    // Three elements give two slots, because the constant one is left out. This is the same count
    // and order that applying expects.
    const std::vector<DataElement> fresh = PatternSO::InitData(&wall);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].name, "Base");
    EXPECT_EQ(fresh[1].type, DataElement::Type::Bool);
    EXPECT_EQ(PatternSO::InitTarget(&wall).type, TargetElement::Type::Material);

    // Validating a pattern gives every element the pattern's kind, and its constant that kind's slot.
    PatternSO& sun = Assets::Load<PatternSO>("patterns/sun");
    // Puts the element at odds with its pattern, so that Validate has something to bring back in
    // line.
    sun.elements[0].currentType = PatternElementSerializer::PatternElementType::MaterialCopy;
    sun.currentType = PatternElementSerializer::PatternElementType::SetVariables;
    sun.Validate();
    EXPECT_EQ(sun.elements[0].currentType, PatternElementSerializer::PatternElementType::SetVariables);
    // The slot kind follows from the element's variableType, Vector3Variable, which the fixture's
    // pattern sets.
    EXPECT_EQ(sun.elements[0].dataConst.type, DataElement::Type::Vector3);
    EXPECT_EQ(sun.elements[0].dataConst.name, "Value");
}

}  // namespace
}  // namespace tf
