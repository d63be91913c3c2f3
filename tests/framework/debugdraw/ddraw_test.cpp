/*
 * Queues debug shapes and ray casts through the static DDraw calls, runs frames with Step, and
 * checks the lines that reach the engine. A shape passes from a slot of the queue in ddraw to
 * DebugLines when the queue draws, and the probe copies those lines late in the same frame. A test
 * therefore has to queue first, step next and read probe->lines last; before the step the probe
 * still holds the previous frame. Tests of ageing and reuse look at ddraw->objects() directly,
 * where a free slot holds no value.
 */
#include "framework/debugdraw/ddraw.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene_object.h"
#include "framework/debugdraw/ddraw_probe.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tf {
namespace {

using testing::ExpectColorNear;
using testing::ExpectVecNear;

constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so lifetimes count off exactly

class DDrawTest : public testing::DDrawFixture {};

TEST_F(DDrawTest, LifetimesCountOffGameTimeFromThePassThatFirstSeesTheShape) {
    struct Case {
        std::optional<float> existTime;  // none: this frame only
        int passes;
    };
    // A shape is drawn while its time left is not below zero. The last case starts with 2 * kStep
    // = 0.125 and is drawn with 0.125, 0.0625 and 0 left, so three passes; a lifetime of 0 still
    // gets one pass and -0.01 gets none.
    for (const Case& c : {Case{{}, 1}, Case{0.0f, 1}, Case{-0.01f, 0}, Case{2 * kStep, 3}}) {
        SCOPED_TRACE(c.existTime.value_or(-1));
        DDraw::DrawLine(glm::vec3(0), glm::vec3(1), {{}, c.existTime});
        int drawn = 0;
        // Five steps are more than the longest case needs, so a shape that outstays its lifetime
        // is counted, and the queue is empty again before the next case.
        for (int i = 0; i < 5; ++i) {
            Step(1, kStep);
            drawn += probe->lines.empty() ? 0 : 1;
        }
        EXPECT_EQ(drawn, c.passes);
        EXPECT_EQ(ddraw->objects().size(), 10u) << "slots are emptied in place and reused";
    }

    // While time stands still nothing ages: a default-lifetime shape stays until time runs again.
    Time::SetTimeScale(0);
    // One frame runs at scale zero before the point is queued, so that time already stands still
    // when the shape is made.
    Step(1, kStep);
    DDraw::DrawPoint(glm::vec3(0));
    Step(3, kStep);
    // A point is 15 lines: three for its cross and twelve for the edges of its octahedron.
    EXPECT_EQ(probe->lines.size(), 15u);
    Time::SetTimeScale(1);
    Step(1, kStep);
    EXPECT_EQ(probe->lines.size(), 15u) << "the pass that sees time run again still draws it";
    Step(1, kStep);
    EXPECT_TRUE(probe->lines.empty());
}

TEST_F(DDrawTest, WhileTimeStandsStillTheQueueStaysBounded) {
    Time::SetTimeScale(0);
    for (int frame = 0; frame < 3; ++frame) {
        // Three frames queue three times kMaxQueued lines while nothing ages, so without a cap the
        // queue would grow on every stopped frame.
        for (std::size_t i = 0; i < DDraw::kMaxQueued; ++i) DDraw::DrawLine(glm::vec3(0), glm::vec3(1, 0, 0));
        Step(1, kStep);
    }
    const auto queued = std::count_if(ddraw->objects().begin(), ddraw->objects().end(),
                                      [](const auto& slot) { return slot.has_value(); });
    EXPECT_EQ(static_cast<std::size_t>(queued), DDraw::kMaxQueued);
    // Slots are added ten at a time, so the vector may be slightly longer than the cap although
    // the filled slots are not.
    EXPECT_LE(ddraw->objects().size(), DDraw::kMaxQueued + 10);
    Time::SetTimeScale(1);
    // The first frame with time running still draws the shapes, and the second drops them.
    Step(2, kStep);
    EXPECT_TRUE(std::none_of(ddraw->objects().begin(), ddraw->objects().end(), [](const auto& slot) {
        return slot.has_value();
    })) << "they all go once time runs again";
}

TEST_F(DDrawTest, EachShapeIsDrawnAsItsLinesInTheShapesColour) {
    DDraw::DrawLine(glm::vec3(0), glm::vec3(1, 0, 0));
    // Shapes here have the default lifetime of one pass, so each Step drops the previous shape and
    // the line counts belong to the newest one alone.
    Step();
    ASSERT_EQ(probe->lines.size(), 1u);
    ExpectColorNear(probe->lines[0].color, DDraw::defaultColorLine);

    DDraw::DrawPoint(glm::vec3(1, 2, 3), {Color::kGreen, {}});
    Step();
    ASSERT_EQ(probe->lines.size(), 15u);
    // The arms reach 0.2 to either side of the centre (1, 2, 3): x runs from 0.8 to 1.2, and the
    // octahedron's top is at y = 2.2.
    ExpectVecNear(probe->lines[0].start, {0.8f, 2, 3});
    ExpectVecNear(probe->lines[0].end, {1.2f, 2, 3});
    ExpectVecNear(probe->lines[3].start, {1, 2.2f, 3});  // the octahedron starts at its top
    ExpectVecNear(probe->lines[3].end, {0.8f, 2, 3});
    ExpectColorNear(probe->lines[14].color, Color::kGreen);

    // An arrow shorter than its head: the head's base sits 1 behind the tip, past the start.
    DDraw::DrawArrow(glm::vec3(0), glm::vec3(0, 0, 0.5f));
    Step();
    ASSERT_EQ(probe->lines.size(), 9u);
    ExpectColorNear(probe->lines[0].color, DDraw::defaultColorArrow);
    glm::vec3 centre(0);
    for (int i = 1; i <= 4; ++i) {
        ExpectVecNear(probe->lines[i].start, {0, 0, 0.5f});
        centre += probe->lines[i].end / 4.0f;
    }
    ExpectVecNear(centre, {0, 0, -0.5f});
    ExpectVecNear(probe->lines[1].end, {0, 0.3f, -0.5f});  // base + up x 0.3
    ExpectVecNear(probe->lines[5].start, {0, 0, -0.3f});   // the notch, 0.8 behind the tip

    // A direction is always 2 long, whatever the vector's length.
    DDraw::DrawDirection(glm::vec3(0, 0, 7), glm::vec3(1, 0, 0));
    Step();
    ASSERT_EQ(probe->lines.size(), 9u);
    // The direction is the first argument and the position the second: (0, 0, 7) is cut to (0, 0,
    // 2) and added to (1, 0, 0).
    ExpectVecNear(probe->lines[0].end, {1, 0, 2});
    ExpectColorNear(probe->lines[0].color, DDraw::defaultColorDirection);
}

TEST_F(DDrawTest, AnchoredShapesFollowTheirAnchorUntilItIsDestroyed) {
    SceneObject& anchor = Make("Anchor");
    anchor.transform().SetPosition({5, 0, 0});
    anchor.transform().SetRotation(AngleAxis(90, {0, 1, 0}));
    anchor.transform().SetLocalScale(glm::vec3(3));

    // The turn carries +z to +x, so the local offset (0, 0, 1) is scaled to 3, turned to (3, 0, 0)
    // and moved to x = 8. With a lifetime of 10 the shapes do not age out within these few frames,
    // so it is the anchor's end that clears them.
    DDraw::DrawPoint(&anchor.transform(), glm::vec3(0, 0, 1), {{}, 10.0f});
    DDraw::DrawDirection(glm::vec3(0, 0, 1), &anchor.transform(), {{}, 10.0f});
    // The line starts at the anchor, but its end is a world position that the anchor neither
    // moves, turns nor scales.
    DDraw::DrawLine(&anchor.transform(), glm::vec3(0, 9, 0), {{}, 10.0f});
    Step();
    ASSERT_EQ(probe->lines.size(), 15u + 9u + 1u);
    // Shapes are drawn from the last slot to the first: the line, the direction, then the point.
    ExpectVecNear(probe->lines[0].start, {5, 0, 0});
    ExpectVecNear(probe->lines[0].end, {0, 9, 0});
    ExpectVecNear(probe->lines[1].start, {5, 0, 0});
    ExpectVecNear(probe->lines[1].end, {7, 0, 0});  // turned by the anchor but not scaled
    // The point's centre is the anchor's local (0, 0, 1), scaled and turned; its cross keeps the
    // world axes and its size.
    ExpectVecNear(probe->lines[10].start, {7.8f, 0, 0});
    ExpectVecNear(probe->lines[10].end, {8.2f, 0, 0});

    // The identity rotation (w comes first) points the direction along +z again. Its end moves to
    // (5, 0, 2) without a new draw call, because positions are worked out from the anchor on each
    // pass.
    anchor.transform().SetRotation(glm::quat(1, 0, 0, 0));
    Step();
    ExpectVecNear(probe->lines[1].end, {5, 0, 2});

    SceneObject::Destroy(anchor);
    Step();  // gone at the end of this frame
    Step();
    EXPECT_TRUE(probe->lines.empty());
    // Shapes whose anchor is gone must give up their slots, not merely be skipped when drawing.
    for (const auto& slot : ddraw->objects()) EXPECT_FALSE(slot.has_value());

    // No anchor, or one already on its way out: the offset is a world position.
    SceneObject& leaving = Make("Leaving");
    leaving.transform().SetPosition({4, 4, 4});
    SceneObject::Destroy(leaving);
    DDraw::DrawLine(&leaving.transform(), glm::vec3(1, 0, 0));
    DDraw::DrawLine(static_cast<Transform*>(nullptr), glm::vec3(0, 0, 1));
    Step();
    ASSERT_EQ(probe->lines.size(), 2u);
    // Both lines start at the world origin, not at (4, 4, 4): an anchor stops counting as soon as
    // Destroy is called on it, even though the object itself goes later.
    ExpectVecNear(probe->lines[0].start, glm::vec3(0));
    ExpectVecNear(probe->lines[1].start, glm::vec3(0));
}

TEST_F(DDrawTest, TheNumberRecorderKeepsOneEntryPerComponent) {
    SceneObject& watched = Make("Watched");
    Component& mono = watched.transform();
    EXPECT_EQ(ddraw->GetNumberCurveID(&mono), -1);
    DDraw::ControlNumber(mono, 5, 0, false);
    DDraw::ControlNumber(mono, 6, 0, false);
    DDraw::ControlNumber(mono, 1, 2, false);
    // Three recorded numbers for the same component share entry 0; -1 above meant that it had no
    // entry yet.
    ASSERT_EQ(ddraw->GetNumberCurveID(&mono), 0);
    const auto& curves = ddraw->curves()[0].curves;
    // The third argument picks the curve within the entry. Using index 2 also brings curve 1 into
    // being, so there are three curves although two were written.
    ASSERT_EQ(curves.size(), 3u);
    // A curve begins with a key of its own, and each number is added 0.01 after the last key: 5
    // lands at 0.01 and 6 at 0.02.
    ASSERT_EQ(curves[0].keys().size(), 3u);
    EXPECT_FLOAT_EQ(curves[0].keys()[1].time, 0.01f);
    EXPECT_FLOAT_EQ(curves[0].keys()[1].value, 5);
    EXPECT_FLOAT_EQ(curves[0].keys()[2].time, 0.02f);
    EXPECT_FLOAT_EQ(curves[2].Evaluate(0.01f), 1);
}

// Adds one wall on the +z axis, so a cast from the origin along +z hits at distance 3 and one
// along -z misses. The wall is kept as a member so that a test can change its layer.
class DDrawRaycastTest : public testing::DDrawFixture {
protected:
    void SetUp() override {
        DDrawFixture::SetUp();
        wall = &Make("Wall");
        wall->transform().SetPosition({0, 0, 3.5f});
        wall->Add<BoxCollider>();  // its near face is 3 from the origin
    }
    static float Length(const DebugLines::Line& line) { return glm::length(line.end - line.start); }
    SceneObject* wall = nullptr;
};

TEST_F(DDrawRaycastTest, AHitDrawsTheRayToItAndAFaintRestAndReturnsTheEnginesRecord) {
    RaycastHit hit, engine;
    ASSERT_TRUE(DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), {0, 0, 1}, engine, 10, kAllLayers));
    EXPECT_EQ(hit.collider, engine.collider);
    EXPECT_FLOAT_EQ(hit.distance, 3);
    ExpectVecNear(hit.point, engine.point);
    Step();
    ASSERT_EQ(probe->lines.size(), 2u);
    // The two parts together cover the full range of 10: 3 up to the wall and 7 beyond it. The
    // loop tells them apart by colour and so does not depend on their order.
    EXPECT_NEAR(Length(probe->lines[0]) + Length(probe->lines[1]), 10, 1e-4f);
    for (const DebugLines::Line& line : probe->lines) {
        if (line.color == DDraw::defaultColorRaycast) {
            EXPECT_NEAR(Length(line), 3, 1e-4f);
        } else {
            ExpectColorNear(line.color, DDraw::defaultColorRaycastAfterHit);
            EXPECT_NEAR(Length(line), 7, 1e-4f);
        }
    }

    EXPECT_FALSE(DDraw::Raycast(glm::vec3(0), {0, 0, -1}, 10, kAllLayers));
    Step();
    // A miss is a single line over the whole range, in a colour of its own.
    ASSERT_EQ(probe->lines.size(), 1u);
    ExpectColorNear(probe->lines[0].color, DDraw::defaultColorRaycastMiss);
    ExpectVecNear(probe->lines[0].end, {0, 0, -10});
}

