/*
 * Checks the general helpers against numbers worked out by hand: cones, angles, vectors, colours,
 * layer masks, object paths and component copies. Pure functions run as plain tests or over tables
 * of cases, while those that need scene objects, layer names or registered types use the
 * SceneHelpers fixture. That fixture registers a chain of three component classes, whose field
 * tables decide what the inheritance and copy tests see. Several helpers change their first
 * argument in place, so those tests work on local variables and read them afterwards.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/scene/layers.h"
#include "framework/extensions/components_extensions.h"
#include "framework/extensions/framework_extensions.h"
#include "framework/extensions/helper.h"
#include "framework/extensions/layer_extensions.h"
#include "framework/extensions/scene_reference.h"
#include "framework/extensions/vector2z.h"
#include "framework/framework_fixture.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

using FE = FrameworkExtensions;

struct ConeCase {
    // The opening is given in degrees from edge to edge, so half of it lies on either side of
    // forward.
    float distance, ang;
    glm::vec3 point, forward;
    bool inside;
};

class GroundCone : public ::testing::TestWithParam<ConeCase> {};

TEST_P(GroundCone, HoldsPointsWithinReachAndBelowHalfTheOpening) {
    const ConeCase& c = GetParam();
    EXPECT_EQ(Helper::InConeXZ(c.distance, c.ang, c.point, c.forward), c.inside);
}

// Only x and z count: (3, 10, 4) lies 5 away on the ground whatever its height. The reach is
// inclusive, so 5 holds the point and 4.99 does not, but the angle must be strictly below the
// half, which is why an opening of 0 rejects a point straight ahead. A point directly above the
// origin has no direction on the ground and is held even with a reach of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundCone,
    ::testing::Values(ConeCase{5, 90, {3, 10, 4}, {0, 0, 1}, true},   // 36.87 degrees off, exactly at reach
                      ConeCase{5, 60, {3, 10, 4}, {0, 0, 1}, false},  // beyond the half angle of 30
                      ConeCase{4.99f, 90, {3, 0, 4}, {0, 0, 1}, false}, ConeCase{0, 1, {0, 7, 0}, {0, 0, 1}, true},
                      ConeCase{3, 10, {1, 0, 1}, {0, 0, 0}, true},  // no forward: anything within reach
                      ConeCase{3, 0, {0, 0, 1}, {0, 0, 1}, false},  // a shut cone holds nothing
                      ConeCase{9, 180, {0, 0, -1}, {0, 0, 1}, false}));

TEST(VectorHelpers, AnglesWavesAndTurns) {
    const glm::vec2 up = Helper::AngleVec(90, 2);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 2, 1e-6);
    // Positive degrees turn counterclockwise, taking the x axis to the y axis. The comparison is
    // near, not exact, because the float cosine of 90 degrees need not be exactly 0.
    const glm::vec2 turned = Helper::RotateVector({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    // The sine stands at its peak, 1 * 2 + 1 = 3, and the cosine below at its trough, -1 * 2 + 1 =
    // -1.
    EXPECT_FLOAT_EQ(Helper::WaveSin(0.5f, 1, 2, 1), 3);
    EXPECT_FLOAT_EQ(Helper::WaveCos(1, 1, 2, 1), -1);
    EXPECT_EQ(Helper::Ortho({1, 2}), glm::vec2(-2, 1));
    EXPECT_EQ(Helper::Cross({1, 0}, {0, 1}), 1);
    // The point is about 26.6 degrees off and 1.12 away, inside 45 degrees and 2. The spatial
    // point below is a full 90 degrees off.
    EXPECT_TRUE(Helper::InCone(2, 90, glm::vec2(1, 0.5f), glm::vec2(1, 0)));
    EXPECT_FALSE(Helper::InCone(2, 90, glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)));

    // The direction (0, 1) already stands at 90 degrees, and the extra 10 is added to it. The
    // Vector2z overload further down turns about y instead of z.
    testing::ExpectVecNear(EulerAngles(Helper::RotateTo(glm::vec2(0, 1), 10)), {0, 0, 100}, 1e-3f);
    testing::ExpectVecNear(EulerAngles(Helper::EulerZ(30)), {0, 0, 30}, 1e-3f);
    testing::ExpectVecNear(EulerAngles(Helper::RotateTo(Vector2z(0, 1), 0, 0.5f)), {0, 45, 0}, 1e-3f);
}

struct TurnCase {
    float ang, tar, delta, result;
};

class RotationToTarget : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotationToTarget, StepsTheShorterWayOrSnaps) {
    const TurnCase& c = GetParam();
    float ang = c.ang;
    Helper::RotToTar(ang, c.tar, c.delta);
    EXPECT_FLOAT_EQ(ang, c.result);
}

// Angles are compared within one turn. -10 counts as 350, and a step of 5 towards 10 gives 355. A
// target of -20 counts as 340, which is nearer going down, so 20 becomes 15. From 12 to 10 the gap
// of 2 is less than the step, so the angle lands on the target instead of passing on to 7.
INSTANTIATE_TEST_SUITE_P(Cases, RotationToTarget,
                         ::testing::Values(TurnCase{350, 10, 5, 355},  // 340 apart: the other way round
                                           TurnCase{10, 30, 5, 15}, TurnCase{30, 10, 5, 25}, TurnCase{12, 10, 5, 10},
                                           TurnCase{-10, 10, 5, 355}, TurnCase{20, -20, 5, 15}));

struct WrapCase {
    float in, to180, to360;
};

class AngleWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(AngleWrap, BringsAnglesIntoRange) {
    const WrapCase& c = GetParam();
    // Both helpers write to their argument, so each gets its own copy of the input.
    float a = c.in, b = c.in;
    FE::To180Deg(a);
    FE::To360Deg(b);
    EXPECT_FLOAT_EQ(a, c.to180);
    EXPECT_FLOAT_EQ(b, c.to360);
}

// The ends of the ranges matter here: -180 moves to 180, a value just above 180 is left as it is,
// and 720 becomes 360 and not 0 in the second range. -1e9 is 2777777 whole turns and a rest of
// -280, to which one more turn is added to give 80.
INSTANTIATE_TEST_SUITE_P(Cases, AngleWrap,
                         ::testing::Values(WrapCase{190, -170, 190}, WrapCase{180.005f, 180.005f, 180.005f},
                                           WrapCase{-180, 180, 180}, WrapCase{-30, -30, 330}, WrapCase{720, 0, 360},
                                           WrapCase{-1e9f, 80, 80}));  // whole turns are taken off first

TEST(VectorHelpers, WrappingEndsForAnglesThatNoTurnWouldChange) {
    // Taking 360 from either value gives the same float back, so a loop of single turns would not
    // end. That the calls return is part of the check.
    float inf = std::numeric_limits<float>::infinity(), huge = 3e38f;
    FE::To180Deg(inf);
    FE::To360Deg(huge);
    EXPECT_TRUE(std::isinf(inf));
    EXPECT_TRUE(huge >= 0 && huge <= 360);
}

TEST(VectorHelpers, NumbersComponentsAndLengths) {
    // Both parts are cut towards zero, so -2.75 splits into -2 and -0.75; rounding down would give
    // -3 and 0.25.
    EXPECT_FLOAT_EQ(FE::Fraction(-2.75f), -0.75f);
    EXPECT_EQ(FE::Whole(-2.75f), -2);
    EXPECT_EQ(FE::Fraction(3), 0);
    // 3e10 does not fit an int, and a plain cast would be undefined, so the result is held at the
    // largest int.
    EXPECT_EQ(FE::Whole(3e10f), std::numeric_limits<int>::max());
    // The bounds may come in either order, and the ends belong to the range.
    EXPECT_TRUE(FE::InBetween(2, 3, 1));
    EXPECT_TRUE(FE::InBetween(3, 1, 3));
    EXPECT_FALSE(FE::InBetween(4, 1, 3));
    float f = 0;
    FE::Lerp(f, 10, 2);
    EXPECT_EQ(f, 10) << "the step is clamped";
    // This overload ignores the old value of f, here 10, and overwrites it with the point halfway
    // from 2 to 4.
    FE::Lerp(f, 2, 4, 0.5f);
    EXPECT_EQ(f, 3);

    // A zero vector has no direction to stretch along, so it stays zero; dividing by its length
    // would give NaN.
    EXPECT_EQ(FE::SetLength(glm::vec2(0, 0), 3), glm::vec2(0, 0));
    EXPECT_EQ(FE::SetLength(glm::vec2(3, 4), 10), glm::vec2(6, 8));
    // The length grows from 5 by 5 to 10, which doubles each component.
    EXPECT_EQ(FE::IncLength(glm::vec3(0, 3, 4), 5), glm::vec3(0, 6, 8));
    EXPECT_EQ(FE::SetY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(FE::IncY(glm::vec3(1, 2, 3), 1), glm::vec3(1, 3, 3));
    EXPECT_EQ(FE::MultZ(glm::vec3(1, 2, 3), 2), glm::vec3(1, 2, 6));
    EXPECT_EQ(FE::SetZ(glm::vec2(1, 2), 3), glm::vec3(1, 2, 3));
    EXPECT_EQ(FE::ToXZ(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
    // The type of the second argument chooses the axes: Vector2z replaces x and z, glm::vec2
    // replaces x and y.
    EXPECT_EQ(FE::Set(glm::vec3(1, 2, 3), Vector2z(7, 8)), glm::vec3(7, 2, 8));
    EXPECT_EQ(FE::Set(glm::vec3(1, 2, 3), glm::vec2(7, 8)), glm::vec3(7, 8, 3));
}

TEST(VectorHelpers, ColoursAndHex) {
    EXPECT_EQ(FE::ToHex(Color(1, 0, 0, 1)), "FF0000FF");
    // 0.5 * 255 = 127.5 is cut to 127, or 7F, not rounded to 80. In the next case 2 * 255 = 510 is
    // 0x1FE, which keeps FE, and -127 keeps 81.
    EXPECT_EQ(FE::ToHex(Color(0.5f, 0.5f, 0.5f, 1)), "7F7F7FFF");
    EXPECT_EQ(FE::ToHex(Color(2, -0.5f, 0, 0)), "FE810000") << "cut to the low 8 bits";
    EXPECT_EQ(FE::ByteToHexString(0x0A), "0A");
    EXPECT_EQ(FE::SetAlpha(Color::kRed, 0.25f), Color(1, 0, 0, 0.25f));
    // Each colour channel becomes 1 minus itself, while alpha is kept.
    EXPECT_EQ(FE::Reverse(Color(0.25f, 1, 0, 0.5f)), Color(0.75f, 0, 1, 0.5f));
}

TEST(VectorHelpers, GroundPlaneVector) {
    const Vector2z v(glm::vec3(1, 2, 3));
    EXPECT_EQ(v, Vector2z(1, 3));
    // The height is lost on the way in, so the y of 2 comes back as 0.
    EXPECT_EQ(static_cast<glm::vec3>(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(Vector2z(glm::vec2(4, 5)), Vector2z(4, 5));
    EXPECT_EQ(Vector2z(1.5f, -2).ToString(), "(1.5, -2.0)");
    EXPECT_EQ(Vector2z(1.25f, 2).ToString(".2f"), "(1.25, 2.00)");
    EXPECT_EQ(Vector2z(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2z(3, 4).normalized(), Vector2z(0.6f, 0.8f));
    EXPECT_EQ(Vector2z::Cross(Vector2z::right(), Vector2z::up()), 1);
    EXPECT_EQ(Vector2z::Lerp({0, 0}, {2, 4}, 1.5f), Vector2z(3, 6)) << "not clamped";
    EXPECT_EQ(-Vector2z(1, -1) * 2, Vector2z(-2, 2));
    EXPECT_EQ(FE::ToVector2(Vector2z(1, 2)), glm::vec2(1, 2));
}

struct LayerCase {
    int mask, layer;
    bool included;
};

class LayerMask : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMask, IncludesTestsTheLayersBit) {
    const LayerCase& c = GetParam();
    EXPECT_EQ(LayerExtensions::Includes(c.mask, c.layer), c.included);
}

// Layer numbers wrap at 32, so 35 tests bit 3 and -1 tests bit 31. A mask with bit 31 set is
// negative as an int, so a test for a result greater than 0 would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMask,
                         ::testing::Values(LayerCase{1 << 3, 3, true}, LayerCase{1 << 3, 35, true},
                                           LayerCase{1 << 3, 4, false}, LayerCase{0, 0, false},
                                           LayerCase{static_cast<int>(1u << 31), 31, true},  // the sign bit
                                           LayerCase{-1, 31, true}, LayerCase{static_cast<int>(1u << 31), -1, true}));

TEST(VectorHelpers, LayerMasksChangeByBits) {
    int mask = 0b0101;
    LayerExtensions::Activate(mask, 0b0010);
    EXPECT_EQ(mask, 0b0111);
    LayerExtensions::Deactivate(mask, 0b0100);
    EXPECT_EQ(mask, 0b0011);
    // Toggling flips both given bits: 0011 with 0110 gives 0101, so one goes out and one comes on.
    LayerExtensions::Toggle(mask, 0b0110);
    EXPECT_EQ(mask, 0b0101);
}

TEST(VectorHelpers, DictionaryTextKeepsItsOpenEnd) {
    EXPECT_EQ(Helper::DictionaryToString(std::map<std::string, int>{}), "{");
    EXPECT_EQ(Helper::DictionaryToString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{a : 1, b : 2, ");
}

/// Fields of a base and of the class itself, for copies.
class BaseMover : public Component {
public:
    static void Describe(Type<BaseMover>& type) { type.Field("speed", &BaseMover::speed); }
    float speed = 1;
};
class Mover : public BaseMover {
public:
    // Mover's own table holds just the label; speed belongs to the base's table and is reached
    // through the Base link. The copy test below depends on this split.
    static void Describe(Type<Mover>& type) {
        type.Base<BaseMover>();
        type.Field("label", &Mover::label);
    }
    std::string label;
};
class Runner : public Mover {
public:
    // Adds no field, but puts BaseMover two links away, so that the inheritance test has a chain
    // to follow.
    static void Describe(Type<Runner>& type) { type.Base<Mover>(); }
};

class SceneHelpers : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Types::Register<BaseMover>("BaseMover");
        Types::Register<Mover>("Mover");
        Types::Register<Runner>("Runner");
    }
};

TEST_F(SceneHelpers, LayerMasksChangeByLayerName) {
    Layers::SetName(5, "Glass");
    Layers::SetName(31, "Roof");
    int mask = 0;
    LayerExtensions::Activate(mask, "Glass");
    LayerExtensions::Toggle(mask, "Roof");
    // Layer 31 sets the sign bit, so the mask is compared as unsigned.
    EXPECT_EQ(static_cast<unsigned>(mask), (1u << 5) | (1u << 31));
    EXPECT_TRUE(LayerExtensions::Includes(mask, "Roof"));
    LayerExtensions::Deactivate(mask, "Glass");
    LayerExtensions::Toggle(mask, "Roof");
    EXPECT_EQ(mask, 0);
    EXPECT_FALSE(LayerExtensions::Includes(mask, "Glass"));
    EXPECT_THROW(LayerExtensions::Activate(mask, "Nowhere"), std::invalid_argument);
}

TEST_F(SceneHelpers, AOneShotSoundHangsUnderTheCameraUntilItsClipHasPlayed) {
    AudioClip clip;
    clip.duration = 0.5f;
    Voice voice;
    voice.continuous = true;
    clip.voices = {voice};
    clip.Build();
    EXPECT_THROW(Helper::PlaySound(clip, 0.3f), std::logic_error) << "no MainCamera yet";

    SceneObject& camera = Make("MainCamera");
    camera.transform().SetPosition({1, 2, 3});
    // The Ref tests false once its object is destroyed, which a plain reference could not show.
    Ref<SceneObject> sound(Helper::PlaySound(clip, 0.3f));
    EXPECT_EQ(sound->name(), "snd");
    EXPECT_EQ(sound->transform().parent(), &camera.transform());
    testing::ExpectVecNear(sound->transform().position(), {1, 2, 3});
    const AudioSource& source = *sound->Get<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    // The clip lasts 0.5 s and the object 0.6 s, so it is looked at on both sides of that moment,
    // at 0.55 and 0.65.
    StepSeconds(0.55f);
    EXPECT_TRUE(sound) << "it outlives its clip by a tenth of a second";
    StepSeconds(0.1f);
    EXPECT_FALSE(sound);

    Ref<SceneObject> stopped(Helper::PlaySound(clip, 1));
    // The object is still there right after the call; it is the source that no longer plays.
    Helper::StopSound(*stopped);
    EXPECT_FALSE(stopped->Get<AudioSource>()->isPlaying());
}

TEST_F(SceneHelpers, PathsDeepSearchAndWalksOverChildren) {
    SceneObject& root = Make("Root");
    SceneObject& child = SceneObject::Create("Child", root.transform());
    SceneObject& leaf = SceneObject::Create("Leaf", child.transform());
    SceneObject& second = SceneObject::Create("Second", root.transform());
    EXPECT_EQ(FE::GetPath(leaf.transform()), "/Root/Child/Leaf");
    // The search starts with the given transform itself, and a name must match in full.
    EXPECT_EQ(FE::FindDeep(root.transform(), "Root"), &root.transform());
    EXPECT_EQ(FE::FindDeep(root.transform(), "Leaf"), &leaf.transform());
    EXPECT_EQ(FE::FindDeep(root.transform(), "Lea"), nullptr);

    std::vector<std::string> order;
    Helper::RunActionToAllChildren(root.transform(), [&](Transform& t) { order.push_back(t.object().name()); });
    // A parent comes before its children, and a whole branch before the next sibling. The starting
    // transform is not visited, nor is it in the walk over parents below.
    EXPECT_EQ(order, (std::vector<std::string>{"Child", "Leaf", "Second"}));
    order.clear();
    Helper::RunActionToChildren(root.transform(), [&](Transform& t) { order.push_back(t.object().name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"Child", "Second"}));
    order.clear();
    Helper::RunActionToAllParents(leaf.transform(), [&](Transform& t) { order.push_back(t.object().name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"Child", "Root"}));
    order.clear();
    Helper::DoFunctionForAllChilds(
        child.transform(), 2, [&](Transform& t, int n) { order.push_back(t.object().name() + std::to_string(n)); });
    EXPECT_EQ(order, (std::vector<std::string>{"Leaf2"}));

    // Root is the grandparent of Leaf, so this holds for more than the immediate parent, and for
    // the transform itself.
    EXPECT_TRUE(Helper::isDirectParent(root.transform(), leaf.transform()));
    EXPECT_TRUE(Helper::isDirectParent(leaf.transform(), leaf.transform()));
    EXPECT_FALSE(Helper::isDirectParent(second.transform(), leaf.transform()));

    std::string parentPath;
    // The last part of the path is cut off, the rest is written to parentPath, and the object
    // found there is returned.
    EXPECT_EQ(Helper::GetParent("Root/Child/Leaf", parentPath), &child.transform());
    EXPECT_EQ(parentPath, "Root/Child");
}

TEST_F(SceneHelpers, UpdateLineStretchesBetweenItsEnds) {
    Transform& line = Make("Line").transform();
    // The line is placed at the midpoint of its ends, scaled along x to their distance of 4, and
    // turned 90 degrees because they lie one above the other.
    Helper::UpdateLine(line, {0, 0}, {0, 4}, 0.5f, true);
    testing::ExpectVecNear(line.position(), {0, 2, 0});
    testing::ExpectVecNear(line.localScale(), {4, 0.5f, 1});
    testing::ExpectVecNear(EulerAngles(line.rotation()), {0, 0, 90}, 1e-3f);
}

TEST_F(SceneHelpers, InheritanceAndCopiesFollowTheFieldTable) {
    const TypeInfo& runner = *Types::Of<Runner>();
    // A class counts as inheriting from itself.
    EXPECT_TRUE(Helper::isThereInheritance(runner, "Runner"));
    EXPECT_TRUE(Helper::isThereInheritance(runner, "BaseMover"));
    EXPECT_FALSE(Helper::isThereInheritance(runner, "Transform"));

    SceneObject& object = Make("Movers");
    Mover& from = object.Add<Mover>();
    from.label = "fast";
    from.speed = 9;
    Mover& to = object.Add<Mover>();
    // Success returns the address of the target, and a target of another class gives null, even
    // one derived from the source's class as Runner is.
    EXPECT_EQ(ComponentsExtensions::GetCopyOf(to, from), &to);
    EXPECT_EQ(to.label, "fast");
    EXPECT_EQ(to.speed, 1) << "an inherited field is not copied";
    EXPECT_EQ(ComponentsExtensions::GetCopyOf(object.Add<Runner>(), from), nullptr) << "not the same class";

    auto* added = dynamic_cast<Mover*>(ComponentsExtensions::AddComponent(Make("Other"), from));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label, "fast");
}

TEST(VectorHelpers, SceneReferenceIsItsPath) {
    SceneReference reference;
    reference.SetScenePath("levels/lobby");
    const std::string& path = reference;
    EXPECT_EQ(path, "levels/lobby");
    EXPECT_EQ(reference.ScenePath(), "levels/lobby");
}

}  // namespace
}  // namespace tf
