/*
 * Plays the game's own content in the running app, so a failure can come from an edited content
 * file as well as from code. The fixture points the app at that content and registers Listener,
 * whose counters show which clip events arrived. Asleep spawns an inactive figure and builds its
 * bones, and Figure adds an Animator and wakes it. Tests then set triggers, step time forward, and
 * read states, bone transforms and Listener. The ragdoll tests start from Asleep too and switch
 * the bodies between following the animator and falling freely.
 */
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/content/asset.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tf {
namespace {

const std::filesystem::path kContent = TF_GAME_CONTENT;

/// Stands in for the game's components that clip events call.
class Listener : public Component {
public:
    // Ties the names used by clip events to methods. The strings must match the function names in
    // the content, or the events will not reach the counters.
    static void Describe(Type<Listener>& type) {
        type.Action("StepsSound", &Listener::StepsSound);
        type.Action("Rotated", &Listener::Rotated);
        type.Action("Throw", &Listener::Throw);
    }
    void StepsSound() { ++steps; }
    void Rotated() { ++rotated; }
    // Keeps the moment and not just a count, so that the delay from trigger to release can be
    // measured.
    void Throw() { thrown.push_back(Time::time()); }

    int steps = 0;
    int rotated = 0;
    std::vector<double> thrown;
};

/// Figures built from the shipped skeleton, playing the shipped controllers.
class ShippedAnimation : public testing::AppTest {
protected:
    void SetUp() override {
        // The content folder is set before the base SetUp runs, and Listener is registered before
        // a test spawns text that names it.
        options_.contentDir = kContent;
        AppTest::SetUp();
        Types::Register<Listener>("Listener");
    }

    /// A figure asleep until its bones are built, as a template instance comes.
    SceneObject& Asleep(const std::string& components) {
        // The order matters: components such as Ragdoll look for bones when they wake, so the
        // object is spawned inactive, then given its bones, and activated last by the caller. The
        // components text is pasted into YAML and must carry its own two-space indent.
        SceneObject& figure = Spawn("name: Figure\nactive: false\ncomponents:\n" + components);
        Assets::Load<Skeleton>("skeletons/figure").BuildBones(figure.transform());
        return figure;
    }

    Animator& Figure(const std::string& controller) {
        // Doubled braces are fmt's way to write a literal brace; the single pair takes the
        // controller name.
        SceneObject& figure = Asleep(fmt::format(R"(  - {{type: Listener}}
  - {{type: Animator, controller: clips/animators/{}, skeleton: skeletons/figure, applyRootMotion: true}}
)",
                                                 controller));
        figure.SetActive(true);
        // Borrowed from the figure just made, and replaced when Figure is called again.
        listener_ = figure.Get<Listener>();
        return *figure.Get<Animator>();
    }

    static float Yaw(const Animator& animator) { return DeltaAngle(0, EulerAngles(animator.transform().rotation()).y); }

    Listener* listener_ = nullptr;
};

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The iterator does not go down into subfolders, so listing "clips" leaves out
    // "clips/animators", whose files are controllers and are loaded as such.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".yaml") names.push_back(entry.path().stem().string());
    return names;
}

TEST_F(ShippedAnimation, EveryFileLoadsAndControllersMoveOnlyFigureBones) {
    // A file that fails to compile is a fault, which fails the test.
    for (const std::string& name : Names(kContent / "clips")) Assets::Load<AnimationClip>("clips/" + name);
    for (const std::string& name : Names(kContent / "skeletons")) Assets::Load<Skeleton>("skeletons/" + name);
    const Skeleton& figure = Assets::Load<Skeleton>("skeletons/figure");
    for (const std::string& name : Names(kContent / "clips" / "animators")) {
        const auto& controller = Assets::Load<AnimatorController>("clips/animators/" + name);
        // Find gives an index, and a negative one means the skeleton has no bone of that name. A
        // misspelt bone in a controller is caught here.
        for (const ChannelKey& channel : controller.channels())
            EXPECT_GE(figure.Find(channel.bone), 0) << name << " moves \"" << channel.bone << "\", not a figure bone";
        for (const AnimatorController::Layer& layer : controller.layers())
            for (const std::string& bone : layer.mask) EXPECT_GE(figure.Find(bone), 0) << name << " masks " << bone;
    }
}

