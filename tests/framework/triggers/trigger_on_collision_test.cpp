/*
 * Checks that a contact filter finds out which kind of physics its object uses, lets the right
 * contacts through and reports them with their vector. The fixture loads three shared contact
 * triggers and subscribes a recorder, which writes one text line per raise and keeps the latest
 * vector. Tests attach filters to boxes, bodies or flat colliders, run frames and read the
 * recorder. Every filter set up by the helper raises the same three triggers, so a line names the
 * object that was met and not the filter that met it.
 */
#include "framework/triggers/trigger_on_collision.h"

#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "framework/triggers/trigger.h"
#include "support/expect.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

/// Marks the objects a filter looks for.
class Marker : public Component {};

/// Keeps what the three contact triggers carried.
class Recorder : public Component {
public:
    void Enter() { Keep("enter", *enter); }
    void Stay() { Keep("stay", *stay); }
    void Exit() { Keep("exit", *exit); }
    // Counts lines by their first word. None of enter, stay and exit is the beginning of another,
    // so a prefix test is enough.
    int Count(const std::string& kind) const {
        int count = 0;
        for (const std::string& line : lines) count += line.starts_with(kind) ? 1 : 0;
        return count;
    }
    CollisionTrigger* enter = nullptr;
    CollisionTrigger* stay = nullptr;
    CollisionTrigger* exit = nullptr;
    std::vector<std::string> lines;
    // Overwritten by every raise of whichever kind, so a test must read it before a later contact
    // event replaces it.
    glm::vec3 lastNormal{0};

private:
    void Keep(const char* kind, const CollisionTrigger& trigger) {
        // The trigger is read during the call and the name is copied as text, so a line stays
        // readable after the object has moved or gone. A contact without a target is kept as none.
        lines.push_back(fmt::format("{} {}", kind, trigger.Target() ? trigger.Target()->name() : "none"));
        lastNormal = trigger.Normal();
    }
};

class TriggerOnCollisionTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The filter names its component class by text, so the class must be registered under that
        // name to be found.
        Types::Register<Marker>("Marker");
        recorder = &Make("Recorder").Add<Recorder>();
        recorder->enter = &Load("enter");
        recorder->stay = &Load("stay");
        recorder->exit = &Load("exit");
        recorder->enter->AddCallback(*recorder, &Recorder::Enter);
        recorder->stay->AddCallback(*recorder, &Recorder::Stay);
        recorder->exit->AddCallback(*recorder, &Recorder::Exit);
    }
    CollisionTrigger& Load(const std::string& name) {
        // The file has to be written before the load that reads it.
        WriteContent(fmt::format("triggers/{}.yaml", name), "type: CollisionTrigger");
        return Assets::Load<CollisionTrigger>("triggers/" + name);
    }
    /// A contact filter on `object`, raising the three triggers.
    TriggerOnCollision& Watch(SceneObject& object) {
        TriggerOnCollision& watch = object.Add<TriggerOnCollision>();
        watch.onEnter = *recorder->enter;
        watch.onStay = *recorder->stay;
        watch.onExit = *recorder->exit;
        return watch;
    }
    // The flag chooses between an overlap zone, when true, and a solid box.
    SceneObject& Box(const std::string& name, glm::vec3 position, bool trigger) {
        SceneObject& object = Make(name);
        object.transform().SetPosition(position);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetIsTrigger(trigger);
        return object;
    }
    SceneObject& Body(const std::string& name, glm::vec3 position) {
        SceneObject& object = Make(name);
        object.transform().SetPosition(position);
        // Gravity is off so that a body stays where a test puts it. The test of a solid contact
        // turns it on again.
        object.Add<Rigidbody>().SetUseGravity(false);
        object.Add<SphereCollider>().SetRadius(0.25f);
        return object;
    }
    Recorder* recorder = nullptr;
};

TEST_F(TriggerOnCollisionTest, AnOverlapRaisesEnterStayAndExitWithTheOffsetToTheOther) {
    TriggerOnCollision& zone = Watch(Box("Zone", {0, 0, 0}, true));
    SceneObject& crate = Body("Crate", {0.25f, 0, 0});
    Step(3);
    EXPECT_EQ(zone.physicsType, TriggerOnCollision::PhysicsType::Trigger3D);
    ASSERT_GE(recorder->lines.size(), 2u);
    EXPECT_EQ(recorder->lines[0], "enter Crate");
    EXPECT_GE(recorder->Count("stay"), 1);
    // The vector runs from the zone at the origin to the crate, which is the crate's own position
    // here. It is checked before the move, as the exit replaces it.
    testing::ExpectVecNear(recorder->lastNormal, {0.25f, 0, 0});
    crate.transform().SetPosition({5, 0, 0});
    Step(2);
    EXPECT_EQ(recorder->lines.back(), "exit Crate");
}

