/*
 * Loads valid content and checks the objects, components and assets that come out of it. The tests
 * write YAML files into the fixture's content folder, then spawn a text, fetch a template or load
 * a scene, and compare the live objects with what was written. They cover field values, templates
 * and overrides, references, cloning, action lists, assets and scenes. Order matters in each:
 * files are written before the load that reads them, and starting and frame counts are read only
 * after a step.
 */
#include "content_test_types.h"
#include "engine/content/content.h"
#include "engine/content/templates.h"
#include "engine/core/math.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace tf::content_test {
namespace {

using Loader = ContentTest;

// One object uses each field of Kinds in its YAML form, including the short forms where one number
// stands for a whole vector or rotation.
TEST_F(Loader, LoadsEveryKindOfField) {
    // The ignore entry lists a pair of layers that must not collide; the pair is checked at the
    // end of the test by number.
    WriteContent("layers.yaml", "names: {0: Default, 8: Walls, 9: Glass}\nignore: [[Walls, Glass]]\n");
    WriteContent("variables/fast.yaml", "type: TestSpeed\nvalue: 4.5\n");
    SceneObject& object = Spawn(R"(
        name: Crate
        layer: Walls
        tag: Prop
        active: false
        position: [1, 2, 3]
        rotation: 90
        scale: 2
        components:
          - type: TestKinds
            enabled: false
            flag: yes
            count: -3
            ratio: 0.25
            label: "a crate"
            mood: Alert
            size: [1, 2]
            offset: 7
            turn: [0, 180, 0]
            tint: "#FF800080"
            curve: [[0, 0], [2, 10], [4, 0]]
            fade: {colors: [[0, "#000000"], [1, [1, 1, 1]]], alphas: [[0, 0], [1, 1]]}
            list: [3, 1, 2]
            range: {max: 5}
            speed: variables/fast
    )");
    EXPECT_EQ(object.name(), "Crate");
    EXPECT_EQ(object.layer(), 8);
    EXPECT_EQ(object.tag(), "Prop");
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(1, 2, 3));
    // A single number for rotation is a turn in degrees about the y axis. The angle passes through
    // a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(object.transform().localEulerAngles().y, 90, 1e-3);
    // One number for scale fills all three axes, as the 7 does for offset further down.
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2));

    auto* kinds = object.Get<Kinds>();
    ASSERT_NE(kinds, nullptr);
    // The enabled key is accepted although Kinds does not describe it; it belongs to components in
    // general.
    EXPECT_FALSE(kinds->enabled());
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -3);
    EXPECT_FLOAT_EQ(kinds->ratio, 0.25f);
    EXPECT_EQ(kinds->label, "a crate");
    EXPECT_EQ(kinds->mood, Mood::Alert);
    EXPECT_EQ(kinds->size, glm::vec2(1, 2));
    EXPECT_EQ(kinds->offset, glm::vec3(7));
    // Three numbers for a quaternion field are read as angles in degrees, here half a turn about
    // y.
    EXPECT_NEAR(EulerAngles(kinds->turn).y, 180, 1e-3);
    // The colour is written as red, green, blue, alpha in pairs of hex digits: FF, 80, 00, 80. Hex
    // 80 is 128, so green and alpha are both 128 / 255, about 0.502.
    EXPECT_NEAR(kinds->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(kinds->tint.a, 128 / 255.0f, 1e-6);
    // Keys without tangents join in straight lines.
    EXPECT_FLOAT_EQ(kinds->curve.Evaluate(1), 5);
    // Halfway down from 10 at time 2 to 0 at time 4, which gives 5 again, as on the way up.
    EXPECT_FLOAT_EQ(kinds->curve.Evaluate(3), 5);
    // Colours and alphas are separate key lists here: black to white and 0 to 1, both 0.5 in the
    // middle.
    EXPECT_NEAR(kinds->fade.Evaluate(0.5f).r, 0.5f, 1e-5);
    EXPECT_NEAR(kinds->fade.Evaluate(0.5f).a, 0.5f, 1e-5);
    EXPECT_EQ(kinds->list, (std::vector<int>{3, 1, 2}));
    // Left out of the YAML, so the default from the class stays.
    EXPECT_EQ(kinds->range.min, 0);
    EXPECT_EQ(kinds->range.max, 5);
    // Stops the test when the asset was not found, since the next line reads through the
    // reference.
    ASSERT_TRUE(kinds->speed);
    EXPECT_FLOAT_EQ(kinds->speed->value, 4.5f);
    EXPECT_EQ(Layers::NameToLayer("Walls"), 8);
    EXPECT_FALSE(Layers::Collide(8, 9)) << "pairs under ignore never collide";
    // Ignoring Walls with Glass covers that pair only; Walls still collide with Walls.
    EXPECT_TRUE(Layers::Collide(8, 8));
    EXPECT_EQ(Layers::LayerToName(0), "Default");
}