TEST_F(ShippedAnimation, FigureIsAboutOnePointEightTallWithHandsToHoldWeapons) {
    const Skeleton& figure = Assets::Load<Skeleton>("skeletons/figure");
    for (const char* bone : {"Hips", "Head", "Hand.L", "Hand.R", "Foot.L", "Foot.R"})
        EXPECT_GE(figure.Find(bone), 0) << bone;
    // Column 3 of a glm matrix holds the translation, so its y is the height of the bone in the
    // rest pose.
    const auto height = [&](const char* bone) { return figure.RestMatrix(figure.Find(bone))[3].y; };
    // The head's body is a sphere above the head bone; its top is the top of the figure.
    float top = 0;
    // If no body belongs to the head, top stays 0 and the height check below fails.
    for (const Skeleton::RagdollBone& body : figure.ragdoll())
        if (figure.bones()[body.bone].name == "Head") top = height("Head") + body.data.center.y + body.data.radius;
    EXPECT_NEAR(top, 1.8f, 0.05f);
    EXPECT_NEAR(height("Foot.L"), 0.1f, 0.02f) << "ankles sit just above the floor";
    // The order counts as well: tests below treat the first ragdoll part as the hips.
    EXPECT_EQ(figure.ragdoll().front().data.bone, "Hips");
    EXPECT_EQ(figure.ragdoll().size(), 11u);
}

