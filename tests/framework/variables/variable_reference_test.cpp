/*
 * Checks references that hold either a constant of their own or a link to a shared variable asset,
 * with useMode deciding which one a read or write reaches. The side that takes the write is also
 * the side that notifies, so subscribing to the wrong one hears nothing. Some tests build
 * references in code; others fill a Tuned component from YAML, where a bare value means a constant
 * and a map can name a variable. Variables come from the assets written in SetUp, and repeated
 * loads return the same object, which lets tests watch a write from both ends.
 */
#include "framework/variables/variable_reference.h"

#include "engine/content/content.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "framework/framework_fixture.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

/// Holds one reference of each kind that the tests use.
class Tuned : public Component {
public:
    static void Describe(Type<Tuned>& type) {
        type.Field("speed", &Tuned::speed);
        type.Field("stick", &Tuned::stick);
        type.Field("label", &Tuned::label);
        type.Field("tint", &Tuned::tint);
    }
    FloatReference speed;
    Vector2Reference stick;
    StringReference label;
    ColorReference tint;
};

class VariableReferenceTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Types::Register<Tuned>("Tuned");
        // The starting value of 2 is relied on later, when saving has to put it in the store.
        WriteContent("variables/_Speed.yaml", "{type: FloatVariable, value: 2}");
        WriteContent("variables/stick.yaml", "{type: Vector2Variable}");
        WriteContent("variables/label.yaml", "{type: StringVariable, value: from the variable}");
    }
    // The text is appended below the component's type entry, so its lines must be indented by four
    // spaces to count as fields of Tuned.
    Tuned& Spawned(std::string_view components) {
        return *Spawn(std::string("name: Holder\ncomponents:\n  - type: Tuned\n") + std::string(components))
                    .Get<Tuned>();
    }
    FloatVariable& speedVariable() { return Assets::Load<FloatVariable>("variables/_Speed"); }
};

TEST_F(VariableReferenceTest, ContentWritesAConstantAsAValueAndAVariableAsAMap) {
    Tuned& tuned = Spawned(R"(    speed: 5
    stick: {variable: variables/stick, constantValue: [1, 2], useMode: monitorVariable}
    label: {variable: variables/label}
    tint: "#00FF00"
)");
    EXPECT_TRUE(tuned.speed.UseConstant());
    EXPECT_EQ(tuned.speed.Value(), 5);
    // An explicit mode is kept as written, and the constant beside it is loaded too, although this
    // mode doesn't read it.
    EXPECT_EQ(tuned.stick.useMode, VariableReference::UseMode::monitorVariable);
    EXPECT_EQ(tuned.stick.constantValue, glm::vec2(1, 2));
    EXPECT_EQ(tuned.stick.variable.get(), &Assets::Load<Vector2Variable>("variables/stick"));
    EXPECT_EQ(tuned.label.useMode, VariableReference::UseMode::useVariable) << "a named variable is used";
    // The conversion to the value type follows the mode just as Value() does.
    EXPECT_EQ(std::string(tuned.label), "from the variable");
    testing::ExpectColorNear(tuned.tint.Value(), Color(0, 1, 0, 1));
}

