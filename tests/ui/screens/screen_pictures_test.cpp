/*
 * Runs the whole application without a window, opens a screen over the contract scene, lets fixed
 * frames pass and reads the picture back. The fixture builds the application, and its helpers set
 * the saved progress, advance time and take shots. Some tests then check money, card counts or the
 * share of pixels drawn; shots without such a check still fail the test when a fault is reported
 * on the way.
 */
#include "app/game.h"
#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/engine_setup.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "flow/levels/level_manager.h"
#include "player/character/outfits.h"
#include "sdk/sdk_setup.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/outfit_preview.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_new_boss_kill_screen.h"
#include "ui/screens/ui_outfit_menu.h"
#include "ui/screens/ui_outfit_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace tf {
namespace {

/// The screens drawn offscreen in the game's own developer scene, at the three shapes the interface
/// is laid out for. With TF_TEST_SHOTS naming a folder, each picture is also saved there.
class ScreenPictures : public ::testing::TestWithParam<glm::ivec2> {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The last argument 0 keeps a video driver already chosen in the environment; offscreen is
        // only the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AppOptions options;
        options.seed = 1;
        options.fixedFrameTime = kFrame;
        options.width = GetParam().x;
        options.height = GetParam().y;
        options.contentDir = std::filesystem::path(TF_GAME_CONTENT);
        if (noAdvertisement_) {
            // The process id in the name keeps test processes running side by side out of each
            // other's data folder.
            folder_ = std::filesystem::temp_directory_path() / fmt::format("tf-screens-{}", getpid());
            std::filesystem::create_directories(folder_);
            // The stream is a temporary, so the file is closed and complete before the application
            // is built below.
            std::ofstream(folder_ / "services.json") << R"({"channel": {"rewarded": false}})";
            options.dataDir = folder_;
        }
        app_ = std::make_unique<Application>(options);
        RegisterEngineTypes();
        InstallEngineServices(*app_);
        app::RegisterSubsystems();
        InstallSdk(*app_);
        // From here on a reported fault fails the running test, even where the test itself checks
        // nothing.
        faults::SetObserver([](const Fault& fault) { ADD_FAILURE() << fault.where << ": " << fault.what; });
    }

    // The application goes first, while the observer is still set, so a fault during shutdown also
    // counts. The folder goes last, when the application no longer uses it, and the error code
    // overload keeps a failed removal from throwing.
    void TearDown() override {
        app_.reset();
        faults::SetObserver({});
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    void Open(int pack, int money) {
        // Progress and money are stored before the scene loads, so its objects find them from
        // their first frame.
        app_->prefs().SetInt("G_Current_Pack", pack);
        app_->prefs().SetInt("G_Money", money);
        Scenes::Load("dev_screens_contract");
        Seconds(0.1f);
        // The level's title overlay would show through the screens' shades.
        if (UIMainMenu2* title = UIConnector::GetMainMenu()) title->object().SetActive(false);
    }

    // Rounds to the nearest whole frame: 3.7 seconds gives 222 frames. Without the added half, a
    // quotient such as 221.999 would be cut to 221.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app_->Frame(kFrame);
    }

    Image Shot(const std::string& what) {
        // Each shot advances the game by one frame of its own, on top of the time the test has
        // asked for.
        app_->Frame(kFrame);
        Image image = app_->FindService<RenderService>()->ReadScreen();
        if (const char* folder = std::getenv("TF_TEST_SHOTS"))
            SavePng(image, std::filesystem::path(folder) /
                               fmt::format("screens_{}_{}x{}.png", what, GetParam().x, GetParam().y));
        return image;
    }

    /// Pixels of the picture that are not the colour of its first pixel: something was drawn.
    static int Drawn(const Image& image) {
        // The image needs at least one pixel. The comparison is exact, so a slight change of shade
        // counts as drawn.
        const glm::u8vec4 background = image.At(0, 0);
        int drawn = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y) != background) ++drawn;
        return drawn;
    }

    std::unique_ptr<Application> app_;
    // Read only in SetUp(), so a derived fixture has to set it before calling the base version.
    bool noAdvertisement_ = false;
    // Stays empty unless SetUp() made a folder; TearDown() deletes only when it is filled.
    std::filesystem::path folder_;
};

// Runs the same application from a data folder whose services.json turns the rewarded channel off.
class NoAdvertisementPictures : public ScreenPictures {
protected:
    void SetUp() override {
        noAdvertisement_ = true;
        ScreenPictures::SetUp();
    }
};

TEST_P(ScreenPictures, TheContractScreenAfterAContract) {
    Open(2, 40);
    UINewBossKillScreen* screen = UIConnector::GetBossKillScreen();
    ASSERT_NE(screen, nullptr);
    screen->Appear(false);
    Seconds(3.7f);
    Shot("contract");
    // Read 3.7 seconds and one frame after Appear(), so the payment must be complete by then. The
    // sum starts from the 40 stored by Open().
    EXPECT_EQ(app_->prefs().GetInt("G_Money"), 40 + LevelManager::instance()->GetContractReward(2))
        << "the finished contract pays its reward";
}

