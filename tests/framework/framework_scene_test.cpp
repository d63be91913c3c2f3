/*
 * Plays the content-built scene headless: input is fed as keys and touches, frames are stepped,
 * and the results are read back from scene objects and shared assets. Objects are looked up by
 * path, while variables, materials and triggers are loaded by asset path, so a test and the scene
 * work on the same asset instance. Renaming an object or an asset in the content therefore breaks
 * these tests. Each test starts from a freshly loaded scene that has already run two frames.
 */
#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/framework_fixture.h"
#include "framework/meshes/progress_bar_mesh.h"
#include "framework/pools/cache_me.h"
#include "framework/triggers/trigger.h"
#include "framework/variables/generate_me.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

/// The framework's own scene, a shooting range built from content alone, played without a window.
class FrameworkScene : public testing::FrameworkTest {
protected:
    void SetUp() override {
        // The content directory goes into the options before the base SetUp runs. The scene is
        // loaded only after it, once the framework's classes are registered and the components
        // named in the content can be built.
        options_.contentDir = TF_GAME_CONTENT;
        FrameworkTest::SetUp();
        Scenes::Load("framework");
        Step(2);
    }

    static SceneObject& Find(std::string_view path) {
        // Throws instead of returning null, so callers can dereference at once and a missing
        // object fails the test with its path. Where absence is the expected result, the tests
        // call Search::Find directly.
        SceneObject* found = Search::Find(path);
        if (!found) throw std::runtime_error("the scene has no " + std::string(path));
        return *found;
    }
    static FloatVariable& Clock() { return Assets::Load<FloatVariable>("framework/variables/clock"); }

    // Takes two frames, one with the key down and one with it up, so that a second call is a new
    // press and not a key still held.
    void PressSpace() {
        app().input().FeedKey(Key::Space, true);
        Step();
        app().input().FeedKey(Key::Space, false);
        Step();
    }

    /// Taps the middle of an interface object with one finger.
    void Tap(std::string_view path) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre. The cast is
        // unchecked: the path must name an object laid out by a RectTransform.
        const auto corners = static_cast<RectTransform&>(Find(path).transform()).worldCorners();
        const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
        app().input().FeedTouch(0, centre, TouchPhase::Began);
        Step();
        app().input().FeedTouch(0, centre, TouchPhase::Ended);
        Step();
    }

    /// The bullets in the projectile pool's holder, and how many of them are awake.
    struct Bullets {
        std::size_t all = 0;
        std::size_t awake = 0;
    };
    static Bullets CountBullets() {
        Bullets count;
        // Counts the holder's direct children by their own active flag; a pooled bullet that
        // sleeps stays in the holder as an inactive child.
        for (Transform* child : Find("[GENERATED]/Projectiles").transform().children()) {
            ++count.all;
            if (child->object().activeSelf()) ++count.awake;
        }
        return count;
    }
};

TEST_F(FrameworkScene, TheKeyShootsPooledBulletsThatDownOnlyTheTargetTheyTouch) {
    const Bullets preloaded = CountBullets();
    ASSERT_GT(preloaded.all, 0u) << "the gun preloads its bullets";
    EXPECT_EQ(preloaded.awake, 0u);

    PressSpace();
    const Bullets fired = CountBullets();
    EXPECT_EQ(fired.all, preloaded.all) << "the bullet was woken from the pool, not made";
    ASSERT_EQ(fired.awake, 1u);
    // The assertion above guarantees one awake child, so the loop is sure to set this pointer
    // before it is dereferenced.
    SceneObject* bullet = nullptr;
    for (Transform* child : Find("[GENERATED]/Projectiles").transform().children())
        if (child->object().activeSelf()) bullet = &child->object();
    const SceneObject& prototype = Templates::Get("templates/framework/bullet");
    EXPECT_EQ(bullet->Get<CacheMe>()->prototype.get(), &prototype);

    // The first target stands in the bullet's path; the second, behind it, keeps standing.
    Ref<SceneObject> first(Find("TargetA"));
    // A Ref turns false once its object is destroyed, so these can still be tested after the steps
    // below, when a plain reference to a downed target would dangle.
    Ref<SceneObject> second(Find("TargetB"));
    Ref<SceneObject> flying(*bullet);
    StepSeconds(0.5f);
    EXPECT_FALSE(first) << "the bullet's touch downed the target";
    EXPECT_TRUE(second);
    EXPECT_FALSE(flying) << "the bullet went at what it met";

    // The next shot, once the gun has reloaded, reaches the second target.
    PressSpace();
    EXPECT_EQ(CountBullets().awake, 1u);
    StepSeconds(0.6f);
    EXPECT_FALSE(second);
    // Both bullets were destroyed on impact, not put back to sleep, so the holder is two short:
    // with 10 preloaded, 8 would remain. A bullet made outside the preloaded stock would upset
    // this count.
    EXPECT_EQ(CountBullets().all, preloaded.all - 2) << "nothing but the pool made bullets";
}

TEST_F(FrameworkScene, ResetSetsTheRangeUpAfresh) {
    PressSpace();
    StepSeconds(0.5f);
    // The target has to be gone before the tap, or finding it afterwards would prove nothing about
    // Reset.
    ASSERT_EQ(Search::Find("TargetA"), nullptr);
    Tap("Canvas/Buttons/Reset");
    Step();
    EXPECT_NE(Search::Find("TargetA"), nullptr) << "the downed target stands again";
    // The clock has already run for the frames stepped since the tap, so it is compared with a
    // small limit and not with 0.
    EXPECT_LT(Clock().Value(), 0.1f) << "the round's clock starts from 0";
}

