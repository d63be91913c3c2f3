/*
 * Checks how shared variables keep three things in step: the current value, the default and the
 * entry in the preference store. Tests write a variable asset through the fixture, then change the
 * variable or the store behind its back and see which one wins. With autoSave on, a write also
 * reaches the store; with autoLoad on, Value() reads the store again, while the value field shows
 * what is held now. A change of the active scene resets variables without notifying. Approximators
 * are tested last, as variables that rewrite themselves whenever their driver t is written.
 */
#include "framework/variables/variables.h"

#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/framework_fixture.h"
#include "framework/variables/approximators.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

class SharedVariablesTest : public testing::FrameworkTest {
protected:
    // V must match the type given in the YAML. The name matters beyond the file: it is the first
    // part of the keys the variable uses in the store.
    template <class V>
    V& Variable(const std::string& name, std::string_view yaml) {
        WriteContent("variables/" + name + ".yaml", yaml);
        return Assets::Load<V>("variables/" + name);
    }
    PrefStore& store() { return app().prefs(); }
    /// Makes another scene the active one, as a scene load does.
    void ChangeActiveScene() { Scenes::SetActive(app().world().CreateScene("Next " + std::to_string(++scenes_)).id()); }

private:
    // Counts up so that each scene made by ChangeActiveScene has its own name: Next 1, Next 2 and
    // so on.
    int scenes_ = 0;
};

TEST_F(SharedVariablesTest, BooleanReadsTrueOnlyForAStoredOneAndItsDefaultWhenMissing) {
    auto& flag = Variable<BooleanVariable>("_Flag", "{type: BooleanVariable, _defaultValue: true, autoLoad: true}");
    EXPECT_TRUE(flag.Value()) << "no entry: the default";
    // Only a stored 1 counts as true, so 2 reads as false although the default is true. No Load is
    // needed in between, as autoLoad makes each Value() look at the store.
    store().SetInt("_Flag_boolPrefs", 2);
    EXPECT_FALSE(flag.Value());
    store().SetInt("_Flag_boolPrefs", 1);
    EXPECT_TRUE(flag.Value());
    flag.SetToPrefs(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt("_Flag_boolPrefs", -1), 0);
}

TEST_F(SharedVariablesTest, EveryWriteNotifiesAndSavesEvenWhenTheValueIsUnchanged) {
    auto& kills = Variable<IntegerVariable>("_Kills", "{type: IntegerVariable, autoSave: true}");
    SceneObject& listener = Make("Listener");
    int told = 0;
    int seen = -1;
    kills.onChange.Add(listener, [&] {
        ++told;
        seen = kills.value;
    });
    kills.SetValue(3);
    // Plants a different number in the store, so the next write shows whether it saves. If
    // SetValue returned early for an equal value, the store would keep 9 and told would stop at 1.
    store().SetInt("_Kills_intPrefs", 9);
    kills.SetValue(3);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(seen, 3) << "the new value is in place when subscribers run";
    EXPECT_EQ(store().GetInt("_Kills_intPrefs"), 3) << "the second write stored again";
}

TEST_F(SharedVariablesTest, AnActiveSceneChangeRestoresTheDefaultOrTheStoredValueSilently) {
    auto& plain = Variable<FloatVariable>("_Plain", "{type: FloatVariable, value: 7, _defaultValue: 1}");
    auto& stored = Variable<FloatVariable>("_Stored", "{type: FloatVariable, _defaultValue: 1, autoLoad: true}");
    auto& saved =
        Variable<FloatVariable>("_Saved", "{type: FloatVariable, _defaultValue: 1, autoLoad: true, autoSave: true}");
    EXPECT_EQ(plain.value, 7) << "until the first change it holds the value stored with the asset";
    int told = 0;
    for (FloatVariable* variable : {&plain, &stored, &saved}) variable->onChange.Add(Make("L"), [&] { ++told; });
    plain.SetValue(5);
    saved.SetValue(4);
    // Changed without autoSave, so the 6 never reaches the store and the scene change can't bring
    // it back.
    stored.SetValue(6);
    // The three writes above did notify; clearing the counter leaves only what the scene change
    // causes.
    told = 0;
    ChangeActiveScene();
    // Goes to the default of 1, not back to the 7 the asset was loaded with.
    EXPECT_EQ(plain.value, 1);
    EXPECT_EQ(stored.value, 1) << "nothing stored: the default";
    EXPECT_EQ(saved.value, 4) << "the last value written with autoSave on";
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(store().HasKey("_Plain_floatPrefs")) << "the reset writes nothing";
}

