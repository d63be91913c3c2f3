/*
 * Checks the advertisement rectangle and the quit dialog through the calls they leave in the
 * channel event log. Each test spawns a rectangle with a child named Area, and showing or hiding
 * an advertisement appends a line with the call's name and arguments. Requests made before the
 * component has started are held until its first Step, so the position of Step in a test matters.
 * The dialog also acts on the global time scale and on the application's quitting flag.
 */
#include "flow/services/channel_ads.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "flow/flow_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class ChannelAds : public testing::FlowTest {
protected:
    /// A 600 x 400 rectangle whose native area starts at (0, 10).
    SceneObject& AdsRect(const std::string& name = "Ads") {
        return Spawn("name: " + name +
                     "\nrect: {sizeDelta: [600, 400]}\n"
                     "components: [{type: OriginAdsRect, realTrans: Area}]\n"
                     "children: [{name: Area, rect: {sizeDelta: [100, 100]}}]\n");
    }
};

TEST_F(ChannelAds, TheNativeAreaTakesTheSmallerSideAndMovesDown) {
    SceneObject& ads = AdsRect();
    auto& area = dynamic_cast<RectTransform&>(ads.transform().GetChild(0));
    // The start position is set before the Step in which the component lays the area out. Of 600 x
    // 400 the smaller side, 400, becomes the width. The x of 7 stays, while y goes from 10 to -40.
    area.SetAnchoredPosition({7, 10});
    Step();
    EXPECT_EQ(area.sizeDelta(), glm::vec2(400, 224));
    EXPECT_EQ(area.anchoredPosition(), glm::vec2(7, 10 - 50));
}

TEST_F(ChannelAds, AnAdvertisementAskedForBeforeTheStartOpensAtTheStart) {
    SceneObject& ads = AdsRect();
    auto& rect = *ads.Get<OriginAdsRect>();
    // Nothing may reach the channel yet. The request shows up as the first event once Step has
    // run, ahead of the banner calls.
    rect.ShowAds("load_msg");
    EXPECT_TRUE(Events("channel").empty());
    Step();
    rect.ShowAds("banner");
    rect.HideAds("banner");
    EXPECT_EQ(Events("channel"), (std::vector<std::string>{R"("call": "OpenNativeAd", "args": ["Area", "load_msg"]})",
                                                           R"("call": "OpenNativeAd", "args": ["Area", "banner"]})",
                                                           R"("call": "CloseAd", "args": ["banner"]})"}));
}

TEST_F(ChannelAds, TheInstanceIsFoundAgainOnceItsObjectIsGone) {
    SceneObject& first = AdsRect("First");
    EXPECT_EQ(OriginAdsRect::Instance(), first.Get<OriginAdsRect>());
    // Step runs after Destroy so that the object is really gone before its successor is spawned.
    // An instance pointer still kept from the first object would fail the comparison below.
    SceneObject::Destroy(first);
    Step();
    SceneObject& second = AdsRect("Second");
    EXPECT_EQ(OriginAdsRect::Instance(), second.Get<OriginAdsRect>());
}

TEST_F(ChannelAds, TheQuitDialogStopsTimeAndStayingResumesIt) {
    AdsRect();
    SceneObject& dialog = Spawn(R"(
        name: Quit
        active: false
        components: [{type: QuitScreen, btn_sure: Sure, btn_stay: Stay}]
        children:
          - {name: Sure, rect: true, components: [{type: Button}]}
          - {name: Stay, rect: true, components: [{type: Button}]}
    )");
    // Starts the rectangle before the dialog needs it. The dialog itself is inactive and has to be
    // opened by hand.
    Step();
    dialog.Get<QuitScreen>()->OpenPanel();
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // Frames go on being stepped at time scale 0, and the button still answers afterwards.
    Step();
    dialog.transform().Find("Stay")->object().Get<Button>()->Click();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_FALSE(app().quitting());
    EXPECT_EQ(Events("channel"), (std::vector<std::string>{R"("call": "OpenNativeAd", "args": ["Area", "load_msg"]})",
                                                           R"("call": "OpenAd", "args": ["exit_game"]})",
                                                           R"("call": "CloseAd", "args": ["load_msg"]})"}));
    // The event list was compared before this second opening, which would add further calls to it.
    dialog.Get<QuitScreen>()->OpenPanel();
    dialog.transform().Find("Sure")->object().Get<Button>()->Click();
    EXPECT_TRUE(app().quitting());
}

}  // namespace
}  // namespace tf