TEST_F(DDrawRaycastTest, GivenColoursSetTheMissAndAfterHitColours) {
    const Color blue(0.2f, 0.4f, 1, 1);
    const Color green(0, 1, 0, 0.5f);
    struct Case {
        DDraw::RayOptions options;
        glm::vec3 direction;
        Color expected;  // of the miss line, or of the part beyond the hit
    };
    // With one colour given, the other is its complement: (0.2, 0.4, 1) becomes (0.8, 0.6, 0),
    // with alpha 1 for a miss and 0.05 beyond a hit. A second colour replaces the complement in
    // both places and keeps its own alpha.
    for (const Case& c :
         {Case{{blue}, {0, 0, -1}, Color(0.8f, 0.6f, 0, 1)}, Case{{blue}, {0, 0, 1}, Color(0.8f, 0.6f, 0, 0.05f)},
          Case{{blue, green}, {0, 0, -1}, green}, Case{{blue, green}, {0, 0, 1}, green}}) {
        RaycastHit hit;
        const bool struck = DDraw::Raycast(glm::vec3(0), c.direction, hit, 10, kAllLayers, c.options);
        Step();
        // Drawn from the last queued: the part beyond the hit comes before the part up to it.
        ASSERT_EQ(probe->lines.size(), struck ? 2u : 1u);
        ExpectColorNear(probe->lines.front().color, c.expected);
        if (struck) ExpectColorNear(probe->lines.back().color, blue);
    }
}

