/*
 * Drives components through their whole life and checks which hooks run, in what order, and what
 * is left when an object goes. Small components write hook names into one shared list or count
 * their calls, and the tests compare these after stepping the app frame by frame. Waking happens
 * inside the call that adds or activates, while start, the frame hooks and destruction wait for
 * Step(). Several tests run a table of cases and call Restart() for each, so that no case inherits
 * the scene of the one before.
 */
#include "engine/core/codec.h"
#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "support/app_fixture.h"
#include "support/restore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

// Shared by every Probe and Ticker, so the order between different objects can be compared too.
// Tests clear it just before the part they measure.
std::vector<std::string> calls;

/// Records each hook it receives, with its object's name.
class Probe : public Component {
public:
    // Still empty while Add runs on an active object, so hooks that fire inside Add are recorded
    // as \".create\" and \".enable\".
    std::string label;
    std::string throwIn;  // the hook that throws, as it is recorded: "create", "frame"...
    int frames = 0;
    int lateFrames = 0;

protected:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnDisable() override { Record("disable"); }
    void OnStart() override { Record("start"); }
    // Frame hooks are counted and not recorded, which keeps the call list to the hooks that mark a
    // change of state. The count rises before the throw, so a failing frame is counted as well.
    void OnFrame() override {
        ++frames;
        if (throwIn == "frame") throw std::runtime_error("broken on purpose");
    }
    void OnLateFrame() override {
        ++lateFrames;
        if (throwIn == "late") throw std::runtime_error("broken on purpose");
    }
    void OnDestroy() override { Record("destroy"); }

private:
    // Records first and throws after, so a hook that fails still appears in the list.
    void Record(const std::string& hook) {
        calls.push_back(label + "." + hook);
        if (throwIn == hook) throw std::runtime_error("broken on purpose");
    }
};

// The label is set only after Add returns. Under an inactive object the component has not woken
// yet, so there even its create and enable carry the label.
Probe& AddProbe(SceneObject& object, std::string label) {
    Probe& probe = object.Add<Probe>();
    probe.label = std::move(label);
    return probe;
}

class Lifecycle : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        calls.clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    SceneObject& object = Make("A");
    // Probe is added after the object exists, so it wakes at once.
    Probe& probe = object.Add<Probe>();
    probe.label = "p";
    EXPECT_EQ(calls, (std::vector<std::string>{".create", ".enable"}));
    calls.clear();
    // One step runs the start hook and then the first frame hook, so the frame count is already 1.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.start"}));
    EXPECT_EQ(probe.frames, 1);

    probe.SetEnabled(false);
    Step();
    EXPECT_EQ(probe.frames, 1) << "a disabled component gets no frame hook";
    probe.SetEnabled(true);
    SceneObject::Destroy(object);
    EXPECT_TRUE(Ref<Probe>(probe)) << "destruction waits for the end of the frame";
    Step();
    // Enabling again adds \"p.enable\" but no second \"p.start\": start runs once in a component's
    // life. A component that is still enabled when destroyed gets its disable first.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.start", "p.disable", "p.enable", "p.disable", "p.destroy"}));
}

TEST_F(Lifecycle, ADestroyedComponentGoesAtTheEndOfTheFrameAsAnObjectDoes) {
    SceneObject& object = Make("A");
    Probe& gone = AddProbe(object, "g");
    Probe& kept = AddProbe(object, "k");
    Step();
    calls.clear();
    SceneObject::Destroy(gone);
    EXPECT_TRUE(calls.empty()) << "nothing of it runs before the end of the frame";
    // Get skips the doomed component at once, though its hooks run only in the next Step. It was
    // added first, so it would otherwise be the one returned.
    EXPECT_EQ(object.Get<Probe>(), &kept) << "though it is no longer found";
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"g.disable", "g.destroy"}));
    EXPECT_EQ(object.GetAll<Probe>().size(), 1u);
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    SceneObject& parent = Make("Parent");
    parent.SetActive(false);
    // The child is itself active, but its parent is not, so adding the probe wakes nothing. Create
    // is put off until the whole chain above is active.
    SceneObject& child = SceneObject::Create("Child", parent.transform());
    AddProbe(child, "c");
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.create", "c.enable"}));
    parent.SetActive(false);
    EXPECT_EQ(calls.back(), "c.disable");
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDeactivatesAndBackUnderAnActiveOneWakes) {
    SceneObject& shelf = Make("Shelf");
    shelf.SetActive(false);
    SceneObject& stage = Make("Stage");
    SceneObject& actor = Make("Actor");
    Probe& probe = AddProbe(actor, "a");
    Step();
    calls.clear();
    actor.transform().SetParent(&shelf.transform());
    EXPECT_EQ(calls, std::vector<std::string>{"a.disable"});
    Step(2);
    EXPECT_EQ(probe.frames, 1) << "an object under an inactive parent gets no frame hook";

    SceneObject& sleeper = SceneObject::Create("Sleeper", shelf.transform());
    AddProbe(sleeper, "s");
    calls.clear();
    sleeper.transform().SetParent(&stage.transform());
    actor.transform().SetParent(&stage.transform());
    // The sleeper was made under the inactive shelf and never woke, so it gets create and enable.
    // The actor had already woken and gets enable only.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.create", "s.enable", "a.enable"}));
    Step();
    EXPECT_EQ(probe.frames, 2);
}

