#include "flow/services/channel_ads.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/scene/search.h"
#include "flow/services/ads_name.h"
#include "sdk/channel/channel_sdk.h"

#include <algorithm>

namespace tf {
namespace {

PerRun<Ref<OriginAdsRect>> adsRect;

ChannelSdk* Channel() {
    return Application::Get().FindService<ChannelSdk>();
}

constexpr float kRunning = 1;
constexpr float kStopped = 0;

}  // namespace

void OriginAdsRect::Describe(Type<OriginAdsRect>& type) {
    type.Field("realTrans", &OriginAdsRect::realTrans).Required();
    type.Field("adsName", &OriginAdsRect::adsName);
    type.Action("Init", &OriginAdsRect::Init);
}

OriginAdsRect* OriginAdsRect::Instance() {
    // A scene change leaves the remembered one destroyed; the next scene's is found afresh.
    if (OriginAdsRect* kept = adsRect->get()) return kept;
    OriginAdsRect* found = Search::FindObjectOfType<OriginAdsRect>();
    *adsRect = Ref<OriginAdsRect>(found);
    return found;
}

void OriginAdsRect::Init() {
    auto* own = dynamic_cast<RectTransform*>(&transform());
    rectTrans = Ref<RectTransform>(own);
    RectTransform* area = realTrans.get();
    if (!own || !area) return;
    const Rect rect = own->rect();
    const float side = std::min(rect.width(), rect.height());
    glm::vec2 position = area->anchoredPosition();
    position.y -= kDrop * side;
    area->SetAnchoredPosition(position);
    area->SetSizeDelta({side, kHeightShare * side});
}

void OriginAdsRect::ShowAds(const std::string& adName) {
    if (!initialized()) {
        adsName = adName;
        return;
    }
    Open(adName);
}

void OriginAdsRect::HideAds(const std::string& adName) {
    if (ChannelSdk* channel = Channel()) channel->CloseAd(adName);
}

void OriginAdsRect::Open(const std::string& adName) {
    if (ChannelSdk* channel = Channel()) channel->OpenNativeAd(Ref<Transform>(realTrans.get()), adName);
}

void OriginAdsRect::OnStart() {
    if (!initialized()) Init();
    if (!adsName.empty()) Open(adsName);
}

void OriginAdsRect::OnFrame() {
    if (Application::Get().input().GetKeyDown(Key::T)) Init();
}

void QuitScreen::Describe(Type<QuitScreen>& type) {
    type.Field("btn_sure", &QuitScreen::btn_sure).Required();
    type.Field("btn_stay", &QuitScreen::btn_stay).Required();
    type.Action("OpenPanel", &QuitScreen::OpenPanel);
}

void QuitScreen::OnCreate() {
    Button* sure = btn_sure.get();
    Button* stay = btn_stay.get();
    if (!sure || !stay) return;
    sure->clicked.Clear();
    stay->clicked.Clear();
    sure->clicked.Add(*this, [] {
        Time::SetTimeScale(kRunning);
        Application::Get().Quit();
    });
    stay->clicked.Add(*this, [this] {
        Time::SetTimeScale(kRunning);
        object().SetActive(false);
        if (OriginAdsRect* rect = OriginAdsRect::Instance()) rect->HideAds(AdsName::load_msg);
    });
}

void QuitScreen::OpenPanel() {
    object().SetActive(true);
    Time::SetTimeScale(kStopped);
    if (OriginAdsRect* rect = OriginAdsRect::Instance()) rect->ShowAds(AdsName::load_msg);
    if (ChannelSdk* channel = Channel()) channel->OpenAd(AdsName::exit_game);
}

void ExitPanel::Describe(Type<ExitPanel>& type) {
    type.Action("SureClick", &ExitPanel::SureClick);
    type.Action("CancleClick", &ExitPanel::CancleClick);
}

void ExitPanel::SureClick() {
    Application::Get().Quit();
}

void ExitPanel::CancleClick() {
    object().SetActive(false);
}

}  // namespace tf
