/*
 * Covers the components that carry values between variables and the scene: labels, progress bars,
 * transforms and the placer for screen borders. Tests write to a variable or field, step a frame
 * so that the binding runs, and read the widget or transform it feeds. The variables are assets
 * loaded by name, so the test and the components spawned from YAML share the same objects. The
 * border placer is the exception to the stepping, as its result is read straight after the spawn.
 */
#include "framework/bindings/set_borders.h"
#include "framework/bindings/transform_extended.h"
#include "framework/bindings/ui_dynamic_label.h"
#include "framework/bindings/ui_progress_bar.h"

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/framework_fixture.h"
#include "framework/variables/variables.h"
#include "support/expect.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

using testing::ExpectVecNear;

class BindingsTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // These files give a type and no value, so a test sets what it needs before the step in
        // which a binding reads it.
        WriteContent("variables/whole.yaml", "type: IntegerVariable");
        WriteContent("variables/number.yaml", "type: FloatVariable");
        WriteContent("variables/other.yaml", "type: IntegerVariable");
        WriteContent("variables/spot.yaml", "type: Vector3Variable");
    }
    template <class V>
    static V& Var(const std::string& name) {
        // Assets are shared by path, which is why setting a value through this reference reaches
        // the label that names the same path.
        return Assets::Load<V>("variables/" + name);
    }
    /// A label over a text mesh, with the fields in `fields` (a flow map's inside).
    UIDynamicLabel& Label(const std::string& fields) {
        // Doubled braces are literal ones for fmt, and single ones take the label number and the
        // fields. The number gives every label in a test a different name.
        SceneObject& object = Spawn(fmt::format(
            "{{name: Label{}, components: [{{type: TextMesh}}, {{type: UIDynamicLabel, {}}}]}}", ++labels, fields));
        return *object.Get<UIDynamicLabel>();
    }
    static std::string Shown(const UIDynamicLabel& label) { return label.object().Get<TextMesh>()->text; }
    int labels = 0;
};

TEST_F(BindingsTest, ASimpleLabelShowsOneValueBetweenItsPrefixAndPostfix) {
    Var<IntegerVariable>("whole").SetValue(7);
    // The shift is added before the text is made: 7 + 1 shows as 8. For the second label 7 + 0.9 =
    // 7.9 is cut to 7, since a whole-number variable shows no fraction.
    UIDynamicLabel& shifted = Label("data: variables/whole, prefix: \"x \", postfix: \" left\", shift: 1");
    UIDynamicLabel& truncated = Label("data: variables/whole, shift: 0.9");
    EXPECT_EQ(Shown(shifted), "") << "the first write comes before the widgets are found";
    Step();
    EXPECT_EQ(Shown(shifted), "x 8 left");
    EXPECT_EQ(Shown(truncated), "7");

    struct Case {
        float value;
        int precision;
        bool zeros;
        const char* text;
    };
    // One label goes through all the cases, with a step after each change. A precision of -1
    // leaves the digits alone, and otherwise extra digits are cut: 12.5 at 0 gives "12". 1.05f is
    // stored slightly below 1.05, so two digits give "1.04". Trailing zeros appear only with
    // addZeros, and -0.04 cut to one digit shows "0" without a minus sign.
    UIDynamicLabel& number = Label("data: variables/number");
    for (const Case& c : {Case{12.5f, -1, false, "12.5"}, Case{12.5f, 0, false, "12"}, Case{12.5f, 3, false, "12.5"},
                          Case{12.5f, 3, true, "12.500"}, Case{3.14159f, 2, false, "3.14"}, Case{7, 2, false, "7"},
                          Case{7, 2, true, "7.00"}, Case{1.05f, 2, false, "1.04"}, Case{0.1f, -1, false, "0.1"},
                          Case{-2.25f, 1, false, "-2.2"}, Case{-0.5f, 1, false, "-0.5"}, Case{-0.04f, 1, false, "0"}}) {
        Var<FloatVariable>("number").SetValue(c.value);
        number.precisionPoint = c.precision;
        number.addZeros = c.zeros;
        Step();
        EXPECT_EQ(Shown(number), c.text) << c.value << " with " << c.precision;
    }

    Var<Vector3Variable>("spot").SetValue({1, 2.26f, -3});
    UIDynamicLabel& spot = Label("data: variables/spot");
    Step();
    // Vector parts are rounded to one digit, unlike the cut digits of single numbers: 2.26 becomes
    // 2.3.
    EXPECT_EQ(Shown(spot), "(1.0, 2.3, -3.0)");
}

