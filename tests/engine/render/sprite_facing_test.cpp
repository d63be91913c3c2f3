/*
 * Checks how a sprite's draw matrix changes when it is told to face the camera. The sprite hangs
 * under a turned parent, so its place, scale and rotation all come through a hierarchy. The flag
 * alone is not the whole step: PrepareForCamera runs with the camera before the matrix is read
 * again.
 */
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using SpriteFacingTest = testing::AppTest;

TEST_F(SpriteFacingTest, ASpriteThatFacesTheCameraKeepsItsPlaceAndSizeButTakesTheCamerasTurn) {
    SceneObject& eye = Make("Eye");
    eye.transform().SetEulerAngles({54.7f, 0, 0});
    Camera& camera = eye.Add<Camera>();
    SceneObject& holder = Make("Guard");
    holder.transform().SetPosition({2, 0, 5});
    holder.transform().SetEulerAngles({0, 180, 0});
    SceneObject& mark = Make("Mark");
    mark.transform().SetParent(&holder.transform(), false);
    mark.transform().SetLocalPosition({0, 2.5f, 0});
    mark.transform().SetLocalScale(glm::vec3(0.5f));
    SpriteRenderer& sprite = mark.Add<SpriteRenderer>();

    // The parent's half turn about y leaves the offset (0, 2.5, 0) alone, so the sprite stands at
    // (2, 2.5, 5).
    const glm::mat4 own = sprite.drawMatrix();
    sprite.faceCamera = true;
    sprite.PrepareForCamera(camera);
    const glm::mat4 facing = sprite.drawMatrix();
    EXPECT_EQ(glm::vec3(facing[3]), glm::vec3(own[3])) << "same place";
    // With w = 0 the vector is a direction, so the matrix's translation does not leak into the
    // normal.
    const glm::vec3 normal = glm::normalize(glm::vec3(facing * glm::vec4(0, 0, 1, 0)));
    const glm::vec3 view = eye.transform().forward();
    EXPECT_NEAR(glm::dot(normal, view), 1, 1e-5f) << "its plane lies square to the view";
    // Column 0 is the sprite's x axis, whose length is its scale, here 0.5.
    EXPECT_NEAR(glm::length(glm::vec3(facing[0])), 0.5f, 1e-5f) << "same size";
    sprite.faceCamera = false;
    // Compared exactly, since turning the flag off must bring back the plain matrix without
    // another PrepareForCamera.
    EXPECT_EQ(sprite.drawMatrix(), own);
}

}  // namespace
}  // namespace tf