TEST_F(SharedVariablesTest, AutoLoadWithoutAutoSaveShowsAWriteOnlyUntilTheNextRead) {
    auto& speed = Variable<FloatVariable>("_Speed", "{type: FloatVariable, _defaultValue: 2, autoLoad: true}");
    speed.SetValue(5);
    EXPECT_EQ(speed.value, 5);
    // Value() doesn't just return the stored number, it also overwrites the field, so the 5 is
    // lost here.
    EXPECT_EQ(speed.Value(), 2) << "the read replaced it with the stored value (here the default)";
    store().SetFloat("_Speed_floatPrefs", 3);
    EXPECT_EQ(speed.Value(), 3);
}

TEST_F(SharedVariablesTest, SaveLoadAndResetWorkOnEveryComponentOfAColour) {
    auto& tint = Variable<ColorVariable>(
        "_Tint", "{type: ColorVariable, value: [0.1, 0.2, 0.3, 0.4], _defaultValue: [1, 0, 0, 1]}");
    tint.Save();
    EXPECT_FLOAT_EQ(store().GetFloat("_Tint_R_colorPrefs"), 0.1f);
    EXPECT_FLOAT_EQ(store().GetFloat("_Tint_G_colorPrefs"), 0.2f);
    EXPECT_FLOAT_EQ(store().GetFloat("_Tint_B_colorPrefs"), 0.3f);
    EXPECT_FLOAT_EQ(store().GetFloat("_Tint_A_colorPrefs"), 0.4f);
    // Changes one component and removes another, so that Load has to mix its sources: red and blue
    // come back as saved, green as 0.9, and alpha falls back to the default's 1.
    store().SetFloat("_Tint_G_colorPrefs", 0.9f);
    store().DeleteKey("_Tint_A_colorPrefs");
    tint.Load();
    SCOPED_TRACE("a missing key reads as the default's");
    testing::ExpectColorNear(tint.value, Color(0.1f, 0.9f, 0.3f, 1));
    tint.Reset();
    testing::ExpectColorNear(tint.value, Color(1, 0, 0, 1));
    // Reset reaches the store as well: green was 0.9 there a moment ago.
    EXPECT_FLOAT_EQ(store().GetFloat("_Tint_G_colorPrefs"), 0);
}

