#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace tf {

class Object;
class SceneObject;
class Transform;

/// Seconds a flying message stays before it is destroyed.
inline constexpr float kFlyingMessageLife = 3;

/// A short message to the player: a copy of `messageTemplate` under `parent` at `position`, turned
/// to `rotation`, its first label showing `message`; it is gone after three seconds.
void ShowFlyingMessage(const SceneObject& messageTemplate, Transform& parent, glm::vec3 position, glm::quat rotation,
                       const std::string& message);

/// The channel reports a rewarded advertisement ready at this placement.
bool ChannelAdReady(const std::string& placement);
/// One of a rewarded advertisement's channel events, labelled with its placement.
void SendAdEvent(const char* eventId, const std::string& placement);
/// Opens the placement's rewarded advertisement and reports its events. When it ends, `onWatched`
/// runs if it was watched to the end; otherwise `tag` is logged with the failure text and
/// `onNotWatched` runs. Nothing runs once `owner` is gone.
void OpenRewardedAd(const Object& owner, const std::string& placement, const std::string& tag,
                    std::function<void()> onWatched, std::function<void()> onNotWatched = {});

}  // namespace tf