TEST_F(DDrawRaycastTest, OnlyThePFamiliesMarkTheirHits) {
    RaycastHit hit;
    DDraw::RaycastP(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers);
    Step();
    // Two lines for the ray and 15 for the point that marks the single hit.
    EXPECT_EQ(probe->lines.size(), 2u + 15u);
    ExpectColorNear(probe->lines.front().color, DDraw::defaultColorPoint);  // queued last, drawn first

    DDraw::RaycastAllP(glm::vec3(0), {0, 0, 1}, 10, kAllLayers, {.colorPoint = Color::kBlue});
    Step();
    EXPECT_EQ(probe->lines.size(), 2u + 15u);
    ExpectColorNear(probe->lines.front().color, Color::kBlue);

    DDraw::RaycastAll(glm::vec3(0), {0, 0, 1}, 10, kAllLayers);
    Step();
    EXPECT_EQ(probe->lines.size(), 2u);
}

TEST_F(DDrawRaycastTest, TheEndFormStopsAtItsEndAndTheMasklessFormsSkipTheIgnoredLayer) {
    RaycastHit hit;
    // The end lies at z = 2.5, short of the near face at 3, so there is no hit and the miss line
    // stops at the end point.
    EXPECT_FALSE(DDraw::Raycast(glm::vec3(0), DDraw::To{{0, 0, 2.5f}}, hit, kAllLayers));
    Step();
    ASSERT_EQ(probe->lines.size(), 1u);
    ExpectVecNear(probe->lines[0].end, {0, 0, 2.5f});
    EXPECT_TRUE(DDraw::Raycast(glm::vec3(0, 0, -2), DDraw::To{{0, 0, 3.5f}}, hit, kAllLayers));
    // From z = -2 to the face at 3 is a distance of 5, within the segment's length of 5.5.
    EXPECT_FLOAT_EQ(hit.distance, 5);
    EXPECT_FALSE(DDraw::Raycast(glm::vec3(1), DDraw::To{glm::vec3(1)}, hit, kAllLayers)) << "no direction";

    // On this layer the wall is passed over by forms called without a mask, while kAllLayers still
    // includes it.
    wall->SetLayer(kIgnoreRaycastLayer);
    EXPECT_FALSE(DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10));
    EXPECT_TRUE(DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers));
    EXPECT_TRUE(DDraw::RaycastAll(glm::vec3(0), {0, 0, 1}, 10).empty());
}