TEST_F(SharedVariablesTest, EachKindStoresUnderItsNameAndSuffix) {
    auto& text = Variable<StringVariable>("_Text", "{type: StringVariable, autoSave: true}");
    auto& flat = Variable<Vector2Variable>("_Flat", "{type: Vector2Variable, autoSave: true}");
    auto& solid = Variable<Vector3Variable>("_Solid", "{type: Vector3Variable, autoSave: true}");
    auto& turn = Variable<QuaternionVariable>("_Turn", "{type: QuaternionVariable, autoSave: true, autoLoad: true}");
    text.SetValue("hi");
    flat.SetValue({1, 2});
    solid.SetValue({3, 4, 5});
    // The glm constructor takes w first, so 0.5 belongs under the W key and 0.1 under X.
    turn.SetValue(glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(store().GetString("_Text_stringPrefs"), "hi");
    EXPECT_EQ(store().GetFloat("_Flat_X_v2Prefs"), 1);
    EXPECT_EQ(store().GetFloat("_Flat_Y_v2Prefs"), 2);
    EXPECT_EQ(store().GetFloat("_Solid_X_v3Prefs"), 3);
    EXPECT_EQ(store().GetFloat("_Solid_Y_v3Prefs"), 4);
    EXPECT_EQ(store().GetFloat("_Solid_Z_v3Prefs"), 5);
    EXPECT_EQ(store().GetFloat("_Turn_X_quatPrefs"), 0.1f);
    EXPECT_EQ(store().GetFloat("_Turn_Y_quatPrefs"), 0.2f);
    EXPECT_EQ(store().GetFloat("_Turn_Z_quatPrefs"), 0.3f);
    EXPECT_EQ(store().GetFloat("_Turn_W_quatPrefs"), 0.5f);
    // The four numbers no longer form a unit quaternion. The read must hand back w as 0.7 exactly;
    // normalising would make it about 0.88.
    store().SetFloat("_Turn_W_quatPrefs", 0.7f);
    EXPECT_EQ(turn.Value().w, 0.7f);
}

TEST_F(SharedVariablesTest, ACloneIsNamedForItsObjectStoresApartAndStartsWithoutSubscribers) {
    auto& speed =
        Variable<FloatVariable>("_Speed", "{type: FloatVariable, value: 4, _defaultValue: 2, autoSave: true}");
    int told = 0;
    speed.onChange.Add(Make("Listener"), [&] { ++told; });
    auto* copy = dynamic_cast<FloatVariable*>(speed.GetClone("Guard"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "_Speed [Guard]");
    EXPECT_EQ(copy->value, 4);
    EXPECT_EQ(copy->_defaultValue, 2);
    EXPECT_TRUE(copy->autoSave);
    // The copy's bracketed name is part of its key, so its save can't overwrite the original's
    // entry. The listener was added to the original and isn't told.
    copy->SetValue(8);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(store().GetFloat("_Speed [Guard]_floatPrefs"), 8);
    EXPECT_FALSE(store().HasKey("_Speed_floatPrefs"));
    EXPECT_EQ(speed.value, 4);
    ChangeActiveScene();
    // Back to the default of 2 even though 8 is in the store, because only autoSave is on and
    // nothing reads the entry.
    EXPECT_EQ(copy->value, 2) << "the copy follows scene changes too";
}

class ApproximatorTest : public SharedVariablesTest {
protected:
    void SetUp() override {
        // The base set-up must come first, and both variables must exist before a test loads an
        // approximator whose content names them.
        SharedVariablesTest::SetUp();
        Variable<FloatVariable>("t", "{type: FloatVariable}");
        Variable<ColorVariable>("to", "{type: ColorVariable, value: [0, 0, 1, 1]}");
    }
};

TEST_F(ApproximatorTest, FollowsItsDriverAlongTheCurveClampedBetweenItsEnds) {
    auto& fade = Variable<ApproximatorFloat>("fade", R"(
        type: ApproximatorFloat
        value: -1
        a: 10
        b: 20
        t: {variable: variables/t}
        ac: [[0, -1], [1, 0], [2, 1], [3, 2]]
    )");
    auto& t = Assets::Load<FloatVariable>("variables/t");
    // The value -1 lies outside the range from 10 to 20, so a calculation during loading would
    // show.
    EXPECT_EQ(fade.value, -1) << "nothing runs when it loads";
    int told = 0;
    fade.onChange.Add(Make("Listener"), [&] { ++told; });
    // The curve gives t - 1, is clamped to 0..1 and then blends from 10 to 20. For t = 1.5 it
    // gives 0.5, hence 15; t = 3 gives 2, clamped to 1, hence 20; t = 0.5 gives -0.5, clamped to
    // 0, hence 10.
    const struct { float t, expected; } cases[] = {{0, 10}, {1.5f, 15}, {2, 20}, {3, 20}, {0.5f, 10}};
    for (const auto& c : cases) {
        t.SetValue(c.t);
        EXPECT_FLOAT_EQ(fade.value, c.expected) << "t = " << c.t;
    }
    // The steps to t = 2 and t = 3 both end at 20, yet each notifies.
    EXPECT_EQ(told, 5) << "each update is a write";
    // Only the driver is listened to, so a new end takes effect at the next write to t.
    fade.a.SetValue(0);
    EXPECT_FLOAT_EQ(fade.value, 10) << "a change of an end runs nothing";
    ChangeActiveScene();
    EXPECT_FLOAT_EQ(fade.value, 0) << "the reset restores the default and runs nothing";
}

TEST_F(ApproximatorTest, OneApproximatorCanDriveAnother) {
    // Loaded before tint, whose driver names it; an approximator of floats can stand where a float
    // variable is expected.
    Variable<ApproximatorFloat>(
        "mid", "{type: ApproximatorFloat, a: 0, b: 1, t: {variable: variables/t}, ac: [[0, 0], [1, 1]]}");
    auto& tint = Variable<ApproximatorColor>("tint", R"(
        type: ApproximatorColor
        a: "#FF0000"
        b: {variable: variables/to}
        t: {variable: variables/mid}
        ac: {linear: [0, 0, 1, 1]}
    )");
    // One write runs the chain: mid becomes 0.25 and its notification updates tint, a quarter of
    // the way from red to blue.
    Assets::Load<FloatVariable>("variables/t").SetValue(0.25f);
    testing::ExpectColorNear(tint.value, Color(0.75f, 0, 0.25f, 1));
}

TEST_F(ApproximatorTest, AConstantDriverUpdatesThroughItsOwnNotification) {
    auto& move = Variable<ApproximatorVector3>(
        "move", "{type: ApproximatorVector3, a: [0, 0, 0], b: [2, 4, 6], t: 0, ac: [[0, 0], [1, 1]]}");
    // No variable is involved: the constant inside t notifies through the reference itself.
    // Halfway between the ends gives (1, 2, 3).
    move.t.SetValue(0.5f);
    testing::ExpectVecNear(move.value, {1, 2, 3});
    auto* copy = dynamic_cast<ApproximatorVector3*>(move.GetClone("Guard"));
    ASSERT_NE(copy, nullptr);
    // Moves the copy to its far end while the original stays halfway. A hook still tied to the
    // original's driver would leave the copy unchanged.
    copy->t.SetValue(1);
    testing::ExpectVecNear(copy->value, {2, 4, 6});
    SCOPED_TRACE("the copy hooked its own driver");
    testing::ExpectVecNear(move.value, {1, 2, 3});
}

}  // namespace
}  // namespace tf
