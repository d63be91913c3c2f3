/*
 * Checks that GenerateMe gives an object tree private copies of the assets whose names begin with
 * an underscore, and redirects the references in that tree to them. The swap happens when the tree
 * wakes, so tests either spawn complete content or assemble an inactive object and activate it
 * last. Shared returns the original asset, and comparing addresses with it shows whether a
 * reference was redirected. The later tests cover template instances, a second tree that borrows
 * the first one's copies, and searches for references that share an asset.
 */
#include "framework/variables/generate_me.h"

#include "engine/content/templates.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/framework_fixture.h"
#include "framework/triggers/trigger.h"
#include "framework/variables/variable_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

/// A value object that is not a reference: its asset is not looked at.
struct Wrapped : FieldStruct {
    static void Describe(Type<Wrapped>& type) { type.Field("hp", &Wrapped::hp); }
    // Names an underscore asset, but inside a plain value object, so it keeps pointing to the
    // shared original.
    Ref<FloatVariable> hp;
};

/// Names assets in every way a component can.
class Uses : public Component {
public:
    static void Describe(Type<Uses>& type) {
        type.Field("hp", &Uses::hp);
        type.Field("list", &Uses::list);
        type.Field("speed", &Uses::speed);
        type.Field("speeds", &Uses::speeds);
        type.Field("trigger", &Uses::trigger);
        type.Field("wrapped", &Uses::wrapped);
        type.Field("asset", &Uses::asset);
    }
    Ref<FloatVariable> hp;
    std::vector<Ref<FloatVariable>> list;
    FloatReference speed;
    std::vector<FloatReference> speeds;
    Ref<SimpleTrigger> trigger;
    Wrapped wrapped;
    // Content can put a float variable here, but the declared kind decides, so the reference isn't
    // redirected.
    Ref<Asset> asset;  // declared as a plain asset: not a cloneable kind
};

class GenerateMeTest : public testing::FrameworkTest {
protected:
    // The base set-up runs first, since the content written here relies on it. The names cover the
    // rule's edges: with the underscore, without it, and nothing but the underscore.
    void SetUp() override {
        FrameworkTest::SetUp();
        Types::Register<Uses>("Uses");
        for (const char* name : {"_hp", "hp", "_speed", "_"})
            WriteContent(std::string("variables/") + name + ".yaml", "{type: FloatVariable, value: 1}");
        WriteContent("triggers/_hit.yaml", "{type: SimpleTrigger}");
    }
    // Repeated loads give the same object, which is what makes the address comparisons below
    // meaningful.
    static FloatVariable& Shared(const std::string& name) { return Assets::Load<FloatVariable>("variables/" + name); }
};

TEST_F(GenerateMeTest, EveryAssetNamedWithAnUnderscoreGetsOneCopyForTheObject) {
    SceneObject& enemy = Spawn(R"(
        name: Enemy
        components:
          - type: GenerateMe
          - type: Uses
            hp: variables/_hp
            list: [variables/hp, variables/_hp, variables/_]
            speed: {variable: variables/_speed}
            speeds: [{variable: variables/_hp}, 3]
            trigger: triggers/_hit
            wrapped: {hp: variables/_hp}
            asset: variables/_hp
        children:
          - name: Body
            components: [{type: Uses, hp: variables/_hp, speed: {useMode: useConstant, variable: variables/_speed}}]
    )");
    Uses& top = *enemy.Get<Uses>();
    // Body has no generator of its own; the one on its parent walks down to it.
    Uses& body = *enemy.transform().GetChild(0).object().Get<Uses>();
    // The tree names _hp in several places. Each redirected one must hold this very pointer, not
    // just an equal copy.
    FloatVariable* copy = top.hp.get();
    ASSERT_NE(copy, &Shared("_hp"));
    EXPECT_EQ(copy->name(), "_hp [Enemy]");
    EXPECT_EQ(body.hp.get(), copy) << "one copy wherever the asset is named in the tree";
    EXPECT_EQ(top.list[0].get(), &Shared("hp")) << "no underscore: shared";
    EXPECT_EQ(top.list[1].get(), copy);
    EXPECT_EQ(top.list[2]->name(), "_ [Enemy]") << "a name that is only the underscore counts";
    EXPECT_EQ(top.speed.variable->name(), "_speed [Enemy]");
    // The second element of speeds is the constant 3 with no variable, which the walk has to pass
    // over.
    EXPECT_EQ(top.speeds[0].variable.get(), copy);
    EXPECT_EQ(top.trigger->name(), "_hit [Enemy]");
    EXPECT_EQ(top.wrapped.hp.get(), &Shared("_hp")) << "other value objects are not looked into";
    EXPECT_EQ(top.asset.get(), &Shared("_hp")) << "a field of a kind that cannot be copied";
    EXPECT_EQ(body.speed.variable.get(), &Shared("_speed")) << "a constant-mode reference is left alone";

    GenerateMe& generator = *enemy.Get<GenerateMe>();
    // Looks up by original and returns the copy, or null for an asset that was never copied, such
    // as hp.
    EXPECT_EQ(generator.GetClone(&Shared("_hp")), copy);
    EXPECT_EQ(generator.GetClone(&Shared("hp")), nullptr);
    // Counts distinct assets, not references: _hp is redirected in three fields of the root and
    // one of Body but has a single entry.
    EXPECT_EQ(generator.gens().size(), 4u) << "_hp, _, _speed and _hit";
}