TEST_F(ShippedAnimation, GuardHalfTurnsEndHalfRoundAndTellThePatrol) {
    Animator& guard = Figure("guard");
    Step();
    guard.SetTrigger("Rotate R");
    // The turn clip lasts 2 s, which leaves 0.3 s to get back to Idle before the state is checked.
    StepSeconds(2.3f);
    EXPECT_EQ(listener_->rotated, 1);
    // The figure itself turns, not just its bones, because Figure sets applyRootMotion.
    EXPECT_NEAR(Yaw(guard), 180, 0.05f);
    EXPECT_TRUE(guard.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // A patrol with one-second turns plays the two-second clip at double speed.
    guard.SetSpeed(2);
    guard.SetTrigger("Rotate L");
    // At speed 2 this is 2.3 s of play, the same as above. The second half turn starts from 180
    // and brings the yaw back to 0.
    StepSeconds(1.15f);
    EXPECT_EQ(listener_->rotated, 2);
    EXPECT_NEAR(Yaw(guard), 0, 0.05f);
}

TEST_F(ShippedAnimation, GrenadierLetsGoAtTheMomentOfRelease) {
    Animator& grenadier = Figure("grenadier");
    Step();
    const double fired = Time::time();
    grenadier.SetTrigger("Fire");
    StepSeconds(1);
    // Stops the test here when nothing was thrown, before thrown[0] is read.
    ASSERT_EQ(listener_->thrown.size(), 1u);
    // Accepts about 0.35 to 0.383 s: the release time plus up to two frames of 1/60 s.
    EXPECT_NEAR(listener_->thrown[0] - fired, 0.35 + 1.0 / 60, 1.0 / 60);
}

TEST_F(ShippedAnimation, AgentStepsAsItRunsAndStrikesInItsWeaponsStyle) {
    Animator& agent = Figure("agent");
    agent.SetTrigger("Run");
    agent.SetFloat("Speed", 1);
    StepSeconds(1.2f);
    // 1.2 s holds two strides, hence four steps. One more or less is allowed, since the run need
    // not begin or end on a footfall.
    EXPECT_NEAR(listener_->steps, 4, 1) << "two footsteps a stride of 0.6 s";

    // The style is in place before the next step handles the trigger; the value 1 leads to Stab.
    agent.SetInteger("Hit Style", 1);
    agent.SetTrigger("Hit");
    Step(2);
    // Strikes are read from layer 2, while the crawl further down is read from layer 0.
    EXPECT_TRUE(agent.GetCurrentAnimatorStateInfo(2).IsName("Stab"));
    StepSeconds(0.6f);
    EXPECT_TRUE(agent.GetCurrentAnimatorStateInfo(2).IsName("Ready"));

    agent.SetTrigger("Crawl");
    agent.SetFloat("Speed", 0);
    StepSeconds(0.5f);
    EXPECT_TRUE(agent.GetCurrentAnimatorStateInfo(0).IsName("Crawl"));
    const float hips = agent.transform().Find("Hips")->localPosition().y;
    EXPECT_LT(hips, 0.7f) << "crouched";
}

TEST_F(ShippedAnimation, RagdollHangsEachBodyOnTheNearestBodyAbove) {
    SceneObject& figure = Asleep(R"(  - {type: Animator, controller: clips/animators/guard, skeleton: skeletons/figure}
  - {type: Ragdoll, skeleton: skeletons/figure}
)");
    figure.SetActive(true);
    Step();
    Ragdoll& ragdoll = *figure.Get<Ragdoll>();

    const std::vector<Ragdoll::Part>& parts = ragdoll.parts();
    ASSERT_EQ(parts.size(), 11u);
    EXPECT_EQ(ragdoll.rootBone(), figure.transform().Find("Hips"));
    // Gives "" for a part without a parent and "(no body)" for a bone that has no part, so a
    // missing body cannot pass as the root.
    auto parentOf = [&](const char* bone) -> std::string {
        for (const Ragdoll::Part& part : parts)
            if (part.bone->object().name() == bone)
                return part.parent < 0 ? "" : parts[static_cast<std::size_t>(part.parent)].bone->object().name();
        return "(no body)";
    };
    EXPECT_EQ(parentOf("Hips"), "");
    EXPECT_EQ(parentOf("Chest"), "Hips") << "the spine has no body of its own";
    EXPECT_EQ(parentOf("Head"), "Chest");
    EXPECT_EQ(parentOf("UpperArm.L"), "Chest");
    EXPECT_EQ(parentOf("LowerArm.L"), "UpperArm.L");
    EXPECT_EQ(parentOf("LowerLeg.R"), "UpperLeg.R");
    // The hand is a bone of the skeleton, yet it gets no body.
    EXPECT_EQ(parentOf("Hand.R"), "(no body)");
    for (const Ragdoll::Part& part : parts)
        if (part.bone->object().name() == "UpperArm.L") {
            EXPECT_NEAR(glm::distance(part.connectedAnchor, glm::vec3(-0.22f, 0.15f, 0)), 0, 1e-4f);
        }

    for (const Ragdoll::Part& part : parts) {
        // The pointers are used just below, so a missing one has to end the test here.
        ASSERT_TRUE(part.rigidbody && part.collider) << part.bone->object().name();
        EXPECT_TRUE(part.rigidbody->isKinematic()) << "frozen while alive";
        EXPECT_FALSE(part.collider->enabled());
        // A joint ties a part to its parent, so the root part has none and the others have one.
        EXPECT_EQ(static_cast<bool>(part.joint), part.parent >= 0);
    }
    // With another shape on the hips, Get<BoxCollider> would not return this same collider.
    EXPECT_EQ(parts[0].collider->object().Get<BoxCollider>(), parts[0].collider.get()) << "the hips are a box";
}

TEST_F(ShippedAnimation, DeadFigureFallsAsAJointedRagdollAndComesToRest) {
    SceneObject& floor = Make("Floor");
    // The box is 1 thick and centred at -0.5, so its top lies at y 0, where the figure stands.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().SetSize({40, 1, 40});
    SceneObject& figure = Asleep(R"(  - {type: Animator, controller: clips/animators/guard, skeleton: skeletons/figure}
  - {type: Ragdoll, skeleton: skeletons/figure}
)");
    figure.SetActive(true);
    StepSeconds(0.5f);
    Ragdoll& ragdoll = *figure.Get<Ragdoll>();
    Transform& hips = *ragdoll.rootBone();
    // Shoulder to elbow, measured while the animator still holds the pose. The same distance after
    // the fall shows whether the joint kept the arm together.
    const float upperArm = glm::distance(figure.transform().Find("Hips")->FindDeep("UpperArm.L")->position(),
                                         figure.transform().FindDeep("LowerArm.L")->position());

    // Until this call the bodies are kinematic, so it has to come before the push.
    ragdoll.SetSimulated(true);
    EXPECT_FALSE(figure.Get<Animator>()->enabled()) << "the bodies move the bones now";
    // Knocked over backwards by a shot.
    ragdoll.parts()[0].rigidbody->SetVelocity({0, 2, -4});
    StepSeconds(4);
    EXPECT_LT(hips.position().y, 0.4f) << "it fell";
    EXPECT_GT(hips.position().y, 0.0f) << "onto the floor, not through it";
    for (const Ragdoll::Part& part : ragdoll.parts())
        EXPECT_LT(glm::length(part.rigidbody->velocity()), 0.2f) << part.bone->object().name() << " still moves";
    EXPECT_NEAR(glm::distance(figure.transform().FindDeep("UpperArm.L")->position(),
                              figure.transform().FindDeep("LowerArm.L")->position()),
                upperArm, 0.03f)
        << "the elbow held";

    ragdoll.SetSimulated(false);
    EXPECT_TRUE(ragdoll.parts()[0].rigidbody->isKinematic());
    // The animator needs a frame to write its pose over the one the fall left behind. The lower
    // arm then hangs 0.25 below its parent bone again.
    Step();
    EXPECT_NEAR(figure.transform().FindDeep("LowerArm.L")->localPosition().y, -0.25f, 1e-4f)
        << "the animator put the figure back together";
}

TEST_F(ShippedAnimation, RagdollOfAFigureWithoutItsBonesIsAFault) {
    // Announced before the spawn, because a fault that is not expected fails the test.
    ExpectFaults(1);
    // Spawned awake and without BuildBones, so the Ragdoll finds no bones under the object.
    Spawn("name: Stub\ncomponents: [{type: Ragdoll, skeleton: skeletons/figure}]\n");
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].what.find("no bone \"Hips\""), std::string::npos) << faults()[0].what;
}

}  // namespace
}  // namespace tf
