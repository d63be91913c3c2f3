// Vision cones cast hundreds of rays a frame, so once warm a cast must allocate nothing, also in a
// development run that draws every ray. Allocations are counted at malloc itself (which operator
// new and every container reach), on this thread only, so that the drawing driver's own threads do
// not count. The sanitizers replace malloc themselves, so this file is left out of their builds.
#if !defined(__SANITIZE_ADDRESS__)

#include "engine/physics/collider.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/debugdraw/ddraw_probe.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t size);

namespace {
bool counting = false;
pthread_t countingThread;
long allocations = 0;
}  // namespace

extern "C" void* malloc(std::size_t size) {
    if (counting && pthread_equal(pthread_self(), countingThread)) ++allocations;
    return __libc_malloc(size);
}

namespace tf {
namespace {

class RaycastAllocationTest : public testing::DDrawFixture {
protected:
    void SetUp() override {
        DDrawFixture::SetUp();
        SceneObject& wall = Make("Wall");
        wall.transform().SetPosition({0, 0, 3.5f});
        wall.Add<BoxCollider>();
    }
    void StartCounting() {
        allocations = 0;
        countingThread = pthread_self();
        counting = true;
    }
    long StopCounting() {
        counting = false;
        return allocations;
    }
    /// A cone of rays, half of them hitting the wall.
    void CastCone() {
        RaycastHit hit;
        for (int i = 0; i < 200; ++i) {
            const glm::vec3 direction(static_cast<float>(i - 100) / 50.0f, 0, 1);
            hits += DDraw::Raycast(glm::vec3(0), direction, hit, 10, kAllLayers) ? 1 : 0;
            hits += DDraw::Raycast(glm::vec3(0), direction, 10, kAllLayers) ? 1 : 0;
        }
    }
    int hits = 0;
};

TEST_F(RaycastAllocationTest, WarmCastsAndTheirDrawingAllocateNothing) {
    StartCounting();
    void* volatile made = std::malloc(16);
    ASSERT_EQ(StopCounting(), 1) << "the counter sees allocations";
    std::free(made);

    Step(3);
    StartCounting();
    Step();
    const long frameAlone = StopCounting();
    for (int frame = 0; frame < 3; ++frame) {
        CastCone();
        Step();
    }

    hits = 0;
    for (int frame = 0; frame < 5; ++frame) {
        StartCounting();
        CastCone();
        EXPECT_EQ(StopCounting(), 0) << "the casts themselves";
        StartCounting();
        Step();
        EXPECT_EQ(StopCounting(), frameAlone) << "the frame that draws them";
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 5 * 400);
    EXPECT_FALSE(probe->lines.empty()) << "the casts were drawn";
}

}  // namespace
}  // namespace tf

#endif