TEST_F(VariableReferenceTest, ContentErrorsNameTheReference) {
    // Each case pairs bad content with a piece of the expected message: a variable mode without
    // its variable, a misspelt key, a value of the wrong sort, an asset that doesn't exist and an
    // asset of another kind. The spelling "varible" is deliberate.
    const struct {
        const char* yaml;
        const char* message;
    } cases[] = {
        {"    speed: {useMode: useVariable}\n", "needs its variable"},
        {"    speed: {varible: variables/_Speed}\n", "unknown field \"varible\""},
        {"    speed: fast\n", "expected a number"},
        {"    speed: {variable: variables/missing}\n", "no asset variables/missing"},
        {"    speed: {variable: variables/stick}\n", "FloatVariable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaml);
        try {
            Spawned(c.yaml);
            // Reached only if the content was accepted. ADD_FAILURE records this without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(VariableReferenceTest, AConstantWriteNotifiesTheReferenceAndAVariableWriteTheVariable) {
    FloatReference constant(1);
    FloatReference shared;
    shared.useMode = VariableReference::UseMode::useVariable;
    shared.variable = speedVariable();
    SceneObject& listener = Make("Listener");
    float seen = 0;
    int constantTold = 0, sharedTold = 0, variableTold = 0;
    constant.onChange.Add(listener, [&] {
        ++constantTold;
        seen = constant;
    });
    shared.onChange.Add(listener, [&] { ++sharedTold; });
    speedVariable().onChange.Add(listener, [&] { ++variableTold; });
    constant.SetValue(4);
    constant.SetValue(4);
    // The write passes through to the variable, so its subscribers hear of it and the reference's
    // own do not. Code that watches a reference in this mode has to subscribe to the variable.
    shared.SetValue(6);
    EXPECT_EQ(constantTold, 2) << "also for an unchanged value";
    EXPECT_EQ(seen, 4) << "the subscriber reads the new value";
    EXPECT_EQ(sharedTold, 0);
    EXPECT_EQ(variableTold, 1);
    EXPECT_EQ(speedVariable().value, 6);
}

TEST_F(VariableReferenceTest, ReferencesToOneVariableShareItAndConstantsStayApart) {
    using Mode = VariableReference::UseMode;
    // Both modes must read and write through the variable alike; b stays in useVariable to observe
    // a from outside.
    for (Mode mode : {Mode::useVariable, Mode::monitorVariable}) {
        FloatReference a, b;
        a.useMode = mode;
        b.useMode = Mode::useVariable;
        a.variable = b.variable = speedVariable();
        EXPECT_TRUE(a.UsesRef());
        EXPECT_FALSE(a.UseConstant());
        a.SetValue(3);
        EXPECT_EQ(b.Value(), 3);
        b.SetValue(8);
        EXPECT_EQ(a.Value(), 8);
    }
    // Two constants with equal values share nothing. Giving c a variable doesn't change its mode,
    // so writing 5 leaves d at 1 and the variable at 8, the last write of the loop.
    FloatReference c(1), d(1);
    c.variable = speedVariable();
    EXPECT_FALSE(c.UsesRef()) << "a constant with a variable still uses its constant";
    c.SetValue(5);
    EXPECT_EQ(d.Value(), 1);
    EXPECT_EQ(speedVariable().value, 8);
}

TEST_F(VariableReferenceTest, VectorComponentsWriteTheWholeValueBack) {
    Vector2Reference stick(glm::vec2(1, 2));
    int told = 0;
    stick.onChange.Add(Make("Listener"), [&] { ++told; });
    // Reads the vector, replaces x and writes the whole back through one SetValue, so there is one
    // notification and y keeps its 2.
    stick.SetX(5);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(stick.Value(), glm::vec2(5, 2));
    EXPECT_FLOAT_EQ(Vector2Reference(glm::vec2(3, 4)).magnitude(), 5);
    // Dividing by a length of zero would give NaN, so the zero vector comes back as it is.
    EXPECT_EQ(Vector2Reference(glm::vec2(0, 0)).normalized(), glm::vec2(0, 0)) << "no direction, no NaN";

    Vector3Reference solid(glm::vec3(0, 3, 4));
    EXPECT_NEAR(solid.normalized().x, 0, 1e-6f);
    // The length of (0, 3, 4) is 5, so y becomes 3 / 5.
    EXPECT_NEAR(solid.normalized().y, 0.6f, 1e-6f) << "x and y of the normalised 3D value";
    solid.SetZ(0);
    EXPECT_EQ(solid.Value(), glm::vec3(0, 3, 0));
    // Unlike normalized(), which left the value alone above, this writes the result back: (0, 3,
    // 0) becomes (0, 1, 0).
    solid.Normalize();
    EXPECT_EQ(solid.Value(), glm::vec3(0, 1, 0));
}

TEST_F(VariableReferenceTest, SetRefTakesOnlyItsOwnKindAndAVector2GivesItsConstant) {
    FloatReference speed;
    // A variable of another kind is turned down without an exception, and the reference stays
    // empty.
    speed.SetRef(&Assets::Load<Vector2Variable>("variables/stick"));
    EXPECT_EQ(speed.GetRef(), nullptr);
    speed.SetRef(&speedVariable());
    EXPECT_EQ(speed.GetRef(), &speedVariable());

    auto& fresh = Assets::Load<Vector2Variable>("variables/stick");
    int told = 0;
    fresh.onChange.Add(Make("Listener"), [&] { ++told; });
    Vector2Reference stick(glm::vec2(0.5f, -1));
    // Linking a Vector2Reference pushes its constant into the variable as a normal write: the old
    // value is replaced and its subscribers are told once.
    stick.SetRef(&fresh);
    EXPECT_EQ(fresh.value, glm::vec2(0.5f, -1));
    EXPECT_EQ(told, 1);

    FloatReference other(9);
    speed.SetData(other);
    EXPECT_EQ(speed.constantValue, 9);
    speed.SetData(stick);
    EXPECT_EQ(speed.constantValue, 9) << "a slot of another value type changes nothing";
}

TEST_F(VariableReferenceTest, StoreOperationsGoThroughTheVariableOrReportAndYieldEmpty) {
    ColorReference none;
    // With no variable to ask, the read yields an empty colour, and the three calls after it do
    // nothing instead of throwing.
    testing::ExpectColorNear(none.GetFromPrefs(), Color(0, 0, 0, 0));
    none.Save();
    none.Load();
    none.SetToPrefs(Color::kRed);
    EXPECT_FALSE(app().prefs().HasKey("_R_colorPrefs"));

    FloatReference speed;
    speed.variable = speedVariable();
    int told = 0;
    speedVariable().onChange.Add(Make("Listener"), [&] { ++told; });
    speed.Save();
    EXPECT_EQ(app().prefs().GetFloat("_Speed_floatPrefs"), 2);
    app().prefs().SetFloat("_Speed_floatPrefs", 7);
    // Returns the stored 7 without touching the variable, which still holds 2. Only Load carries
    // it over, and that is the one step here that notifies.
    EXPECT_EQ(speed.GetFromPrefs(), 7);
    EXPECT_EQ(speedVariable().value, 2) << "reading the store leaves the variable";
    speed.Load();
    EXPECT_EQ(speedVariable().value, 7);
    EXPECT_EQ(told, 1) << "a load is a write through the variable's value";
}

TEST_F(VariableReferenceTest, ACopiedHolderKeepsTheDataButNotTheSubscribers) {
    Tuned& tuned = Spawned("    speed: {variable: variables/_Speed}\n    stick: [3, 4]\n");
    int told = 0;
    tuned.stick.onChange.Add(tuned, [&] { ++told; });
    // Both holders point to the same speed variable, but each has its own stick constant, so
    // zeroing the copy's leaves the original at (3, 4). The subscriber stays with the original
    // alone.
    Tuned& copy = *SceneObject::Instantiate(tuned.object()).Get<Tuned>();
    EXPECT_EQ(copy.speed.variable.get(), &speedVariable());
    EXPECT_TRUE(copy.speed.UsesRef());
    EXPECT_EQ(copy.stick.Value(), glm::vec2(3, 4));
    copy.stick.SetValue({0, 0});
    EXPECT_EQ(told, 0);
    EXPECT_EQ(tuned.stick.Value(), glm::vec2(3, 4));
}

TEST_F(VariableReferenceTest, FollowingAVariableModeReferenceWithoutAVariableThrows) {
    FloatReference broken;
    // Content can't produce this state, as loading rejects it, but code can. Reading and writing
    // both throw rather than falling back to the constant.
    broken.useMode = VariableReference::UseMode::useVariable;
    EXPECT_THROW(broken.Value(), NullRefError);
    EXPECT_THROW(broken.SetValue(1), NullRefError);
}

}  // namespace
}  // namespace tf