TEST_F(Lifecycle, AnExceptionEndsOnlyTheHookThatThrew) {
    const std::pair<const char*, const char*> hooks[] = {
        {"create", "OnCreate"},  {"enable", "OnEnable"},   {"start", "OnStart"},    {"frame", "OnFrame"},
        {"late", "OnLateFrame"}, {"disable", "OnDisable"}, {"destroy", "OnDestroy"}};
    for (const auto& [hook, name] : hooks) {
        SCOPED_TRACE(hook);
        // Each case needs a fresh app, since the faults read at the end of the loop are those
        // gathered by this case.
        Restart();
        calls.clear();
        SceneObject& host = Make("Host");
        // Kept inactive while the probes are set up, so that throwIn is in place before create and
        // enable run.
        host.SetActive(false);
        Probe& broken = AddProbe(host, "b");
        Probe& next = AddProbe(host, "n");
        broken.throwIn = hook;
        const bool everyFrame = std::string_view(hook) == "frame" || std::string_view(hook) == "late";
        // A frame hook throws once in each of three steps: two in Step(2) and one in the last
        // Step(), because the destroyed host still gets that frame. The other hooks run once and
        // so fail once.
        ExpectFaults(everyFrame ? 3 : 1);
        host.SetActive(true);
        Step(2);
        EXPECT_EQ(next.frames, 2);
        EXPECT_EQ(next.lateFrames, 2);
        EXPECT_EQ(broken.frames, 2) << "the component that threw goes on being called";
        SceneObject::Destroy(host);
        Step();
        // The list is the same for every case: a throw stops neither the later hooks of the broken
        // probe nor those of its neighbour. On destruction one component is disabled and destroyed
        // before the next is touched.
        EXPECT_EQ(calls, (std::vector<std::string>{"b.create", "b.enable", "n.create", "n.enable", "b.start", "n.start",
                                                   "b.disable", "b.destroy", "n.disable", "n.destroy"}));
        ASSERT_FALSE(faults().empty());
        EXPECT_TRUE(faults().back().where.ends_with(std::string("Probe.") + name + " on Host"))
            << faults().back().where;
        EXPECT_EQ(faults().back().what, "broken on purpose");
    }
}

TEST_F(Lifecycle, RefsReadEmptyOnceTheObjectIsGone) {
    SceneObject& object = Make("Gone");
    Ref<SceneObject> ref(object);
    Ref<Probe> probe(AddProbe(object, "g"));
    SceneObject::Destroy(object);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Reaching through a dead handle throws, so the increment never happens on freed memory.
    EXPECT_THROW(probe->frames++, NullRefError);
    // A new object in the same slot does not revive the old handle.
    SceneObject& other = Make("Other");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SceneObject>(other));
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    SceneObject& object = Make("Later");
    Ref<SceneObject> ref(object);
    SceneObject::Destroy(object, 0.5f);
    // Game time stands at 0.45 here, short of the 0.5 delay, and passes it at 0.55 after the next
    // call.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

/// Reads its place every frame: under a freed parent that would touch freed memory.
class Follower : public Component {
public:
    // Both are static because the test has to read them after the component and its maker are
    // gone. They outlive a case, so woken is reset for each one.
    static inline int woken = 0;
    static inline Ref<SceneObject> last;

protected:
    void OnCreate() override { ++woken; }
    void OnFrame() override { (void)transform().position(); }
};

