/*
 * Drives coroutine routines started on a component through simulated frames, and judges them by
 * the strings they leave in a shared trace and by the world's count of running routines. Starting
 * a routine runs its body up to the first pause inside the call itself; later parts run only while
 * the fixture steps frames. The tests then end routines in different ways: by finishing, by losing
 * or deactivating their object, by a scene load and by an exception.
 */
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

/// Runs staged steps and writes down how far it got.
class Stager : public Component {
public:
    std::vector<std::string> trace;
    bool ready = false;

    Routine Steps() {
        trace.push_back("begin");
        co_await Seconds(0);
        trace.push_back("next frame");
        co_await Seconds(0.5f);
        trace.push_back("half second");
        co_await Until([this] { return ready; });
        trace.push_back("ready");
        // Awaiting another routine runs it at once to its own pause, so "ready" and "inner" land
        // in the same frame; likewise its end resumes this body without a further frame.
        co_await Inner();
        trace.push_back("after inner");
    }

    Routine Inner() {
        trace.push_back("inner");
        co_await NextFrame{};
        trace.push_back("inner done");
    }

    Routine DestroySelfThenPause() {
        trace.push_back("destroying");
        // The destroy call comes while this body is still running, inside StartRoutine, so the
        // frame of the coroutine has to last until the pause below.
        SceneObject::Destroy(object());
        co_await Seconds(1);
        trace.push_back("never");
    }

    Routine DeactivateSelf() {
        object().SetActive(false);
        co_await NextFrame{};
        trace.push_back("never");
    }

    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

using Routines = testing::AppTest;

TEST_F(Routines, RunsAtOnceToItsFirstPauseThenStepByStep) {
    Stager& stager = Make("S").Add<Stager>();
    stager.StartRoutine(stager.Steps());
    EXPECT_EQ(stager.trace, std::vector<std::string>{"begin"});
    Step();
    EXPECT_EQ(stager.trace.back(), "next frame");
    StepSeconds(0.45f);
    EXPECT_EQ(stager.trace.back(), "next frame");
    // The two steps add up to 0.55 s since the pause began, just past the 0.5 s asked for, while
    // 0.45 s was still short.
    StepSeconds(0.1f);
    EXPECT_EQ(stager.trace.back(), "half second");
    Step(3);
    EXPECT_EQ(stager.trace.back(), "half second");
    stager.ready = true;
    Step();
    EXPECT_EQ(stager.trace.back(), "inner");
    Step();
    EXPECT_EQ(stager.trace, (std::vector<std::string>{"begin", "next frame", "half second", "ready", "inner",
                                                      "inner done", "after inner"}));
    EXPECT_EQ(app().world().routines().Running(), 0u);
}

TEST_F(Routines, SecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    Stager& stager = Make("S").Add<Stager>();
    Time::SetTimeScale(0);
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would live in the lambda temporary, gone before the first
    // resume.
    stager.StartRoutine([](Stager* s) -> Routine {
        co_await Seconds(0.1f);
        s->trace.push_back("game");
    }(&stager));
    stager.StartRoutine([](Stager* s) -> Routine {
        co_await SecondsRealtime(0.1f);
        s->trace.push_back("real");
    }(&stager));
    StepSeconds(0.2f);
    EXPECT_EQ(stager.trace, std::vector<std::string>{"real"});
    Time::SetTimeScale(1);
    StepSeconds(0.2f);
    EXPECT_EQ(stager.trace, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, StopWithTheirObjectButNotWhenOnlyDisabled) {
    Stager& kept = Make("Kept").Add<Stager>();
    kept.StartRoutine(kept.Steps());
    kept.SetEnabled(false);
    Step();
    EXPECT_EQ(kept.trace.back(), "next frame") << "a disabled component's routine goes on";

    SceneObject& gone = Make("Gone");
    Stager& doomed = gone.Add<Stager>();
    doomed.StartRoutine(doomed.Steps());
    // Unlike SetEnabled(false) on the component above, deactivating the object ends the routine.
    // It was waiting on Seconds(0), so a single frame would have moved it on had it survived.
    gone.SetActive(false);
    Step(40);
    EXPECT_EQ(doomed.trace, std::vector<std::string>{"begin"});
    gone.SetActive(true);
    Step(40);
    EXPECT_EQ(doomed.trace, std::vector<std::string>{"begin"}) << "deactivation stopped it for good";
}

TEST_F(Routines, AnObjectDestroyedFromInsideItsOwnRoutineTouchesNothing) {
    Stager& a = Make("A").Add<Stager>();
    a.StartRoutine(a.DestroySelfThenPause());
    Stager& b = Make("B").Add<Stager>();
    b.StartRoutine(b.DeactivateSelf());
    // Two seconds outlast both pauses, so a routine that was still alive would have written
    // "never". Component a is not read afterwards, as its object is gone.
    StepSeconds(2);
    EXPECT_EQ(app().world().routines().Running(), 0u);
    EXPECT_EQ(b.trace.size(), 0u);
}

TEST_F(Routines, DestroyedBetweenPausesAndByASceneLoad) {
    app().world().SetSceneBuilder([](std::string_view name, Scene& scene) {
        SceneObject::Create(std::string(name) + " root", scene);
        return true;
    });
    for (int i = 0; i < 3; ++i) {
        Stager& stager = Make("S" + std::to_string(i)).Add<Stager>();
        stager.StartRoutine(stager.Steps());
    }
    Step();
    Scenes::Load("Other");
    Step(60);
    // Nobody sets ready, so these routines could never finish by themselves; a count of zero shows
    // that the load ended them.
    EXPECT_EQ(app().world().routines().Running(), 0u);
    EXPECT_EQ(Scenes::Active().name(), "Other");
}

TEST_F(Routines, AnExceptionEndsTheRoutineAsAFault) {
    Stager& stager = Make("S").Add<Stager>();
    ExpectFaults(1);
    stager.StartRoutine(stager.Throws());
    // The throw comes after a pause, thus during a step and not inside StartRoutine. The spare
    // frames show that the fault is reported once.
    Step(3);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].what, "routine broke");
    EXPECT_EQ(app().world().routines().Running(), 0u);
}

}  // namespace
}  // namespace tf