TEST_P(ScreenPictures, TheLastContractOfALocationOpensTheNextOne) {
    Open(4, 0);
    UINewBossKillScreen* screen = UIConnector::GetBossKillScreen();
    ASSERT_NE(screen, nullptr);
    screen->Appear(false);
    Seconds(2.5f);
    Shot("contract_last_card");
    // Changed while the screen is already running: it appeared with pack 4 and has to pick up pack
    // 5 by itself, without a second Appear().
    app_->prefs().SetInt("G_Current_Pack", 5);  // where the boss's level end saved the progress
    Seconds(2);
    Shot("contract_unlock");
    Seconds(3);
    Shot("contract_new_location");
    EXPECT_EQ(screen->Cards().size(), 2u) << "the laboratory's two contracts";
}

TEST_P(ScreenPictures, TheOutfitOfferDrawsTheOutfitLive) {
    Open(2, 1000);
    UIOutfitScreen* offer = UIConnector::GetOutfitScreen();
    ASSERT_NE(offer, nullptr);
    PlayerSkin* skin = OutfitsManager::instance()->GetSkinBuyProposal();
    ASSERT_NE(skin, nullptr);
    offer->object().SetActive(true);
    offer->Build(*skin);
    Seconds(3.5f);
    Shot("outfit_offer");
    RawImage* picture = offer->object().GetInChildren<RawImage>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->texture);
    // The cast is unchecked and relies on this picture showing a render texture. The pixels come
    // from that texture, not from the screen, so the surrounding interface cannot count as the
    // figure.
    const Image drawn = static_cast<RenderTexture&>(*picture->texture).ReadPixels();
    // More than a twentieth of the picture must differ from its corner: for 200 by 200 pixels,
    // more than 2000.
    EXPECT_GT(Drawn(drawn), drawn.width * drawn.height / 20) << "the figure shows in the picture";
}

TEST_P(ScreenPictures, TheOutfitMenuShowsEveryOutfit) {
    Open(2, 300);
    UIOutfitScreenMenu* menu = UIConnector::GetOutfitScreenMenu();
    ASSERT_NE(menu, nullptr);
    menu->object().SetActive(true);
    menu->Build(OutfitsManager::instance()->GetSkins(), nullptr);
    Seconds(0.5f);
    Shot("outfit_menu");
    const auto& cards = menu->outfitScroll->elements;
    // Stops the test on a mismatch, because the cards below are picked by fixed position and
    // depend on the order of the skins.
    ASSERT_EQ(cards.size(), OutfitsManager::instance()->GetSkins().size());
    for (const auto& card : cards) {
        const Image snapshot = card->renderTexture->ReadPixels();
        EXPECT_GT(Drawn(snapshot), snapshot.width * snapshot.height / 20) << card->skin->skinName;
    }
    cards[3]->Choose();  // an advertisement outfit
    Seconds(0.3f);
    Shot("outfit_menu_ads");
    cards[2]->Choose();  // one for money
    Seconds(0.3f);
    Shot("outfit_menu_buy");
}

TEST_P(NoAdvertisementPictures, EveryScreenWithNoAdvertisementReady) {
    Open(2, 200);
    UIOutfitScreenMenu& menu = *UIConnector::GetOutfitScreenMenu();
    menu.object().SetActive(true);
    menu.Build(OutfitsManager::instance()->GetSkins(), nullptr);
    Seconds(0.3f);
    menu.outfitScroll->elements[5]->Choose();
    // Fires the button's event directly, so no touch position or hit test is involved.
    menu.btn_watchAds->clicked.Invoke();
    Seconds(0.3f);
    Shot("no_ad_outfit_menu");
    // With no rewarded advertisement to be had, the press must leave the offer to watch one in
    // place.
    EXPECT_TRUE(menu.obj_adsGet->activeSelf());
    // Hidden before the next screen opens, so that the menu does not show in the later shots.
    menu.object().SetActive(false);

    UIOutfitScreen& offer = *UIConnector::GetOutfitScreen();
    offer.object().SetActive(true);
    PlayerSkin* offered = OutfitsManager::instance()->GetSkinBuyProposal();
    ASSERT_NE(offered, nullptr);
    offer.Build(*offered);
    Seconds(3.2f);
    Shot("no_ad_outfit_offer");
    offer.object().SetActive(false);

    UIConnector::GetBossKillScreen()->Appear(false);
    Seconds(3.7f);
    Shot("no_ad_contract");
}

// The sizes have the proportions 9:16, 3:7 and 3:4. A derived fixture does not inherit the base's
// TEST_P cases, so each suite needs its own list.
INSTANTIATE_TEST_SUITE_P(Shapes, NoAdvertisementPictures,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(450, 1050), glm::ivec2(720, 960)));

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenPictures,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(450, 1050), glm::ivec2(720, 960)));

}  // namespace
}  // namespace tf