/// Leaves something behind in its OnDestroy, as a component that drops loot or an effect might.
class Leaver : public Component {
public:
    enum class Makes { ChildOfItsObject, ComponentOnItsObject, RootOfItsScene } makes{};

protected:
    // Exactly one branch matches the enum value, so made is set by the time Add is called. The
    // object or scene is already on its way out at this point.
    void OnDestroy() override {
        SceneObject* made = nullptr;
        if (makes == Makes::ChildOfItsObject) made = &SceneObject::Create("left", transform());
        if (makes == Makes::ComponentOnItsObject) made = &object();
        if (makes == Makes::RootOfItsScene) made = &SceneObject::Create("left", object().scene());
        made->Add<Follower>();
        Follower::last = Ref<SceneObject>(made);
    }
};

TEST_F(Lifecycle, WhatIsMadeWhileAnObjectOrItsSceneGoesNeverWakesAndGoesWithIt) {
    enum class Ends { Destroyed, SceneLoadedOver, SceneUnloaded };
    using Makes = Leaver::Makes;
    const std::pair<Makes, Ends> cases[] = {{Makes::ChildOfItsObject, Ends::Destroyed},
                                            {Makes::ComponentOnItsObject, Ends::Destroyed},
                                            {Makes::ChildOfItsObject, Ends::SceneLoadedOver},
                                            {Makes::RootOfItsScene, Ends::SceneLoadedOver},
                                            {Makes::RootOfItsScene, Ends::SceneUnloaded}};
    for (const auto& [makes, ends] : cases) {
        SCOPED_TRACE(fmt::format("case {} {}", static_cast<int>(makes), static_cast<int>(ends)));
        Restart();
        // Gives any loaded scene one root named after it, so the scenes in these cases need no
        // content of their own.
        app().world().SetSceneBuilder([](std::string_view name, Scene& scene) {
            SceneObject::Create(std::string(name), scene);
            return true;
        });
        Follower::woken = 0;
        SceneObject& doomed = Make("Doomed");
        // Gives the object a child from the start, so one is already there when OnDestroy adds
        // another.
        SceneObject::Create("Hand", doomed.transform());
        doomed.Add<Leaver>().makes = makes;
        Step();
        if (ends == Ends::Destroyed) SceneObject::Destroy(doomed);
        if (ends == Ends::SceneLoadedOver) Scenes::Load("Next");
        if (ends == Ends::SceneUnloaded) {
            // Loaded beside the first scene and stepped once, so that another scene is present
            // before the first is unloaded.
            Scenes::Load("Next", LoadMode::Additive);
            Step();
            ASSERT_NE(Scenes::UnloadAsync(scene().id()), nullptr);
        }
        Step(3);
        EXPECT_EQ(Follower::woken, 0);
        // An unwoken object could still linger as a leak. The empty handle shows that what was
        // made has been destroyed together with its surroundings.
        EXPECT_FALSE(Follower::last);
    }
}

/// Keeps one piece of work pending that touches the component itself each time it runs.
class Busy : public Component {
public:
    enum class Work { Routine, Tween, Subscription };
    static inline int touches = 0;
    bool destroyWhenTouched = false;

    // Each kind of work is tied to this component: the routine is started on it, while the tween
    // and the subscription take it as their owner. That tie is what must end the work when the
    // component goes.
    void Begin(Work work, Event<>& ping) {
        if (work == Work::Routine) StartRoutine(Loop());
        if (work == Work::Tween)
            Tween::To(
                *this, [this] { return value; },
                [this](float v) {
                    value = v;
                    Touch();
                },
                1.0f, 10);
        if (work == Work::Subscription) ping.Add(*this, [this] { Touch(); });
    }

private:
    Routine Loop() {
        for (;;) {
            Touch();
            co_await NextFrame{};
        }
    }
    // May destroy its own object from inside the running callback. The destruction waits for the
    // end of the frame, so the callback can return to a live component.
    void Touch() {
        ++touches;
        if (destroyWhenTouched) SceneObject::Destroy(object());
    }

    float value = 0;
};

