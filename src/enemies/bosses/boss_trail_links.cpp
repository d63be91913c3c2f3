#include "enemies/bosses/boss_trail_links.h"

#include "engine/scene/scene_object.h"

namespace tf::boss_trail_links {
namespace {

constexpr float kPuddleLifetime = 3;  // seconds

}  // namespace

void GivePoison(SceneObject& zone, ToxicCharacterModifier&) {
    // The level's poison zones are not in the game yet: until they are, a puddle only shows the
    // trail, and goes as a zone would.
    SceneObject::Destroy(zone, kPuddleLifetime);
}

}  // namespace tf::boss_trail_links