TEST_F(BindingsTest, AComplexLabelFillsItsFormatAndShortensBigNumbers) {
    Var<IntegerVariable>("whole").SetValue(3);
    Var<IntegerVariable>("other").SetValue(10);
    UIDynamicLabel& ratio = Label(
        "labelType: Complex, formatString: \"{0} / {1}\", "
        "dataArray: [variables/whole, variables/other]");
    // The steps divide in turn: 2560000 / 1000 = 2560 with K, then / 1000 = 2.56 with M, which one
    // digit of precision cuts to 2.5.
    Var<FloatVariable>("number").SetValue(2560000);
    UIDynamicLabel& money = Label(
        "labelType: Complex, formatString: \"{0}\", dataArray: [variables/number], "
        "bigNumberReduction: true, steps: [1000, 1000], stepPrefixes: [K, M], "
        "precisionPoint: 1");
    Var<Vector3Variable>("spot").SetValue({1, 2.26f, -3});
    // The same argument may appear twice with different formats. A number format given to a vector
    // applies to each of its three parts, and 03d pads the whole number to "003".
    UIDynamicLabel& place = Label(
        "labelType: Complex, formatString: \"{0} {0:.2f} {1:03d}\", "
        "dataArray: [variables/spot, variables/whole]");
    Step();
    EXPECT_EQ(Shown(ratio), "3 / 10");
    EXPECT_EQ(Shown(money), "2.5M") << "digits are cut, not rounded";
    EXPECT_EQ(Shown(place), "(1.0, 2.3, -3.0) (1.00, 2.26, -3.00) 003");

    // 2500 passes the first step only and gets K, while 999 stays below it and gets no letter.
    for (auto [value, text] : {std::pair{2500.0f, "2.5K"}, std::pair{999.0f, "999"}}) {
        Var<FloatVariable>("number").SetValue(value);
        Step();
        EXPECT_EQ(Shown(money), text);
    }

    // A setter bound to a change event composes now; the widget follows on the next write.
    ratio.updateEveryFrame = false;
    ratio.formatString = "<{0}>";
    // The composed text goes into result while the widget keeps the old "3 / 10", because updating
    // every frame is switched off.
    ratio.GetStringFromBool(true);
    EXPECT_EQ(ratio.result.Value(), "<True>");
    ratio.GetStringFromColor(Color(1, 0.5f, 0, 1));
    EXPECT_EQ(ratio.result.Value(), "<RGBA(1.000, 0.500, 0.000, 1.000)>");
    EXPECT_EQ(Shown(ratio), "3 / 10");
    // UpdateText composes again from the variables, so the value 3 returns in the new format and
    // the colour passed in before is gone.
    ratio.UpdateText();
    EXPECT_EQ(Shown(ratio), "<3>");
}

TEST_F(BindingsTest, ALabelWritesItsTargetsWidgetsAndMayFeedATextVariable) {
    WriteContent("variables/caption.yaml", "type: StringVariable");
    SceneObject& shown = Spawn("{name: Shown, rect: true, components: [{type: Text}]}");
    Var<IntegerVariable>("whole").SetValue(4);
    // The target is set after the spawn but before the first step, so the text lands on the other
    // object's widget. The label's own TextMesh is of a different type, which shows that both
    // kinds of text widget are served.
    Label("data: variables/whole, result: {variable: variables/caption}").target = shown;
    Step();
    EXPECT_EQ(shown.Get<Text>()->text, "4");
    EXPECT_EQ(Var<StringVariable>("caption").Value(), "4");
}

TEST_F(BindingsTest, AProgressBarFillsByWhereItsValueLies) {
    SceneObject& bar = Spawn(R"(
        name: Bar
        rect: true
        components:
          - {type: Image, imageType: Filled}
          - {type: UIProgressBar, min: 0, max: 10, progress: 2.5}
    )");
    UIProgressBar& progress = *bar.Get<UIProgressBar>();
    const UiImage& image = *bar.Get<UiImage>();
    struct Case {
        float min, max, progress;
        bool reverse;
        float fill;
    };
    // 2.5 of 0 to 10 fills 0.25, and reversed 1 - 0.25 = 0.75. With min and max both 4 the range
    // is empty; the fill is then 0, or 1 when reversed, instead of a division by zero. A progress
    // of 20 is held at 1.
    for (const Case& c : {Case{0, 10, 2.5f, false, 0.25f}, Case{0, 10, 2.5f, true, 0.75f}, Case{4, 4, 4, false, 0},
                          Case{4, 4, 4, true, 1}, Case{0, 10, 20, false, 1}}) {
        progress.min.SetValue(c.min);
        progress.max.SetValue(c.max);
        progress.progress.SetValue(c.progress);
        progress.reverse = c.reverse;
        Step();
        EXPECT_FLOAT_EQ(image.fillAmount, c.fill);
    }

    // The fault is announced before the spawn that causes it. Three frames pass to show that a bar
    // without an image complains once and not in each frame.
    ExpectFaults(1);
    Spawn("{name: Bare, rect: true, components: [{type: UIProgressBar}]}");
    Step(3);
    EXPECT_NE(faults().back().what.find("needs an Image"), std::string::npos);
}