TEST_F(Lifecycle, AnObjectDestroyedWhileItsWorkIsPendingIsNeverTouchedAgain) {
    enum class Ends { BetweenFrames, InsideItsOwnCallback, BySceneLoad };
    for (Busy::Work work : {Busy::Work::Routine, Busy::Work::Tween, Busy::Work::Subscription})
        for (Ends ends : {Ends::BetweenFrames, Ends::InsideItsOwnCallback, Ends::BySceneLoad}) {
            SCOPED_TRACE(fmt::format("work {} ends {}", static_cast<int>(work), static_cast<int>(ends)));
            Restart();
            app().world().SetSceneBuilder([](std::string_view, Scene&) { return true; });
            Event<> ping;
            // Raises the event and then steps, so each of the three kinds of work gets its chance
            // to run in every round.
            auto frames = [&](int count) {
                for (int i = 0; i < count; ++i) {
                    ping.Invoke();
                    Step();
                }
            };
            Busy& busy = Make("Busy").Add<Busy>();
            const Ref<Busy> ref(busy);
            Busy::touches = 0;
            busy.Begin(work, ping);
            frames(3);
            EXPECT_GT(Busy::touches, 0);
            if (ends == Ends::BetweenFrames) SceneObject::Destroy(busy.object());
            // Only sets the flag. The destroy call comes from the next touch, inside the frames(1)
            // below, so all three endings are complete after that one round.
            if (ends == Ends::InsideItsOwnCallback) busy.destroyWhenTouched = true;
            if (ends == Ends::BySceneLoad) Scenes::Load("Next");
            frames(1);
            EXPECT_FALSE(ref);
            const int touched = Busy::touches;
            frames(5);
            EXPECT_EQ(Busy::touches, touched);
            // The subscription must leave the event when its owner dies, even if nobody calls
            // RemoveAll. For the other kinds of work nothing was ever added.
            EXPECT_TRUE(ping.Empty());
        }
}

/// Subscribes and unsubscribes while its event is being raised.
class Listener : public Component {
public:
    Event<int>* event = nullptr;
    std::vector<int> got;
    bool removeSelf = false;
    Listener* addOther = nullptr;

    void Listen() {
        event->Add(*this, [this](int value) {
            got.push_back(value);
            // The handler goes on to read its captured this after removing itself, so the event
            // has to keep a running handler alive until it returns.
            if (removeSelf) event->RemoveAll(*this);
            if (addOther) {
                addOther->Listen();
                // Cleared after use, so the other listener is subscribed once and not again on
                // each raise.
                addOther = nullptr;
            }
        });
    }
};

TEST_F(Lifecycle, EventsToleratesChangesWhileRaisingAndDropDeadOwners) {
    Event<int> event;
    Listener& a = Make("A").Add<Listener>();
    Listener& b = Make("B").Add<Listener>();
    Listener& c = Make("C").Add<Listener>();
    for (Listener* l : {&a, &b, &c}) l->event = &event;
    a.removeSelf = true;
    a.addOther = &c;  // c first hears the next raise
    a.Listen();
    b.Listen();
    // The first raise reaches a and b; during it a leaves and c joins. The second reaches b and c.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(a.got, std::vector<int>{1});
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.got, std::vector<int>{2});

    SceneObject::Destroy(b.object());
    Step();
    event.Invoke(3);  // b's owner is gone: it must not be called
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(c.got, (std::vector<int>{2, 3}));
}

/// Holds references in and out of its own tree, for cloning.
class Linker : public Component {
public:
    // Names the fields the clone test expects to find in the copy: a single reference inward, one
    // outward, a list that mixes both, and a plain value.
    static void Describe(Type<Linker>& type) {
        type.Field("inner", &Linker::inner);
        type.Field("outer", &Linker::outer);
        type.Field("list", &Linker::list);
        type.Field("speed", &Linker::speed);
    }
    Ref<SceneObject> inner;
    Ref<Component> outer;
    std::vector<Ref<Transform>> list;
    float speed = 1;
};

TEST_F(Lifecycle, CloneMapsInnerReferencesAndKeepsOuterOnes) {
    Types::Register<Linker>("Linker");
    Types::Register<Probe>("Probe");
    SceneObject& outside = Make("Outside");
    Probe& outsideProbe = AddProbe(outside, "o");

    SceneObject& root = Make("Root");
    SceneObject& hand = SceneObject::Create("Hand", root.transform());
    hand.transform().SetLocalPosition({0, 1, 0});
    Linker& linker = root.Add<Linker>();
    linker.inner = Ref<SceneObject>(hand);
    linker.outer = Ref<Component>(outsideProbe);
    linker.list = {Ref<Transform>(hand.transform()), Ref<Transform>(outside.transform())};
    linker.speed = 4;

    // The quaternion takes w first, so this is no rotation. The hand's local (0, 1, 0) under a
    // root at (5, 0, 0) ends up at (5, 1, 0).
    SceneObject& copy = SceneObject::Instantiate(root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    Linker* copied = copy.Get<Linker>();
    ASSERT_NE(copied, nullptr);
    SceneObject* copiedHand = &copy.transform().GetChild(0).object();
    // A reference to something inside the cloned tree must point to its twin in the copy. The
    // original hand here would mean that both objects share one hand.
    EXPECT_EQ(copied->inner.get(), copiedHand);
    EXPECT_EQ(copied->outer.get(), &outsideProbe);
    ASSERT_EQ(copied->list.size(), 2u);
    EXPECT_EQ(copied->list[0].get(), &copiedHand->transform());
    EXPECT_EQ(copied->list[1].get(), &outside.transform());
    EXPECT_EQ(copied->speed, 4);
    EXPECT_FLOAT_EQ(copiedHand->transform().position().x, 5);
    EXPECT_FLOAT_EQ(copiedHand->transform().position().y, 1);
}

/// Not registered, so an object that carries it cannot be copied.
class Uncopyable : public Component {};

TEST_F(Lifecycle, AnInstantiateThatFailsHalfwayLeavesNothingBehind) {
    Types::Register<Probe>("Probe");
    SceneObject& source = Make("Source");
    AddProbe(source, "s");
    // The type that cannot be copied sits on a child, so the failure does not come from the root's
    // own components.
    SceneObject::Create("Hand", source.transform()).Add<Uncopyable>();
    // Lets the source's own start hook run now. After the clear below, anything recorded could
    // only come from the failed copy.
    Step();
    const std::size_t roots = scene().roots().size();
    const std::size_t live = LiveObjectCount();
    calls.clear();
    EXPECT_THROW(SceneObject::Instantiate(source), std::logic_error);
    EXPECT_EQ(scene().roots().size(), roots);
    EXPECT_EQ(LiveObjectCount(), live) << "the copy made so far is gone";
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{}) << "and none of it ever woke";
}

