/*
 * Shows short-lived messages and runs rewarded advertisements through the channel service,
 * reporting their progress as events. OpenRewardedAd sends the play event, opens the advertisement
 * and, in its callback, reports the ending before running the caller's follow-up.
 */
#include "economy/offers/offer_fx.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "flow/services/ads_name.h"
#include "sdk/channel/channel_sdk.h"

#include <fmt/format.h>

namespace tf {
namespace {

// Looked up on each use and may be null, so each caller checks it.
ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

}  // namespace

void ShowFlyingMessage(const SceneObject& messageTemplate, Transform& parent, glm::vec3 position, glm::quat rotation,
                       const std::string& message) {
    SceneObject& copy = SceneObject::Instantiate(messageTemplate, position, rotation, &parent);
    // The copy is activated explicitly, so an inactive template can serve.
    copy.SetActive(true);
    if (Text* label = copy.GetInChildren<Text>(true)) label->text = message;
    SceneObject::Destroy(copy, kFlyingMessageLife);
}

bool ChannelAdReady(const std::string& placement) {
    ChannelSdk* channel = Channel();
    return channel && channel->IsAdReady(placement);
}

void SendAdEvent(const char* eventId, const std::string& placement) {
    if (ChannelSdk* channel = Channel())
        channel->TJCustomEvent(eventId, fmt::format("{}{}", AdsName::tjName, placement));
}

void OpenRewardedAd(const Object& owner, const std::string& placement, const std::string& tag,
                    std::function<void()> onWatched, std::function<void()> onNotWatched) {
    SendAdEvent("onVideoPlay", placement);
    ChannelSdk* channel = Channel();
    // Without a channel neither follow-up runs, so callers cannot count on one of them being
    // called.
    if (!channel) return;
    channel->OpenAd(placement, SdkCallback<bool>(owner, [placement, tag, onWatched = std::move(onWatched),
                                                         onNotWatched = std::move(onNotWatched)](bool watched) {
                        // Sent for either result; onVideoCompleted follows only a full viewing.
                        SendAdEvent("onVideoFinish", placement);
                        if (!watched) {
                            Log::Info("{}广告打开失败", tag);
                            if (onNotWatched) onNotWatched();
                            return;
                        }
                        SendAdEvent("onVideoCompleted", placement);
                        // Called without a check, unlike onNotWatched, so callers must pass a
                        // function that is not empty.
                        onWatched();
                    }));
}

}  // namespace tf
