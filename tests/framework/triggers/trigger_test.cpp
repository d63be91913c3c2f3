/*
 * Loads triggers from small YAML assets, subscribes scene components to them and raises them,
 * checking who is called and in what order. Listener callbacks write into a log owned by the
 * fixture, so one vector shows the whole sequence of a raise. The callbacks take no arguments, so
 * a subscriber that wants the author or a payload reads it back from the trigger. The last test
 * closes the loop from content: an ActionList names the trigger asset and raises it.
 */
#include "framework/triggers/trigger.h"

#include "engine/content/action_list.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tf {
namespace {

/// Writes into a shared log what each of its callbacks saw.
class Listener : public Component {
public:
    void Heard() { log->push_back(object().name()); }
    // The plus sign tells this callback from Heard, so two subscriptions of one owner can be told
    // apart in the log.
    void Other() { log->push_back(object().name() + "+"); }
    void Fails() { throw std::runtime_error("a failing subscriber"); }
    // Must be set before a raise reaches Heard or Other, which use it unchecked; Listening does
    // so.
    std::vector<std::string>* log = nullptr;
};

/// Calls its actions from content.
class ClickPad : public Component {
public:
    static void Describe(Type<ClickPad>& type) { type.Field("onClick", &ClickPad::onClick); }
    ActionList onClick;
};

class TriggerTest : public testing::FrameworkTest {
protected:
    // T and the type string must name the same kind. The defaults agree, but a call that gives
    // another T has to pass its content name too.
    template <class T = SimpleTrigger>
    T& Load(const std::string& name, const char* type = "SimpleTrigger") {
        WriteContent(fmt::format("triggers/{}.yaml", name), fmt::format("type: {}", type));
        return Assets::Load<T>("triggers/" + name);
    }
    Listener& Listening(const std::string& name) {
        Listener& made = Make(name).Add<Listener>();
        made.log = &log;
        return made;
    }
    std::vector<std::string> log;
};

TEST_F(TriggerTest, ACallbackIsListedOnceAndCalledInSubscriptionOrder) {
    SimpleTrigger& trigger = Load("door");
    Listener& a = Listening("A");
    Listener& b = Listening("B");
    trigger.AddCallback(a, &Listener::Heard);
    trigger.AddCallback(b, &Listener::Heard);
    trigger.AddCallback(a, &Listener::Other);
    // Owner and method together identify a subscription, so Other was a new entry while this call
    // repeats the first one. The old entry goes and a new one is appended: A, B, A+ becomes B, A+,
    // A, still three.
    trigger.AddCallback(a, &Listener::Heard);
    EXPECT_EQ(trigger.subscriptions().size(), 3u);
    trigger.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A+", "A"})) << "subscribing again moves it to the end";
    trigger.ClearAllCallbacks();
    trigger.Raise(nullptr);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TriggerTest, DisabledAndInactiveOwnersAreSkippedUntilTheyWakeAndDestroyedOnesDropOut) {
    SimpleTrigger& trigger = Load("door");
    Listener& off = Listening("Off");
    Listener& hidden = Listening("Hidden");
    Listener& gone = Listening("Gone");
    for (Listener* listener : {&off, &hidden, &gone}) trigger.AddCallback(*listener, &Listener::Heard);
    off.SetEnabled(false);
    hidden.object().SetActive(false);
    SceneObject::Destroy(gone.object());
    Step();
    trigger.Raise(nullptr);
    EXPECT_TRUE(log.empty());
    // Off and Hidden were skipped too, yet their entries stay; only the destroyed owner loses its
    // place.
    EXPECT_EQ(trigger.subscriptions().size(), 2u) << "the destroyed owner's entry is dropped";
    // Nobody subscribes again: waking is enough, and the original order is kept.
    off.SetEnabled(true);
    hidden.object().SetActive(true);
    trigger.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Off", "Hidden"}));
}

TEST_F(TriggerTest, SubscribingDuringARaiseIsCalledInThatRaiseAndAFailureStopsOnlyItself) {
    SimpleTrigger& trigger = Load("door");
    Listener& failing = Listening("Failing");
    Listener& late = Listening("Late");
    // Subscribes another listener from inside its own callback. Both pointers must be set before
    // the raise, as Join follows them unchecked.
    struct Subscriber : Component {
        void Join() { trigger->AddCallback(*late, &Listener::Heard); }
        SimpleTrigger* trigger = nullptr;
        Listener* late = nullptr;
    };
    Subscriber& joiner = Make("Joiner").Add<Subscriber>();
    joiner.trigger = &trigger;
    joiner.late = &late;
    // The failing callback comes first on purpose: Join can only run if the raise carries on after
    // the exception. Join then appends Late while the list is being walked, so the walk has to
    // cope with growth and reach the new entry.
    trigger.AddCallback(failing, &Listener::Fails);
    trigger.AddCallback(joiner, &Subscriber::Join);
    ExpectFaults(1);
    trigger.Raise(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Late"}));
    // The exception doesn't reach the caller of Raise. It becomes one recorded fault whose
    // location contains the trigger's name.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].where.find("door"), std::string::npos) << faults()[0].where;
}

TEST_F(TriggerTest, ASimpleTriggerRaisesOnlyForAnAwakeAuthorOrNone) {
    SimpleTrigger& trigger = Load("door");
    trigger.AddCallback(Listening("L"), &Listener::Heard);
    Listener& author = Listening("Author");
    author.SetEnabled(false);
    // A disabled author drops the whole raise: no subscriber runs and the author isn't remembered,
    // so AuthorMono stays null.
    trigger.Raise(&author);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(trigger.AuthorMono(), nullptr);
    author.SetEnabled(true);
    trigger.Raise(&author);
    EXPECT_EQ(trigger.AuthorGO(), &author.object());
    EXPECT_EQ(trigger.StateToString(), "0   Author");
    // No author at all is allowed. It replaces the remembered one, and the log reaches two: one
    // call for the awake author and one for this raise.
    trigger.Raise(nullptr);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(trigger.StateToString(), "0   name=null");
}

TEST_F(TriggerTest, PayloadTriggersRaiseWhateverTheAuthorAndCarryTheirPayload) {
    auto& hit = Load<CollisionTrigger>("hit", "CollisionTrigger");
    auto& tap = Load<Vector2Trigger>("tap", "Vector2Trigger");
    Listener& author = Listening("Author");
    author.SetEnabled(false);
    SceneObject& wall = Make("Wall");
    // Collects payloads by asking the triggers during the callback, which works only if a trigger
    // stores its payload before it calls subscribers.
    struct Reader : Component {
        void ReadHit() { seen += hit->Target()->name() + " " + std::to_string(hit->Normal().y) + ";"; }
        void ReadTap() { seen += std::to_string(tap->Position().x) + ";"; }
        CollisionTrigger* hit = nullptr;
        Vector2Trigger* tap = nullptr;
        std::string seen;
    };
    Reader& reader = Make("Reader").Add<Reader>();
    reader.hit = &hit;
    reader.tap = &tap;
    hit.AddCallback(reader, &Reader::ReadHit);
    tap.AddCallback(reader, &Reader::ReadTap);
    // The author is disabled here, yet the overloads with a payload still raise. std::to_string
    // prints six decimals, hence 2.000000 for the normal's y.
    hit.Raise(&author, &wall, {0, 2, 0});
    tap.Raise(&author, {1.5f, -2});
    EXPECT_EQ(reader.seen, "Wall 2.000000;1.500000;");
    EXPECT_EQ(hit.StateToString(), "0   Author  Wall  (0.0, 2.0, 0.0)");
    EXPECT_EQ(tap.StateToString(), "0   Author  (1.5, -2.0)");
    hit.Raise(&author);
    EXPECT_EQ(reader.seen, "Wall 2.000000;1.500000;") << "the plain raise still asks about its author";
}

TEST_F(TriggerTest, ContentRaisesATriggerByNameAndACopyStartsWithoutSubscribers) {
    SimpleTrigger& trigger = Load("door");
    // The type must be known before Spawn reads content that names it.
    Types::Register<ClickPad>("ClickPad");
    trigger.AddCallback(Listening("L"), &Listener::Heard);
    SceneObject& button = Spawn(R"(
        name: ClickPad
        components:
          - type: ClickPad
            onClick: [{target: "@triggers/door", call: Raise}]
    )");
    // The reference in the content resolves to the same asset object that L subscribed to; with a
    // separate instance the log would stay empty.
    button.Get<ClickPad>()->onClick.Invoke();
    EXPECT_EQ(log.size(), 1u);
    // The copy gets the object's name in brackets and an empty list, so raising it wouldn't reach
    // L.
    auto* copy = dynamic_cast<SimpleTrigger*>(trigger.GetClone("Guard"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "door [Guard]");
    EXPECT_TRUE(copy->subscriptions().empty());
}

}  // namespace
}  // namespace tf
