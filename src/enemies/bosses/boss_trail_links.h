#pragma once

namespace tf {

class SceneObject;
class ToxicCharacterModifier;

/// The poison trail's call into the level's poison zones.
namespace boss_trail_links {

/// Makes the poison zone on `zone` poison with `modifier`, which all the trail's puddles share.
void GivePoison(SceneObject& zone, ToxicCharacterModifier& modifier);

}  // namespace boss_trail_links
}  // namespace tf
