/*
 * Supplies the classes that the content tests write in YAML, and the fixture that registers them.
 * Each described class binds YAML names to its members in a static Describe, and SetUp gives it
 * the name that content uses, such as TestKinds for Kinds. Members left out of Describe cannot be
 * set from content, so the tests use them to record what the engine did.
 */
#pragma once

#include "engine/content/action_list.h"
#include "engine/content/asset.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tf::content_test {

enum class Mood { Calm, Alert };

// A plain value with no registered name of its own; content reaches it through the range field of
// Kinds.
struct Range {
    float min = 0;
    float max = 1;
    static void Describe(Type<Range>& type) {
        type.Field("min", &Range::min);
        // Required in spite of the default of 1 above: {max: 5} loads with min left at 0, while
        // {min: 0} is an error.
        type.Field("max", &Range::max).Required();
    }
};

/// A shared value asset that points at another of its kind.
class Speed : public Asset {
public:
    static void Describe(Type<Speed>& type) {
        type.Field("value", &Speed::value);
        type.Field("next", &Speed::next);
    }
    float value = 0;
    Ref<Speed> next;
    // Not described, so only OnLoad changes it; a value above 1 shows that an asset was loaded
    // again.
    int loads = 0;
    // Starts at -1 to tell "OnLoad never ran" from "OnLoad ran before the fields were set", which
    // would leave 0.
    float valueWhenLoaded = -1;

protected:
    void OnLoad() override {
        ++loads;
        valueWhenLoaded = value;
    }
};

// Has no fields; it exists to be an asset of the wrong class where a Speed is expected.
class Other : public Asset {};

/// One field of every kind content can write.
class Kinds : public Component {
public:
    // The error for an unknown field lists the names in this order, and a test expects the list to
    // begin with flag, count.
    static void Describe(Type<Kinds>& type) {
        type.Field("flag", &Kinds::flag);
        type.Field("count", &Kinds::count);
        type.Field("ratio", &Kinds::ratio);
        type.Field("label", &Kinds::label);
        type.Field("mood", &Kinds::mood);
        type.Field("size", &Kinds::size);
        type.Field("offset", &Kinds::offset);
        type.Field("turn", &Kinds::turn);
        type.Field("tint", &Kinds::tint);
        type.Field("curve", &Kinds::curve);
        type.Field("fade", &Kinds::fade);
        type.Field("list", &Kinds::list);
        type.Field("range", &Kinds::range);
        type.Field("speed", &Kinds::speed);
    }
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    // The first number is w, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    AnimationCurve curve;
    Gradient fade;
    std::vector<int> list;
    Range range;
    Ref<Speed> speed;
};

/// References of each kind.
class Link : public Component {
public:
    static void Describe(Type<Link>& type) {
        type.Field("object", &Link::object);
        type.Field("transform", &Link::transform);
        type.Field("kinds", &Link::kinds);
        type.Field("any", &Link::any);
        type.Field("speed", &Link::speed);
        type.Field("many", &Link::many);
    }
    Ref<SceneObject> object;
    Ref<Transform> transform;
    Ref<Kinds> kinds;
    // Accepts a component of any class, so content has to name the class or leave the choice to
    // the lookup.
    Ref<Component> any;
    Ref<Speed> speed;
    std::vector<Ref<SceneObject>> many;
};

class Needs : public Component {
public:
    static void Describe(Type<Needs>& type) { type.Field("target", &Needs::target).Required(); }
    Ref<SceneObject> target;
};

/// Actions content can call, and a list of them to call.
class Counter : public Component {
public:
    // The order of the actions is part of the error texts, which list Hit, Add, Say, Fail.
    static void Describe(Type<Counter>& type) {
        type.Field("onHit", &Counter::onHit);
        type.Action("Hit", &Counter::Hit);
        type.Action("Add", &Counter::Add);
        type.Action("Say", &Counter::Say);
        type.Action("Fail", &Counter::Fail);
    }
    void Hit() { ++hits; }
    void Add(int amount) { hits += amount; }
    void Say(std::string text) { said = std::move(text); }
    // Throws so that a test can see the call list go on after a failing entry.
    void Fail() { throw std::runtime_error("broken on purpose"); }

    ActionList onHit;
    int hits = 0;
    std::string said;
    int created = 0, started = 0, frames = 0;
    // Shared by all counters and never emptied here. It keeps plain pointers that outlive their
    // components, so a test must clear it before loading what it wants to count.
    static inline std::vector<Counter*> woken;  // in the order they woke

protected:
    void OnCreate() override {
        ++created;
        woken.push_back(this);
    }
    void OnStart() override { ++started; }
    void OnFrame() override { ++frames; }
};

/// Something a component may derive ahead of Component, so that its Component part is not at its start.
struct Tagged {
    // The virtual destructor and the int below give this base a size, which moves the Component
    // part of Mixed away from its start.
    virtual ~Tagged() = default;
    // Not described; a field written at a wrong offset could change this 7.
    int tagged = 7;
};

// A Component pointer to this object differs from the Mixed pointer, so reading and cloning fields
// must convert between the two and not reinterpret the address.
class Mixed : public Tagged, public Component {
public:
    static void Describe(Type<Mixed>& type) {
        type.Field("count", &Mixed::count);
        type.Field("self", &Mixed::self);
    }
    int count = 0;
    Ref<SceneObject> self;
};

/// An application with the test classes registered and a content folder of its own.
class ContentTest : public testing::AppTest {
protected:
    // The application is set up first, then the names are registered, and the test body writes and
    // loads content only after that. A new test class needs a line here before YAML can name it.
    void SetUp() override {
        AppTest::SetUp();
        Types::Register<Speed>("TestSpeed");
        Types::Register<Other>("TestOther");
        Types::Register<Kinds>("TestKinds");
        Types::Register<Link>("TestLink");
        Types::Register<Needs>("TestNeeds");
        Types::Register<Counter>("TestCounter");
        Types::Register<Mixed>("TestMixed");
        RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Alert", Mood::Alert}});
        ContentFolder();
    }
};

}  // namespace tf::content_test