TEST_F(TriggerOnCollisionTest, TheFilterWantsALayerTheExactNameAndTheComponentClass) {
    // This object has no collider, so the filter is asked directly and adds no lines to the
    // recorder.
    TriggerOnCollision& zone = Watch(Make("Zone"));
    zone.collisionLayer = LayerMask(1 << 3);
    zone.lookForName = "Crate";
    zone.lookForComponent = "Marker";
    // Builds a candidate for the filter. Each rejected one below differs from the accepted one in
    // a single property, so a failure points to one condition.
    auto other = [&](const std::string& name, int layer, bool marked) -> SceneObject& {
        SceneObject& made = Make(name);
        made.SetLayer(layer);
        if (marked) made.Add<Marker>();
        return made;
    };
    EXPECT_TRUE(zone.Passes(other("Crate", 3, true)));
    EXPECT_FALSE(zone.Passes(other("Crate", 4, true))) << "layer";
    EXPECT_FALSE(zone.Passes(other("crate", 3, true))) << "the name differs in letter case";
    EXPECT_FALSE(zone.Passes(other("Crate", 3, false))) << "component";
    // A class name that is not known rejects the object instead of dropping the condition.
    zone.lookForComponent = "NoSuchClass";
    EXPECT_FALSE(zone.Passes(other("Crate", 3, true)));

    TriggerOnCollision& open = Watch(Box("Open", {0, 0, 0}, true));
    EXPECT_TRUE(open.Passes(other("Anything", 31, false))) << "by default every contact passes";
    SceneObject& crate = Body("crate", {0, 0, 0.2f});
    crate.SetLayer(3);
    crate.Add<Marker>();
    // Two frames are enough for the enter, and the exact comparison below also requires that no
    // stay has been raised yet.
    Step(2);
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"enter crate"});
}

TEST_F(TriggerOnCollisionTest, ASolidContactCarriesItsImpulse) {
    Box("Floor", {0, -0.5f, 0}, false).Get<BoxCollider>()->SetSize({10, 1, 10});
    // The ball's lowest point starts at 1 - 0.25 = 0.75 above the floor's top at 0, so it has to
    // fall before there is any contact.
    SceneObject& ball = Body("Ball", {0, 1, 0});
    ball.Get<Rigidbody>()->SetUseGravity(true);
    TriggerOnCollision& watch = Watch(ball);
    StepSeconds(1);
    EXPECT_EQ(watch.physicsType, TriggerOnCollision::PhysicsType::Collision3D);
    ASSERT_GE(recorder->lines.size(), 2u);
    EXPECT_EQ(recorder->lines[0], "enter Floor");
    EXPECT_GE(recorder->Count("stay"), 1);
    EXPECT_GT(recorder->lastNormal.y, 0) << "the floor pushes the ball up";
}

TEST_F(TriggerOnCollisionTest, FlatContactsAndOverlapsAlsoReportWhileTheyLast) {
    SceneObject& ground = Make("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider2D>().SetSize({20, 1});
    SceneObject& crate = Make("Crate");
    crate.transform().SetPosition({0, 1, 0});
    crate.Add<Rigidbody2D>();
    crate.Add<BoxCollider2D>().SetSize({0.5f, 0.5f});
    TriggerOnCollision& watch = Watch(crate);
    // The crate's underside starts 0.75 above the ground. The time covers the fall and leaves many
    // frames at rest, which the count of stays needs.
    StepSeconds(1.5f);
    EXPECT_EQ(watch.physicsType, TriggerOnCollision::PhysicsType::Collision2D);
    ASSERT_GE(recorder->lines.size(), 2u);
    EXPECT_EQ(recorder->lines[0], "enter Ground");
    EXPECT_GE(recorder->Count("stay"), 10) << "a resting flat contact goes on being reported";
    EXPECT_GT(recorder->lastNormal.y, 0) << "the point's normal times its impulse";
    EXPECT_EQ(recorder->lastNormal.z, 0);

    // The crate's own filter is silenced, since it shares the triggers with the zone's and its
    // lines would mix with those checked next.
    watch.SetEnabled(false);
    recorder->lines.clear();
    SceneObject& zone = Make("Zone");
    CircleCollider2D& circle = zone.Add<CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(0.3f);
    TriggerOnCollision& flat = Watch(zone);
    // The crate rests with its centre near 0.25 and its top near 0.5. A circle of radius 0.3 at
    // 0.6 reaches down to 0.3, so it overlaps the crate but stays clear of the ground. It is moved
    // there before any frame runs, so it meets nothing at the origin.
    zone.transform().SetPosition({0, 0.6f, 0});
    Step(6);
    EXPECT_EQ(recorder->lines[0], "enter Crate");
    EXPECT_EQ(flat.physicsType, TriggerOnCollision::PhysicsType::Trigger2D);
    EXPECT_GE(recorder->Count("stay"), 2);
    zone.transform().SetPosition({5, 0.6f, 0});
    Step(4);
    EXPECT_EQ(recorder->Count("exit"), 1);
    SCOPED_TRACE("from the zone to the crate");
    // The crate at about (0, 0.25) minus the zone at (5, 0.6) gives (-5, -0.35). The wider
    // tolerance allows for the height at which the crate comes to rest.
    testing::ExpectVecNear(recorder->lastNormal, {-5, -0.35f, 0}, 0.05f);
}

TEST_F(TriggerOnCollisionTest, WithoutAColliderItSaysNone) {
    SceneObject& bare = Make("Bare");
    TriggerOnCollision& watch = Watch(bare);
    // The kind is read after a frame has run, and a missing collider is an accepted state that
    // raises no error.
    Step();
    EXPECT_EQ(watch.physicsType, TriggerOnCollision::PhysicsType::None);
}

}  // namespace
}  // namespace tf