TEST_F(BindingsTest, ATransformBindingSetsAndReadsInWorldOrLocalTerms) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    SceneObject& child = Spawn("{name: Child}");
    // Passing false keeps the child's local values, so from here on the parent's offset of 10 and
    // scale of 2 apply to it.
    child.transform().SetParent(&parent.transform(), false);
    TransformExtended& binding = child.Add<TransformExtended>();
    binding.updPosition = TransformExtended::UpdaterStyle::ReadGlobal;
    binding.updRotation = TransformExtended::UpdaterStyle::SetLocal;
    binding.updScale = TransformExtended::UpdaterStyle::SetGlobal;
    // The position goes through the shared variable, so the value read from the scene lands in the
    // asset. Rotation and scale keep their values inside the binding.
    binding.position.useMode = VariableReference::UseMode::useVariable;
    binding.position.variable = Var<Vector3Variable>("spot");
    binding.rotation.SetValue({0, 90, 0});
    binding.scale.SetValue(glm::vec3(2));
    child.transform().SetLocalPosition({1, 0, 0});
    Step();
    // The local x of 1 is doubled by the parent's scale and moved by 10, which makes 12. A world
    // scale of 2 under a parent of scale 2 needs a local scale of 1.
    ExpectVecNear(Var<Vector3Variable>("spot").Value(), {12, 0, 0});
    ExpectVecNear(child.transform().localScale(), glm::vec3(1));
    EXPECT_LT(QuatAngle(child.transform().localRotation(), Euler(0, 90, 0)), 1e-3f);

    // Now the directions swap: position is written and scale is read. A local y of 3 becomes 6 in
    // the world, and the scale read back is the local 1 left by the earlier step.
    binding.updPosition = TransformExtended::UpdaterStyle::SetLocal;
    binding.updScale = TransformExtended::UpdaterStyle::ReadLocal;
    Var<Vector3Variable>("spot").SetValue({0, 3, 0});
    Step();
    ExpectVecNear(child.transform().position(), {10, 6, 0});
    ExpectVecNear(binding.scale.Value(), glm::vec3(1));
}

TEST_F(BindingsTest, TheBorderPlacerLaysFourChildrenAlongTheViewsEdgesOnTheFloor) {
    // The camera and the floor must exist before the borders are spawned, since no frame is
    // stepped before the borders' places are checked.
    SceneObject& camera = Make("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 10, 0});
    camera.transform().SetRotation(Euler(90, 0, 0));  // looking straight down
    Camera& view = camera.Add<Camera>();
    view.orthographic = true;
    view.orthographicSize = 4;
    Spawn("{name: Floor, components: [{type: BoxCollider, size: [100, 0.2, 100]}]}")
        .transform()
        .SetPosition({0, -0.1f, 0});
    SceneObject& borders = Spawn(R"(
        name: Borders
        components: [{type: SetBorders}]
        children: [{name: B0}, {name: B1}, {name: B2}, {name: B3}, {name: B4, position: [7, 7, 7]}, {name: B5}]
    )");
    // The view is 4.5 wide (540 x 960) and 8 deep on the floor, seen from above: its bottom edge
    // lies toward -z.
    const float halfWidth = 4 * 540.0f / 960.0f;
    // A border is twice as long as its edge: 2 x 4.5 = 9 along the bottom here and 2 x 8 = 16 for
    // the next child.
    Transform& bottom = borders.transform().GetChild(0);
    EXPECT_NEAR(bottom.localScale().x, 2 * 2 * halfWidth, 1e-3f);
    ExpectVecNear(bottom.rotation() * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-4f);
    // The border's centre lies half a unit beyond the view's edge, along its own downward axis, so
    // the expected position is z = -4 plus that offset.
    const glm::vec3 down = bottom.rotation() * glm::vec3(0, -0.5f, 0);
    ExpectVecNear(bottom.position(), glm::vec3(0, 0, -4) + down, 1e-3f);
    EXPECT_NEAR(borders.transform().GetChild(1).localScale().x, 2 * 8, 1e-3f);
    // Only the first four children are borders. The fifth keeps its authored place and the sixth
    // stays at the origin.
    ExpectVecNear(borders.transform().GetChild(4).position(), glm::vec3(7), 1e-5f);
    ExpectVecNear(borders.transform().GetChild(5).position(), glm::vec3(0), 1e-5f);
}

}  // namespace
}  // namespace tf
