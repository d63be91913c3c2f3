/*
 * Checks how FrameworkExtensions copies objects and adds components. Instantiate puts the source
 * to sleep, copies it, runs the caller's set-up on the sleeping copy and then wakes both, so
 * set-up comes before OnCreate. Wakeful counts its hooks to make that order visible, and the tests
 * also cover a source that is already inactive and a copy that fails.
 */
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/extensions/framework_extensions.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tf {
namespace {

using FE = FrameworkExtensions;

/// Records whether it had woken when set up, and its hooks.
class Wakeful : public Component {
public:
    // Only the label is described, so a copy takes it over while its hook counters start at zero.
    static void Describe(Type<Wakeful>& type) { type.Field("label", &Wakeful::label); }
    std::string label;
    int created = 0;
    int enables = 0;
    int disables = 0;

protected:
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

/// Not registered, so objects carrying it cannot be copied.
class Unregistered : public Component {};

class ObjectHelpers : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Copying needs the class to be registered; without this every Instantiate of a Wakeful
        // would fail.
        Types::Register<Wakeful>("Wakeful");
    }
};

TEST_F(ObjectHelpers, InstantiateLetsTheCopyBeSetUpBeforeItWakes) {
    SceneObject& source = Make("Source");
    Wakeful& original = source.Add<Wakeful>();
    original.label = "original";

    bool sawAsleep = false;
    SceneObject& copy = FE::Instantiate<SceneObject>(source, [&](SceneObject& clone) {
        // Recorded in a flag inside the callback, because by the time Instantiate returns the copy
        // is awake.
        sawAsleep = !clone.activeSelf() && clone.Get<Wakeful>()->created == 0;
        clone.Get<Wakeful>()->label = "set up";
    });
    EXPECT_TRUE(sawAsleep);
    EXPECT_NE(&copy, &source);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.Get<Wakeful>()->created, 1);
    EXPECT_EQ(copy.Get<Wakeful>()->label, "set up");
    EXPECT_TRUE(source.activeSelf());
    EXPECT_EQ(original.disables, 1) << "the source sleeps while it is copied";
    // Enabled once when added and once more when woken after the copy.
    EXPECT_EQ(original.enables, 2);

    // Given a component, Instantiate copies the object that carries it and returns the matching
    // component of the copy.
    Wakeful& fromComponent = FE::Instantiate(original);
    EXPECT_NE(&fromComponent, &original);
    EXPECT_EQ(fromComponent.label, "original");
    EXPECT_EQ(fromComponent.created, 1);
}

TEST_F(ObjectHelpers, InstantiateOfAnInactiveSourceGivesAnInactiveCopy) {
    SceneObject& source = Make("Asleep");
    source.Add<Wakeful>();
    source.SetActive(false);
    SceneObject& copy = FE::Instantiate(source);
    EXPECT_FALSE(source.activeSelf());
    EXPECT_FALSE(copy.activeSelf());
    // The copy takes over the source's inactive flag, so OnCreate has not run on it.
    EXPECT_EQ(copy.Get<Wakeful>()->created, 0);
}

TEST_F(ObjectHelpers, AFailedInstantiateGivesTheSourceItsActiveFlagBack) {
    SceneObject& source = Make("Broken");
    source.Add<Wakeful>();
    source.Add<Unregistered>();
    // Counted before the attempt, so that a partial copy left among the scene's roots would show
    // up as one more.
    const std::size_t roots = scene().roots().size();
    try {
        FE::Instantiate(source);
        ADD_FAILURE() << "copying an unregistered class must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to instantiate Object Broken (SceneObject)");
    }
    EXPECT_TRUE(source.activeSelf());
    EXPECT_EQ(scene().roots().size(), roots) << "no half-made copy is left";
}

TEST_F(ObjectHelpers, AddOrGetComponentAddsOnlyWhenMissing) {
    SceneObject& object = Make("Holder");
    Wakeful& added = FE::AddOrGetComponent<Wakeful>(object);
    EXPECT_EQ(&FE::AddOrGetComponent<Wakeful>(object), &added);
    EXPECT_EQ(object.GetAll<Wakeful>().size(), 1u);
}

}  // namespace
}  // namespace tf
