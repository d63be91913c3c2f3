/*
 * Checks that SetSkinMesh dresses one skinned renderer in another's mesh, matching the bones by
 * name under the target's own hierarchy. The first material comes from the source and the target's
 * further materials stay.
 */
#include "player/character/skin_utils.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class SkinUtilsTest : public testing::GameTest {};

TEST_F(SkinUtilsTest, TheTargetTakesTheMeshItsBonesByNameAndTheBodysMaterialKeepingItsOverlays) {
    Mesh& mesh = Mesh::Create("Outfit");
    // Tail is left out of the agent's hierarchy below on purpose, to show what a missing bone
    // leads to. The bone list keeps the mesh's order and length, so its entry remains as an empty
    // one.
    mesh.SetBoneNames({"Hips", "Head", "Tail"});
    Material& outfitBody = Material::Create("lit");
    Material& ownBody = Material::Create("lit");
    Material& tint = Material::Create("lit");

    SceneObject& source = Make("Outfit");
    auto& from = source.Add<SkinnedMeshRenderer>();
    from.SetSharedMesh(&mesh);
    from.SetSharedMaterials({&outfitBody});

    SceneObject& agent = Make("Agent");
    SceneObject& hips = SceneObject::Create("Hips", agent.transform());
    SceneObject& head = SceneObject::Create("Head", hips.transform());
    auto& to = agent.Add<SkinnedMeshRenderer>();
    // The first slot is the body, which gets replaced; the tint after it is an overlay and must
    // survive.
    to.SetSharedMaterials({&ownBody, &tint});

    // Asked not to take the material, it takes it all the same.
    SkinUtils::SetSkinMesh(from, to, false);
    EXPECT_EQ(to.sharedMesh(), &mesh);
    ASSERT_EQ(to.bones().size(), 3u);
    EXPECT_EQ(to.bones()[0].get(), &hips.transform());
    EXPECT_EQ(to.bones()[1].get(), &head.transform());
    EXPECT_FALSE(to.bones()[2]) << "a bone the figure lacks stays empty";
    EXPECT_EQ(to.sharedMaterials(), (std::vector<Material*>{&outfitBody, &tint}));
}

}  // namespace
}  // namespace tf
