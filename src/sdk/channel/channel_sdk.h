#pragma once

#include "engine/application.h"
#include "engine/core/object.h"
#include "engine/scene/transform.h"
#include "sdk/sdk_callback.h"
#include "sdk/sdk_value.h"

#include <string>

namespace tf {

/// The distribution channel's SDK bridge as the game sees it: advertisements by placement name,
/// the channel's analytics, its name, pages and exit dialog, and its cross-promotion item.
class ChannelSdk : public Service {
public:
    /// Opens the advertisement of a placement. For a rewarded one, `callBackFun` runs once with
    /// true when it was watched to the end and false otherwise; for others it runs once the
    /// advertisement is done, true when one was shown.
    virtual void OpenAd(const std::string& adName, SdkCallback<bool> callBackFun = {}) = 0;
    /// True when the placement can be shown now.
    virtual bool IsAdReady(const std::string& adName) const = 0;
    /// True when the channel's per-level frequency calls for the placement at `level` (1-based).
    virtual bool IsAdBeOpenInLevel(const std::string& adName, int level) const = 0;
    /// Lays the native advertisement of a placement into the game's rectangle `rect`.
    virtual void OpenNativeAd(Ref<Transform> rect, const std::string& adName) = 0;
    /// Takes the advertisement of a placement away.
    virtual void CloseAd(const std::string& adName) = 0;
    /// A switch of the bridge; the game turns it off when its screens wake.
    virtual void SetSucaiPackage(bool value) = 0;
    virtual bool sucaiPackage() const = 0;

    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level, const std::string& score) = 0;
    virtual void FailLevel(const std::string& level, const std::string& score) = 0;
    virtual void TJCustomEvent(const std::string& eventId, const std::string& label) = 0;
    virtual void TJCustomEvent(const std::string& eventId, const SdkAttributes& attributes) = 0;

    /// True when the channel has an exit dialog of its own.
    virtual bool IsSupportExit() const = 0;
    /// Opens the channel's exit dialog, which may quit the application.
    virtual void OpenExitGame() = 0;
    virtual void OpenMoreGame() = 0;

    /// The channel's name ("" when it gives none).
    virtual std::string GetChannel() const = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenUserAgreementByWeb() = 0;

    /// True when a cross-promotion item is available.
    virtual bool IsHaveHotPushItem() const = 0;
    /// Shows or hides the cross-promotion item.
    virtual void SetVisible(bool isVisible) = 0;

    /// True while a card of this SDK covers the game (stand-ins only; a real bridge takes the screen).
    virtual bool IsShowingCard() const = 0;
};

}  // namespace tf