TEST_F(FrameworkScene, TheLabelTheBarAndTheRingFollowTheRoundsClock) {
    const Text& label = *Find("Canvas/Round/Label").Get<Text>();
    const UiImage& bar = *Find("Canvas/Round/Bar/Fill").Get<UiImage>();
    const ProgressBarMesh& ring = *Find("Gun/Ring").Get<ProgressBarMesh>();
    const FloatVariable& round = Assets::Load<FloatVariable>("framework/variables/round");
    // The round lasts 20 seconds here, so 5 and 15 give fill values of 0.25 and 0.75, on either
    // side of the half turn that tells the ring's two cases apart.
    for (float seconds : {5.0f, 15.0f}) {
        SCOPED_TRACE(seconds);
        Clock().SetValue(seconds);
        Step();
        const float now = Clock().Value();  // the round timer counts on from what was set
        ASSERT_NEAR(now, seconds, 0.05f);
        ASSERT_TRUE(label.text.starts_with("ROUND ") && label.text.ends_with(" S")) << label.text;
        // Skips the six characters of "ROUND "; std::stof then stops by itself at the " S". The
        // tolerance of 0.1 admits a label rounded to a tenth.
        EXPECT_NEAR(std::stof(label.text.substr(6)), now, 0.1f) << label.text;
        EXPECT_NEAR(bar.fillAmount, now / 20, 0.01f);
        EXPECT_NEAR(round.value, now / 20, 0.01f);

        // The ring sweeps clockwise from its x axis: a quarter stays in the quarter below x, three
        // quarters reach round to the other side.
        const std::vector<glm::vec3>& points = ring.mesh()->vertices();
        ASSERT_FALSE(points.empty());
        // The highest point starts below 0 so that a ring lying wholly under the x axis yields its
        // real maximum. Starting at 0 would hide how far down it stays.
        float leftmost = 0, highest = -1;
        for (glm::vec3 point : points) {
            leftmost = std::min(leftmost, point.x);
            highest = std::max(highest, point.y);
        }
        if (seconds < 10) {
            // A sweep from 0 to -90 degrees keeps x at or above 0 and y at or below 0. One to -270
            // passes -180, far left, and ends straight up.
            EXPECT_GT(leftmost, -0.01f);
            EXPECT_LT(highest, 0.01f);
        } else {
            EXPECT_LT(leftmost, -0.5f);
            EXPECT_GT(highest, 0.5f);
        }
    }
}

TEST_F(FrameworkScene, EachTargetKeepsItsOwnPlaceAndHitTrigger) {
    // The shared assets serve as keys: GetClone takes the address of the original and returns the
    // copy belonging to that one target.
    auto& spot = Assets::Load<Vector3Variable>("framework/variables/_Spot");
    auto& hit = Assets::Load<CollisionTrigger>("framework/triggers/_Hit");
    Vector3Variable* spots[2];
    const char* names[2] = {"TargetA", "TargetB"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        SceneObject& target = Find(names[i]);
        const GenerateMe& generate = *target.Get<GenerateMe>();
        auto* own = dynamic_cast<Vector3Variable*>(generate.GetClone(&spot));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->name(), std::string("_Spot [") + names[i] + "]");
        EXPECT_EQ(own->Value(), target.transform().position()) << "its transform binding fills its own copy";
        EXPECT_EQ(target.transform().Find("Tag")->object().Get<TextMesh>()->text,
                  fmt::format("({:.1f}, {:.1f}, {:.1f})", own->value.x, own->value.y, own->value.z));
        EXPECT_NE(generate.GetClone(&hit), nullptr);
        spots[i] = own;
    }
    // Distinct pointers show that the copies are separate, and distinct values that each follows
    // its own target, since the two stand in different places.
    EXPECT_NE(spots[0], spots[1]);
    EXPECT_NE(spots[0]->Value(), spots[1]->Value());
    EXPECT_EQ(spot.value, glm::vec3(0)) << "the shared asset itself is left alone";
}

TEST_F(FrameworkScene, TheFireButtonShootsAsTheKeyDoes) {
    Tap("Canvas/Buttons/Fire");
    EXPECT_EQ(CountBullets().awake, 1u);
}

TEST_F(FrameworkScene, TheSchemeButtonsRecolourTheRange) {
    Material& floor = Assets::Load<Material>("framework/materials/floor");
    Material& ring = Assets::Load<Material>("framework/materials/ring");
    // Dusk comes before Day, so the Day colours checked afterwards must have been put back by the
    // button and cannot simply be those the scene loaded with. The references stay good throughout
    // because the buttons recolour the shared materials themselves.
    Tap("Canvas/Buttons/Dusk");
    EXPECT_EQ(floor.color().ToHex(), "#8A5A52");
    EXPECT_EQ(ring.color().ToHex(), "#F2C14E");
    EXPECT_EQ(RenderSettings::current().fogColor.ToHex(), "#E6A884");

    Tap("Canvas/Buttons/Day");
    EXPECT_EQ(floor.color().ToHex(), "#E9E2D3");
    EXPECT_EQ(ring.color().ToHex(), "#3FB68B");
    EXPECT_EQ(RenderSettings::current().fogColor.ToHex(), "#E4E8EC");
}

}  // namespace
}  // namespace tf