TEST_F(GenerateMeTest, EachInstanceOfATemplateGetsItsOwnCopy) {
    WriteContent("templates/enemy.yaml", "components: [{type: GenerateMe}, {type: Uses, hp: variables/_hp}]");
    SceneObject& prototype = Templates::Get("templates/enemy");
    EXPECT_EQ(prototype.Get<Uses>()->hp.get(), &Shared("_hp")) << "the template itself never wakes";
    // Each instance starts from the prototype's untouched reference and makes its own copy on
    // waking. Had the prototype been redirected, the instances would start from a copy instead of
    // the original.
    FloatVariable* first = SceneObject::Instantiate(prototype).Get<Uses>()->hp.get();
    FloatVariable* second = SceneObject::Instantiate(prototype).Get<Uses>()->hp.get();
    EXPECT_NE(first, &Shared("_hp"));
    EXPECT_NE(second, &Shared("_hp"));
    EXPECT_NE(first, second);
    // Both copies start at 1 from the content; writing 5 to one must leave the other at 1.
    first->SetValue(5);
    EXPECT_EQ(second->value, 1);
}

TEST_F(GenerateMeTest, AnAssetWithoutANameStaysShared) {
    FloatVariable& nameless = Assets::Clone(Shared("_hp"), "");
    SceneObject& holder = Make("Holder");
    // Inactive while it is assembled, so the generator wakes only after hp has been assigned.
    holder.SetActive(false);
    holder.Add<GenerateMe>();
    holder.Add<Uses>().hp = nameless;
    holder.SetActive(true);
    EXPECT_EQ(holder.Get<Uses>()->hp.get(), &nameless);
}

TEST_F(GenerateMeTest, AConnectedTreeTakesThisScopesCopiesAndDoesNoWalkOfItsOwn) {
    SceneObject& main = Spawn("{name: Main, components: [{type: GenerateMe}, {type: Uses, hp: variables/_hp}]}");
    SceneObject& side = Make("Side");
    // The side tree must stay asleep until it is connected; waking first, its generator would make
    // copies named for Side.
    side.SetActive(false);
    GenerateMe& sideGenerator = side.Add<GenerateMe>();
    Uses& sideUses = side.Add<Uses>();
    sideUses.hp = Shared("_hp");
    sideUses.speed = FloatReference();
    // The mode has to be set by hand, because a reference in constant mode is left alone.
    sideUses.speed.useMode = VariableReference::UseMode::useVariable;
    sideUses.speed.variable = Shared("_speed");
    GenerateMe& mainGenerator = *main.Get<GenerateMe>();
    // Main's own content names only _hp, so its copy is reused, while _speed gets a new copy named
    // for Main. That makes the two entries counted below. The connection also marks the side
    // generator external, so waking it starts no walk.
    mainGenerator.AddAsExternalConnection(sideGenerator);
    side.SetActive(true);
    EXPECT_TRUE(sideGenerator.external);
    EXPECT_EQ(sideUses.hp.get(), main.Get<Uses>()->hp.get()) << "the copy of the main scope";
    EXPECT_EQ(sideUses.speed.variable->name(), "_speed [Main]");
    EXPECT_EQ(sideGenerator.clones().size(), 2u) << "it holds the main scope's tables";

    // Marked external but connected to nothing, so no one redirects its reference and it keeps the
    // shared original.
    SceneObject& lone =
        Spawn("{name: Lone, components: [{type: GenerateMe, external: true}, {type: Uses, hp: variables/_hp}]}");
    EXPECT_EQ(lone.Get<Uses>()->hp.get(), &Shared("_hp")) << "marked external beforehand: no walk";
}

TEST_F(GenerateMeTest, PropagateDataAndFindTrendMeetTheReferencesThatShareAnAsset) {
    SceneObject& enemy = Spawn(R"(
        name: Enemy
        components:
          - type: GenerateMe
          - {type: Uses, speed: {variable: variables/_speed, constantValue: 4}}
        children:
          - {name: A, components: [{type: Uses, speed: {variable: variables/_speed}}]}
          - {name: B, components: [{type: Uses, speed: {variable: variables/_speed}}]}
          - {name: C, components: [{type: Uses, speed: {variable: variables/hp}}]}
    )");
    // Children by index: 0 is A, 1 is B and 2 is C.
    auto uses = [&](std::size_t child) -> Uses& { return *enemy.transform().GetChild(child).object().Get<Uses>(); };
    GenerateMe& generator = *enemy.Get<GenerateMe>();
    FloatReference& source = enemy.Get<Uses>()->speed;
    // Copies the source's constant value, 4, to the references in the tree that use the same
    // variable. A and B follow the copy of _speed as the source does, while C names hp and stays
    // at 0.
    generator.PropagateData(source);
    EXPECT_EQ(uses(0).speed.constantValue, 4);
    EXPECT_EQ(uses(1).speed.constantValue, 4);
    EXPECT_EQ(uses(2).speed.constantValue, 0) << "another asset";
    // A and B both match, and B wins as the later one. The reference passed in doesn't count as
    // its own match: C is alone with hp, so its search gives null.
    EXPECT_EQ(generator.FindTrend(source), &uses(1).speed) << "the last match in walk order";
    EXPECT_EQ(generator.FindTrend(uses(2).speed), nullptr);
}

}  // namespace
}  // namespace tf
