#include "enemies/bosses/boss_trail_links.h"

namespace tf::boss_trail_links {

void GivePoison(SceneObject&, ToxicCharacterModifier&) {
    // The level's poison zones are not in the game yet: the puddles poison with their own status.
}

}  // namespace tf::boss_trail_links