TEST_F(DDrawRaycastTest, FlatCastsDropZAndDrawInThePlaneOfTheFlatWorld) {
    SceneObject& flat = Make("Flat");
    flat.transform().SetPosition({4, 0, 0});
    flat.Add<BoxCollider2D>();
    // Dropping z leaves a cast from (0, 0) along (1, 0). The box centred at x = 4 has its near
    // side at 3.5, which is the distance expected below.
    const RaycastHit2D hit = DDraw::Raycast2D({0, 0, 9}, {1, 0, 5}, 10, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_FALSE(DDraw::Raycast2DP({0, 0, 0}, {-1, 0, 0}, 10));
    Step();
    // Two lines come from the hit and one from the miss; the P form adds no marker when nothing is
    // struck.
    ASSERT_EQ(probe->lines.size(), 3u);
    for (const DebugLines::Line& line : probe->lines) {
        EXPECT_EQ(line.start.z, 0);
        EXPECT_EQ(line.end.z, 0);
    }
    EXPECT_EQ(DDraw::RaycastAll2D({0, 0, 9}, DDraw::To{{8, 0, 9}}, kAllLayers).size(), 1u);
}

TEST_F(DDrawRaycastTest, OutsideADevelopmentRunCastsStillQueueTheirLines) {
    AppOptions plain = options_;
    plain.debug = false;
    // After the restart the test registers the types again and builds its own queue and box, and
    // it no longer uses the ddraw, probe and wall made in SetUp.
    Restart(plain);
    RegisterFrameworkTypes();
    DDraw& fresh = Make("Debug").Add<DDraw>();
    SceneObject& box = Make("Box");
    box.transform().SetPosition({0, 0, 3.5f});
    box.Add<BoxCollider>();
    RaycastHit hit;
    EXPECT_TRUE(DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers));
    DDraw::DrawPoint(glm::vec3(0), {{}, 5.0f});
    auto queued = [&] {
        return std::count_if(fresh.objects().begin(), fresh.objects().end(), [](const auto& slot) { return slot; });
    };
    EXPECT_EQ(queued(), 3) << "two lines of the cast and the point";
    // Two frames are enough to draw and then drop the cast's lines, while the point with its
    // lifetime of 5 keeps its slot.
    Step(2);
    EXPECT_EQ(queued(), 1) << "the cast's lines are drawn in one frame and dropped in the next";
    EXPECT_TRUE(DebugLines::lines().empty()) << "and nothing is shown";
}