// Three components of one class on a single object, each with other short forms for curves,
// colours and gradients.
TEST_F(Loader, CurveAndColourShorthands) {
    SceneObject& object = Spawn(R"(
        name: Curves
        components:
          - {type: TestKinds, curve: {linear: [0, 1, 2, 3]}, tint: [0.5, 0.25, 1]}
          - {type: TestKinds, curve: [{t: 0, v: 0, out: 0}, {t: 1, v: 1, in: 0}]}
          - {type: TestKinds, curve: {constant: [0, 1, 7]}, fade: [[0, "#FF000000"], [1, "#FF0000"]]}
    )");
    // The indexes used below rely on components keeping the order in which the YAML lists them.
    std::vector<Kinds*> all = object.GetAll<Kinds>();
    ASSERT_EQ(all.size(), 3u);
    // The linear form is start time, start value, end time, end value. From 1 at time 0 to 3 at
    // time 2, time 1 gives 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(all[0]->curve.Evaluate(1), 2);
    // Three numbers leave out alpha, which then is 1.
    EXPECT_EQ(all[0]->tint, Color(0.5f, 0.25f, 1, 1));
    // The middle cannot tell an eased curve from a straight one, since both give 0.5 there. The
    // check at 0.25 can: with flat tangents the cubic gives 3 * 0.0625 - 2 * 0.015625, about
    // 0.156.
    EXPECT_FLOAT_EQ(all[1]->curve.Evaluate(0.5f), 0.5f);
    EXPECT_LT(all[1]->curve.Evaluate(0.25f), 0.25f) << "flat tangents ease in";
    // The constant form is start time, end time, value, so the curve is 7 throughout.
    EXPECT_FLOAT_EQ(all[2]->curve.Evaluate(0.5f), 7);
    // In the short gradient form each colour brings its own alpha: 00 in the first and, with only
    // six digits, full alpha in the second. The middle is 0.5, while red stays at 1.
    EXPECT_NEAR(all[2]->fade.Evaluate(0.5f).a, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(all[2]->fade.Evaluate(0.5f).r, 1);
}

TEST_F(Loader, TemplateExtendsAnotherAndOverridesOneField) {
    WriteContent("templates/enemy.yaml", R"(
        name: Enemy
        tag: Enemy
        components:
          - {type: TestKinds, count: 1, label: enemy}
        children:
          - name: Body
            position: [0, 1, 0]
            components: [{type: TestKinds, count: 10}]
    )");
    // Gives neither name nor tag. The tag comes from the base, but the name does not: the root is
    // called guard, not Enemy.
    WriteContent("templates/guard.yaml", R"(
        extends: templates/enemy
        components:
          - {type: TestKinds, count: 2}
    )");
    // The derived template is fetched first, so its base has to be loaded on the way without being
    // asked for separately.
    SceneObject& guard = Templates::Get("templates/guard");
    SceneObject& enemy = Templates::Get("templates/enemy");
    EXPECT_TRUE(guard.asleep());
    EXPECT_EQ(guard.name(), "guard") << "a template's root is named after its file unless it says otherwise";
    EXPECT_EQ(guard.tag(), "Enemy");
    ASSERT_EQ(guard.GetAll<Kinds>().size(), 1u) << "an entry of an existing class merges into it";
    // Count is replaced by the guard's 2 while label, which the guard does not mention, keeps the
    // base's text: merging goes field by field, not component by component.
    EXPECT_EQ(guard.Get<Kinds>()->count, 2);
    EXPECT_EQ(guard.Get<Kinds>()->label, "enemy");
    EXPECT_FALSE(guard.Get<Kinds>()->awake()) << "templates never wake";
    Transform* body = guard.transform().Find("Body");
    ASSERT_NE(body, nullptr);
    // The child is inherited whole, with its component, although the guard lists no children.
    EXPECT_EQ(body->object().Get<Kinds>()->count, 10);
    EXPECT_EQ(enemy.Get<Kinds>()->count, 1) << "the base template is untouched";
    EXPECT_EQ(&Templates::Get("templates/guard"), &guard) << "built once";
}

// Covers the three ways an instance changes its template: entries that match are merged, entries
// that match nothing are added, and override paths reach objects further down.
TEST_F(Loader, InstanceOverridesMergeAddAndReachDeep) {
    WriteContent("templates/guard.yaml", R"(
        components:
          - {type: TestKinds, count: 1, label: base}
        children:
          - name: Body
            components: [{type: TestKinds, count: 10}]
            children:
              - {name: Hand}
    )");
    // The component entries are matched by class in order. The first TestKinds takes the
    // template's only one, the second finds none left, and TestCounter has no counterpart, so both
    // of these are added.
    SceneObject& guard = Spawn(R"(
        template: templates/guard
        name: Guard1
        position: [5, 0, 0]
        components:
          - {type: TestKinds, count: 2}
          - {type: TestKinds, count: 3}
          - {type: TestCounter}
        children:
          - name: Body
            components: [{type: TestKinds, count: 11}]
          - name: Extra
        override:
          "Body/Hand": {position: [0, 0, 1], tag: Hand}
          "Body:TestKinds": {label: deep}
    )");
    EXPECT_EQ(guard.name(), "Guard1");
    EXPECT_EQ(guard.transform().localPosition(), glm::vec3(5, 0, 0));
    std::vector<Kinds*> own = guard.GetAll<Kinds>();
    ASSERT_EQ(own.size(), 2u) << "the second entry of a class finds no second component and is added";
    EXPECT_EQ(own[0]->count, 2);
    EXPECT_EQ(own[0]->label, "base");
    EXPECT_EQ(own[1]->count, 3);
    EXPECT_NE(guard.Get<Counter>(), nullptr);
    // Children are matched by name: Body merges into the template's child and Extra is new, which
    // makes two and not three.
    ASSERT_EQ(guard.transform().childCount(), 2u);
    SceneObject& body = guard.transform().GetChild(0).object();
    // The 11 comes from the children entry and the label from the override. Both reach the same
    // component, which is allowed because they set different fields.
    EXPECT_EQ(body.Get<Kinds>()->count, 11);
    EXPECT_EQ(body.Get<Kinds>()->label, "deep");
    EXPECT_EQ(guard.transform().GetChild(1).object().name(), "Extra");
    // Hand is not mentioned under children; only the override path leads to it.
    SceneObject& hand = guard.transform().Find("Body/Hand")->object();
    EXPECT_EQ(hand.tag(), "Hand");
    EXPECT_EQ(hand.transform().localPosition(), glm::vec3(0, 0, 1));
    EXPECT_TRUE(guard.Get<Counter>()->awake()) << "a spawned instance wakes";
    // Read after the instance was changed, so a component shared between the two would show 2
    // here.
    EXPECT_EQ(Templates::Get("templates/guard").Get<Kinds>()->count, 1) << "the template is untouched";
}

// Two Link components, one at the top and one two levels down, resolve the same kinds of path from
// different starting points.
TEST_F(Loader, ReferencesWithinTheTreeToAssetsAndToTemplates) {
    WriteContent("variables/fast.yaml", "type: TestSpeed\nvalue: 9\n");
    WriteContent("templates/bullet.yaml", "components: [{type: TestCounter}]\n");
    // References may point at objects that come later in the text, as the root's to Body and Hand
    // do, so they cannot be resolved until the whole tree exists.
    SceneObject& root = Spawn(R"(
        name: Root
        components:
          - type: TestLink
            object: Body/Hand
            transform: /Root/Body
            kinds: Body
            any: ":TestCounter"
            speed: variables/fast
            many: [., "@templates/bullet", Body/Hand/../..]
          - type: TestCounter
        children:
          - name: Body
            components: [{type: TestKinds, speed: "@variables/fast"}]
            children:
              - name: Hand
                components: [{type: TestLink, object: .., any: "../..:TestLink", kinds: /Root/Body}]
    )");
    SceneObject& body = root.transform().GetChild(0).object();
    SceneObject& hand = body.transform().GetChild(0).object();
    SceneObject& bullet = Templates::Get("templates/bullet");
    const Link& top = *root.Get<Link>();
    EXPECT_EQ(top.object.get(), &hand) << "relative, below this object";
    EXPECT_EQ(top.transform.get(), &body.transform()) << "absolute, from the file's top object";
    EXPECT_EQ(top.kinds.get(), body.Get<Kinds>()) << "an object stands for its first component of the field's class";
    EXPECT_EQ(top.any.get(), root.Get<Counter>()) << "a component named by its class";
    // One side wrote the path plainly and the other with a leading @; both must give the very same
    // asset, not an equal one.
    EXPECT_EQ(top.speed.get(), body.Get<Kinds>()->speed.get()) << "assets are shared";
    EXPECT_FLOAT_EQ(top.speed->value, 9);
    EXPECT_EQ(top.speed->name(), "fast");
    // The path of a YAML asset leaves out the extension, just as content writes it.
    EXPECT_EQ(top.speed->path(), "variables/fast");
    ASSERT_EQ(top.many.size(), 3u);
    EXPECT_EQ(top.many[0].get(), &root);
    EXPECT_EQ(top.many[1].get(), &bullet) << "a template, by its path";
    // Body/Hand/../.. goes two down and two up again, ending at the object it started from.
    EXPECT_EQ(top.many[2].get(), &root);
    const Link& low = *hand.Get<Link>();
    EXPECT_EQ(low.object.get(), &body) << "the parent";
    // From Hand, ../.. leads through Body to Root, and the class after the colon picks Root's Link
    // instead of its first component.
    EXPECT_EQ(low.any.get(), &top);
    EXPECT_EQ(low.kinds.get(), body.Get<Kinds>());
}

// The template refers to itself in both directions, to an asset and to an object outside. Each
// kind of reference has to be treated differently when the tree is copied.
TEST_F(Loader, CloneOfALoadedTreeMapsInnerReferencesAndKeepsOuterOnes) {
    WriteContent("variables/fast.yaml", "type: TestSpeed\n");
    SceneObject& outside = Spawn("name: Outside\ncomponents: [{type: TestKinds}]\n");
    WriteContent("templates/turret.yaml", R"(
        components:
          - {type: TestLink, object: Gun, speed: variables/fast}
          - type: TestCounter
            onHit: [{target: Gun, call: Hit}]
        children:
          - name: Gun
            components:
              - {type: TestCounter}
              - {type: TestLink, object: .., any: "..:TestCounter"}
    )");
    SceneObject& original = Templates::Get("templates/turret");
    // A reference from the template to a scene object is not something content can write, so give one.
    original.Get<Link>()->kinds = outside.Get<Kinds>();

    // The source is a sleeping template, but the copy is a live object and must be awake.
    SceneObject& copy = SceneObject::Instantiate(original);
    SceneObject& gun = copy.transform().GetChild(0).object();
    EXPECT_FALSE(copy.asleep());
    // Compared with the copy's own Gun: a reference copied unchanged would still point into the
    // template.
    EXPECT_EQ(copy.Get<Link>()->object.get(), &gun);
    EXPECT_EQ(gun.Get<Link>()->object.get(), &copy);
    EXPECT_EQ(gun.Get<Link>()->any.get(), copy.Get<Counter>());
    EXPECT_EQ(copy.Get<Link>()->kinds.get(), outside.Get<Kinds>()) << "outside the tree stays";
    EXPECT_EQ(copy.Get<Link>()->speed.get(), original.Get<Link>()->speed.get()) << "assets stay shared";
    // Invoked on the copy, so the hit must land on the copy's Gun. The template's Gun is checked
    // for 0 to rule out that it was called instead.
    copy.Get<Counter>()->onHit.Invoke();
    EXPECT_EQ(gun.Get<Counter>()->hits, 1) << "an action's target is mapped into the copy";
    EXPECT_EQ(original.transform().GetChild(0).object().Get<Counter>()->hits, 0);
}

// Uses Mixed, whose Component part is not at its start, to check that fields are written to and
// copied from the right addresses.
TEST_F(Loader, FieldsOfAComponentThatDerivesAnotherClassFirst) {
    SceneObject& original = Spawn("name: M\ncomponents: [{type: TestMixed, count: 4, self: .}]\n");
    const Mixed& loaded = *original.Get<Mixed>();
    EXPECT_EQ(loaded.count, 4);
    // Still the default, so writing count did not spill into the other base class.
    EXPECT_EQ(loaded.tagged, 7);
    const Mixed& copy = *SceneObject::Instantiate(original).Get<Mixed>();
    EXPECT_EQ(copy.count, 4);
    EXPECT_EQ(copy.tagged, 7);
    // The reference was to the original itself and must now lead to the copy.
    EXPECT_EQ(copy.self.get(), &copy.object());
}

// The list mixes calls without argument, with a number and with a text, and has a throwing entry
// in the middle.
TEST_F(Loader, ActionsAreCalledByNameWithAndWithoutArgument) {
    SceneObject& root = Spawn(R"(
        name: Root
        components:
          - type: TestCounter
            onHit:
              - {target: ., call: Hit}
              - {target: /Root/Other, call: Add, arg: 3}
              - {target: ., call: Fail}
              - {target: "Other:TestCounter", call: Say, arg: hello}
        children:
          - {name: Other, components: [{type: TestKinds}, {type: TestCounter}]}
    )");
    Counter& own = *root.Get<Counter>();
    Counter& other = *root.transform().GetChild(0).object().Get<Counter>();
    ExpectFaults(1);
    own.onHit.Invoke();
    EXPECT_EQ(own.hits, 1);
    // Other has a TestKinds first, which has no Add, so the search goes on to its TestCounter. The
    // argument 3 is added to 0.
    EXPECT_EQ(other.hits, 3) << "an object stands for its first component that has the action";
    EXPECT_EQ(other.said, "hello") << "an action after one that threw still runs";
    ASSERT_EQ(faults().size(), 1u);
    // The fault is named by the registered class name, the action and the object, so content
    // authors can find the entry.
    EXPECT_EQ(faults()[0].where, "TestCounter.Fail on Root");

    // Two of the four entries point at this object; after the step they have no target any more.
    SceneObject::Destroy(root.transform().GetChild(0).object());
    Step();
    // Fail on Root throws again on the second call, so one more fault is due. The two entries
    // without a target add none.
    ExpectFaults(1);
    own.onHit.Invoke();
    EXPECT_EQ(own.hits, 2) << "a target that is gone is passed over";
}

// The two assets refer to each other, so loading one needs the other before the first is finished.
// The second must be given the unfinished first instead of loading it again.
TEST_F(Loader, AssetsAreSharedMayPointAtEachOtherAndCanBeCloned) {
    WriteContent("variables/a.yaml", "type: TestSpeed\nvalue: 1\nnext: variables/b\n");
    WriteContent("variables/b.yaml", "type: TestSpeed\nvalue: 2\nnext: variables/a\n");
    Speed& a = Assets::Load<Speed>("variables/a");
    Speed& b = Assets::Load<Speed>("variables/b");
    EXPECT_EQ(a.next.get(), &b);
    EXPECT_EQ(b.next.get(), &a);
    // The call without a class returns the same object as the typed one, so the class asked for
    // plays no part in what is shared.
    EXPECT_EQ(&Assets::Load("variables/a"), &a);
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(b.loads, 1);
    // The value from the file; had OnLoad come before the fields, it would have recorded the
    // default 0.
    EXPECT_FLOAT_EQ(a.valueWhenLoaded, 1) << "OnLoad runs once the fields are set";

    Speed& copy = Assets::Clone(a, "a [Guard]");
    EXPECT_NE(&copy, &a);
    EXPECT_EQ(copy.name(), "a [Guard]");
    EXPECT_FLOAT_EQ(copy.value, 1);
    // Cloning stops at the asset itself: the copy points at the shared b, not at a copy of it.
    EXPECT_EQ(copy.next.get(), &b);
    // A count of 2 would mean that the source's count was carried over and then raised by another
    // load.
    EXPECT_EQ(copy.loads, 1);
    // The asset is already loaded, and asking for it as another class still has to fail, not hand
    // back a wrongly typed reference.
    EXPECT_THROW(Assets::Load<Other>("variables/a"), ContentError);
}

// The loader turns any .txt file into a Speed whose value is the file's size, which makes it easy
// to see that it ran on the right file.
TEST_F(Loader, RegisteredLoadersReadOtherKindsOfFile) {
    // Registered by extension, dot included, and before the first load of such a file. The loader
    // hands over ownership of what it made; name and path are filled in by the caller, as the
    // checks below show.
    Assets::RegisterLoader(".txt", [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
        auto made = std::make_unique<Speed>();
        made->value = static_cast<float>(std::filesystem::file_size(file));
        return made;
    });
    WriteContent("notes/hello.txt", "hello");
    WriteContent("variables/n.yaml", "type: TestSpeed\nnext: notes/hello.txt\n");
    Speed& note = Assets::Load<Speed>("notes/hello.txt");
    // The name drops folder and extension, but the path keeps the extension, because .txt has to
    // be written out to choose the loader.
    EXPECT_EQ(note.name(), "hello");
    EXPECT_EQ(note.path(), "notes/hello.txt");
    EXPECT_FLOAT_EQ(note.value, 6);  // the text and the line end the fixture adds
    // A reference inside YAML reaches the same loader and the same shared object as the direct
    // call.
    EXPECT_EQ(Assets::Load<Speed>("variables/n").next.get(), &note);
}

// The scene is built from a second scene file, a template and its own overrides, and is then
// stepped to see when its components start.
TEST_F(Loader, SceneExtendsARigAndRunsOnceTheWorldWakesIt) {
    WriteContent("scenes/rig.yaml", R"(
        objects:
          - name: Agent
            components: [{type: TestCounter}]
          - name: Camera
            components: [{type: TestLink, object: /Agent}]
    )");
    WriteContent("templates/guard.yaml", "components: [{type: TestCounter}, {type: TestLink}]\n");
    // The list is static and may still hold counters of earlier tests, which would upset the count
    // and the indexes below.
    Counter::woken.clear();
    LoadSceneYaml("Level", R"(
        extends: scenes/rig
        objects:
          - template: templates/guard
            name: Guard
            components: [{type: TestCounter}, {type: TestLink, object: /Agent, any: "/Camera:TestLink"}]
        override:
          Agent: {position: [0, 0, 4]}
    )");
    EXPECT_EQ(Scenes::Active().name(), "Level");
    // Exactly two also shows that the guard's TestCounter entry merged into the template's
    // component and did not add a second one. The rig's objects come first, so index 0 is Agent
    // and index 1 is Guard.
    ASSERT_EQ(Counter::woken.size(), 2u) << "both counters woke with the scene";
    SceneObject& agent = Counter::woken[0]->object();
    SceneObject& guard = Counter::woken[1]->object();
    EXPECT_EQ(agent.name(), "Agent");
    EXPECT_EQ(guard.name(), "Guard");
    // The override in the level moved an object that only the rig defines.
    EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 4));
    EXPECT_EQ(guard.Get<Link>()->object.get(), &agent) << "a level reaches the rig's objects";
    // The path /Camera:TestLink names a component in the rig; its owner is taken to check that the
    // rig's own reference to Agent still holds.
    SceneObject& camera = guard.Get<Link>()->any->object();
    EXPECT_EQ(camera.Get<Link>()->object.get(), &agent);
    EXPECT_EQ(guard.scene().id(), Scenes::Active());

    EXPECT_EQ(agent.Get<Counter>()->started, 0) << "starting waits for the next frame";
    // The first of the two steps starts the components and already counts as a frame: frames
    // reaches 2 while started stays at 1.
    Step(2);
    EXPECT_EQ(agent.Get<Counter>()->started, 1);
    EXPECT_EQ(guard.Get<Counter>()->frames, 2);
}

}  // namespace
}  // namespace tf::content_test
