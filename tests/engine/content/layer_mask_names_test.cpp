#include "engine/physics/layers.h"
#include "engine/scene/search.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

struct Masked : Component {
    static void Describe(Type<Masked>& type) { type.Field("mask", &Masked::mask); }
    LayerMask mask;
};

class LayerMaskNamesTest : public testing::AppTest {};

TEST_F(LayerMaskNamesTest, AMaskNamesLayersOfTheLayerFileBeforeAnyObjectHasOne) {
    Types::Register<Masked>("LayerMaskNamesTest.Masked");
    WriteContent("layers.yaml", "names: {0: Default, 2: IgnoreRaycast, 10: Walls}\n");
    // No object of this scene names a layer of its own, so nothing else has read the layer file yet.
    LoadSceneYaml("masks", R"(
        objects:
          - name: Sensor
            components: [{type: LayerMaskNamesTest.Masked, mask: [Walls]}]
    )");
    Masked* masked = Search::FindObjectOfType<Masked>();
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->mask.value, 1 << 10);
}

}  // namespace
}  // namespace tf