TEST_F(DDrawRaycastTest, OnlyTheBareLineOfSightCastsLastTheShorterShareOfAFrame) {
    struct Case {
        const char* what;
        std::function<void()> cast;
        float share;
    };
    // A cast's lines get a fraction of the current frame time as their lifetime. The forms with a
    // mask and no colours use the factor twice; giving a colour or leaving out the mask uses it
    // once.
    const float redux = DDraw::dtRedux;
    const std::vector<Case> cases{
        {"bare, with a hit record",
         [] {
             RaycastHit hit;
             DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers);
         },
         redux * redux},
        {"bare, flag only",
         [] {
             DDraw::Raycast(glm::vec3(0), {0, 0, 1}, 10, kAllLayers);
         },
         redux * redux},
        {"with a hit colour",
         [] {
             RaycastHit hit;
             DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10, kAllLayers, {.colorHit = Color(0, 0, 1, 1)});
         },
         redux},
        {"without a mask",
         [] {
             RaycastHit hit;
             DDraw::Raycast(glm::vec3(0), {0, 0, 1}, hit, 10);
         },
         redux},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines left from the previous case could carry the other share and would fail the check
        // on every filled slot.
        Step(2);  // empties the queue
        c.cast();
        ASSERT_FALSE(ddraw->objects().empty());
        for (const auto& slot : ddraw->objects()) {
            if (slot) {
                // Checked before any further Step, so the lines have not aged and deltaTime() is
                // still the value they were queued with.
                EXPECT_FLOAT_EQ(slot->timeLeft, Time::deltaTime() * c.share);
            }
        }
    }
}

}  // namespace
}  // namespace tf
