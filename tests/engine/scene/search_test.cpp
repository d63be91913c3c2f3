/*
 * Builds a small object tree with one active and one inactive child, then looks objects up by
 * name, by path and by component type. Kept objects are added last to check where they come in the
 * results.
 */
#include "engine/scene/search.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class Marker : public Component {};

using SearchTest = testing::AppTest;

TEST_F(SearchTest, FindsByNamePathAndTypeSkippingInactiveUnlessAsked) {
    SceneObject& canvas = Make("Canvas");
    SceneObject& menu = SceneObject::Create("Menu", canvas.transform());
    Marker& shown = menu.Add<Marker>();
    SceneObject& hidden = SceneObject::Create("Hidden", canvas.transform());
    Marker& asleep = hidden.Add<Marker>();
    hidden.SetActive(false);

    // A bare name matches below the roots too, while a path must match in full: "Nowhere/Menu"
    // fails although Menu exists.
    EXPECT_EQ(Search::Find("Menu"), &menu);
    EXPECT_EQ(Search::Find("Canvas/Menu"), &menu);
    EXPECT_EQ(Search::Find("Hidden"), nullptr);
    EXPECT_EQ(Search::Find("Nowhere/Menu"), nullptr);
    EXPECT_EQ(Search::FindObjectOfType<Marker>(), &shown);
    EXPECT_EQ(Search::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(Search::FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&shown, &asleep}));

    // Objects kept across loads are found too, after the scenes.
    SceneObject& kept = Make("Kept");
    Marker& keptMarker = kept.Add<Marker>();
    SceneObject::DontDestroyOnLoad(kept);
    // Taking the last element checks the order as well as the presence.
    EXPECT_EQ(Search::FindObjectsOfType<Marker>().back(), &keptMarker);
}

}  // namespace
}  // namespace tf
