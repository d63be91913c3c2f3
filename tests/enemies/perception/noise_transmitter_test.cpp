/*
 * Checks how a noise spreads: a static call finds the scene's transmitter, which passes position
 * and source on to its registered listeners. Destroyed listeners must drop out without disturbing
 * the rest, and a noise with no transmitter in the scene must simply be lost.
 */
#include "enemies/perception/noise_transmitter.h"

#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

// Keeps positions and sources in two parallel lists, so the same index in both belongs to one
// noise.
class Ear : public Component {
public:
    void Hear(glm::vec3 position, ITargetable* source) {
        heard.push_back(position);
        sources.push_back(source);
    }
    std::vector<glm::vec3> heard;
    std::vector<ITargetable*> sources;
};

using NoiseTransmitterTest = testing::GameTest;

TEST_F(NoiseTransmitterTest, EveryLiveListenerOfTheSceneTransmitterHearsEachNoise) {
    NoiseTransmitter& transmitter = Make("Noise").Add<NoiseTransmitter>();
    Ear& first = Make("First").Add<Ear>();
    Ear& second = Make("Second").Add<Ear>();
    transmitter.AddListener(&first, &Ear::Hear);
    transmitter.AddListener(&second, &Ear::Hear);
    auto* source = reinterpret_cast<ITargetable*>(&second);  // only compared, never followed

    NoiseTransmitter::RaiseNoise({1, 0, 2}, source);
    ASSERT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(first.heard[0], glm::vec3(1, 0, 2));
    EXPECT_EQ(first.sources[0], source);
    EXPECT_EQ(second.heard.size(), 1u);

    SceneObject::Destroy(second.object());
    // The step lets the destruction take effect before the next noise is raised.
    Step();
    NoiseTransmitter::RaiseNoise({3, 0, 0}, nullptr);
    EXPECT_EQ(first.heard.size(), 2u) << "a listener that died is dropped, the others still hear";
    EXPECT_EQ(first.sources[1], nullptr);
}

TEST_F(NoiseTransmitterTest, ANoiseInASceneWithoutATransmitterReachesNobody) {
    // There is no transmitter yet, so the call only has to return without failing.
    NoiseTransmitter::RaiseNoise({0, 0, 0}, nullptr);
    NoiseTransmitter& transmitter = Make("Noise").Add<NoiseTransmitter>();
    Ear& ear = Make("Ear").Add<Ear>();
    transmitter.AddListener(&ear, &Ear::Hear);
    // The ear stays alive and was registered, so its empty list shows that a destroyed transmitter
    // no longer delivers.
    SceneObject::Destroy(transmitter.object());
    Step();
    NoiseTransmitter::RaiseNoise({0, 0, 0}, nullptr);
    EXPECT_TRUE(ear.heard.empty());
}

}  // namespace
}  // namespace tf
