#include "engine/content/asset.h"
#include "engine/render/texture.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class WrapModes : public testing::AppTest {};

// A texture's wrap mode and an animation's are different enumerations; each keeps its own names.
TEST_F(WrapModes, TexturesAndAnimationsEachReadTheirOwnNames) {
    WriteContent("textures/tiles.yaml", "type: Texture\nwrapMode: Repeat\n");
    EXPECT_EQ(Assets::Load<Texture>("textures/tiles").wrapMode, TextureWrapMode::Repeat);
    Spawn("name: Pop\ncomponents:\n  - {type: Animation, wrapMode: PingPong}\n");
}

}  // namespace
}  // namespace tf