/// Stands for a hub that the start-order table wakes before its users.
class ServiceProbe : public Probe {};

TEST_F(Lifecycle, StartOrderTablePutsServicesFirst) {
    Types::Register<Probe>("Probe");
    TypeInfo& service = Types::Register<ServiceProbe>("ServiceProbe");
    // The TypeInfo is shared and outlives this test, so the guard takes the old order before it is
    // changed and puts it back on leaving, even after a failed ASSERT.
    const testing::Restore restoreOrder(service.startOrder);
    service.startOrder = -10;
    SceneObject& parent = Make("Parent");
    parent.SetActive(false);
    // The user is created before the hub, so creation order alone would wake it first. Both wait
    // under the inactive parent and therefore wake in one go, where -10 puts the hub ahead.
    AddProbe(SceneObject::Create("User", parent.transform()), "user");
    SceneObject::Create("Hub", parent.transform()).Add<ServiceProbe>().label = "hub";
    calls.clear();
    parent.SetActive(true);
    Step();
    // Create and enable run as a pair for each component, while the start hooks form a later pass
    // in the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"hub.create", "hub.enable", "user.create", "user.enable", "hub.start",
                                               "user.start"}));
}

/// Notes each call of its per-frame hooks.
class Ticker : public Component {
public:
    std::string label;

protected:
    void OnFrame() override { calls.push_back(label); }
    void OnLateFrame() override { calls.push_back(label + " late"); }
};
// Adds nothing but a type of its own, which can be given its own start order.
class EarlyTicker : public Ticker {};

// Returns the type it was given and not the base, so the result of Add can be labelled and kept in
// one expression.
template <class T>
T& Labelled(T& ticker, const char* label) {
    ticker.label = label;
    return ticker;
}

TEST_F(Lifecycle, FrameHooksRunInStartOrderThenCreationHoweverOftenTheyAreSwitched) {
    Types::Register<Ticker>("Ticker");
    TypeInfo& early = Types::Register<EarlyTicker>("EarlyTicker");
    const testing::Restore restoreOrder(early.startOrder);
    early.startOrder = -10;
    Ticker& a = Labelled(Make("A").Add<Ticker>(), "a");
    Ticker& b = Labelled(Make("B").Add<Ticker>(), "b");
    Labelled(Make("C").Add<Ticker>(), "c");
    Step();
    // Switched off and on again, between frames and within one: neither moves nor runs twice.
    a.SetEnabled(false);
    // Off and on with no step between: a must keep its place ahead of b and not be listed twice.
    a.SetEnabled(true);
    // Unlike a, b stays off through a whole step, and is then switched three times before the
    // next. It must still come back between a and c.
    b.SetEnabled(false);
    Step();
    b.SetEnabled(true);
    b.SetEnabled(false);
    b.SetEnabled(true);
    // Created last but ordered at -10, so it runs ahead of the three older tickers.
    Labelled(Make("Hub").Add<EarlyTicker>(), "hub");
    calls.clear();
    Step();
    // The late hooks begin only when every frame hook has run, and they follow the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"hub", "a", "b", "c", "hub late", "a late", "b late", "c late"}));
}

}  // namespace
}  // namespace tf
