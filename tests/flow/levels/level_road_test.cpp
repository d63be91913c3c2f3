/*
 * Drives the flow from level to level on tiny scenes written by the tests themselves and checks
 * what is saved at each turn. A test stores a pack and level in the prefs, loads the matching
 * scene, calls LevelEnd as play would, and then reads the prefs and the active scene's name. The
 * running LevelManager keeps the position it was loaded with, while the prefs already hold the
 * next one, so the two are checked separately. The elevator tests at the end use a scene of their
 * own to check the exit's number display and the way a strike holds its door.
 */
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "flow/levels/elevators.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_start.h"
#include "support/game_fixture.h"

#include <string>

namespace tf {
namespace {

/// Three-level packs: the tutorial (pack 0) and one cycled pack whose middle level is a shop.
/// Every level is the same small scene of the flow's services.
class LevelRoadTest : public testing::GameTest {
protected:
    // Scene names carry the position: "a" for pack 0 and "b" for pack 1, followed by the level's
    // index. An active scene called b1 therefore shows that the flow went to pack 1, level 1.
    void SetUp() override {
        GameTest::SetUp();
        WriteContent("flow/tutorial.yaml", R"(
            type: LevelPack
            levelsQueue: [{scene: {scenePath: a0}}, {scene: {scenePath: a1}}, {scene: {scenePath: a2}}]
        )");
        WriteContent("flow/contract.yaml", R"(
            type: LevelPack
            levelsQueue: [{scene: {scenePath: b0}}, {scene: {scenePath: b1}, levelType: Shop}, {scene: {scenePath: b2}}]
        )");
        WriteContent("flow/location.yaml", "type: LocationSettings\n");
        WriteContent("flow/flow.yaml", R"(
            type: LevelsFlow
            tutorLocationPack: {location: flow/location, levels: [flow/tutorial]}
            cycleLocationPacks: [{location: flow/location, levels: [flow/contract]}]
            contractsRewardProgression: [100]
            contractsDamageProgression: [1]
        )");
        for (const char* name : {"a0", "a1", "a2", "b0", "b1", "b2"})
            WriteContent(std::string("scenes/") + name + ".yaml", kLevel);
    }

    // The position has to be saved before the load, since the manager takes it from the prefs when
    // its scene starts. Pack and scene must agree, so use pack 0 or 1 and level 0 to 2 here.
    void Play(int pack, int level) {
        app().prefs().SetInt("G_Current_Pack", pack);
        app().prefs().SetInt("G_Current_Level", level);
        Scenes::Load(std::string(1, pack == 0 ? 'a' : 'b') + std::to_string(level));
        Step(3);
    }
    // These look up the current instance on every call. Call them again after a scene load instead
    // of keeping a reference, which would belong to the scene before.
    LevelManager& Manager() { return *LevelManager::instance(); }
    LevelStart& Start() { return *LevelStart::instance(); }
    LevelEnd& End() { return *LevelEnd::instance(); }
    // The fallback of -99 is no position the flow could save, so a key that was not written cannot
    // pass for a 0.
    int Saved(const char* key) { return app().prefs().GetInt(key, -99); }

    // There is no wipe, offer screen or start lift in this scene, so steps that would wait for one
    // of them go on at once.
    static constexpr const char* kLevel = R"(
        objects:
          - name: Flow
            components:
              - {type: LevelManager, levelsFlow: flow/flow}
              - type: LevelStart
              - type: LevelEnd
              - type: SingletonTimer
              - type: GameConnector
    )";
};

TEST_F(LevelRoadTest, PlayStartsAtOnceOnAnOrdinaryLevel) {
    Play(0, 1);
    EXPECT_TRUE(Start().gameStarted);
    EXPECT_TRUE(Manager().IsTutorial());
}

TEST_F(LevelRoadTest, EndingPlaySavesTheNextPositionWhileTheLevelKeepsItsOwn) {
    Play(1, 0);
    int finished = 0, ended = 0;
    End().AddGameplayFinishListener(End(), [&] { ++finished; });
    // Checks the order from inside the second event: the gameplay-finish listeners have run by the
    // time OnLevelEnd is raised.
    End().OnLevelEnd.Add(End(), [&] {
        EXPECT_EQ(finished, 1);
        ++ended;
    });
    End().GameplayEnds();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Saved("G_Current_Pack"), 1);
    EXPECT_EQ(Saved("G_Current_Level"), 1);
    // The saved level has moved on to 1, but the level still on screen goes on as level 0 until
    // the next scene loads.
    EXPECT_EQ(Manager().currentLevel, 0);

    // The finish loads the next level after the wipe (none here: at once).
    End().FinishLevel();
    Step(2);
    EXPECT_EQ(Scenes::Active().name(), "b1");
    EXPECT_EQ(Manager().currentLevel, 1);
}

TEST_F(LevelRoadTest, ThePacksLastLevelClearsTheRunAndSavesTheNextPack) {
    app().prefs().SetString("G_Inv_SecondaryWeapon", "pistol");
    // Level 2 is the last of three, so the next position is pack 1, level 0. What was carried
    // through the run, such as the second weapon, goes with the old pack.
    Play(0, 2);
    End().GameplayEnds();
    EXPECT_EQ(Saved("G_Current_Pack"), 1);
    EXPECT_EQ(Saved("G_Current_Level"), 0);
    EXPECT_FALSE(app().prefs().HasKey("G_Inv_SecondaryWeapon"));
}

TEST_F(LevelRoadTest, AShopWithoutAnOfferDueEndsAfterItsWaitWithoutPlay) {
    app().prefs().SetInt("G_ProposalLvl", 1);  // the offer of this level was made already
    Play(1, 1);
    EXPECT_FALSE(Start().gameStarted);
    // The two steps bracket the wait: after 2.0 s the shop is still the saved level, and by 2.4 s
    // it has ended by itself and saved level 2.
    StepSeconds(2.0f);
    EXPECT_EQ(Saved("G_Current_Level"), 1);
    StepSeconds(0.4f);
    EXPECT_EQ(Saved("G_Current_Level"), 2);
    Step(2);
    EXPECT_EQ(Scenes::Active().name(), "b2");
}

TEST_F(LevelRoadTest, AShopWithItsOfferDueOpensItAfterTheCameraHasMovedInAndEndsWhenItCloses) {
    // With no G_ProposalLvl saved, the offer of this level is still due.
    Play(1, 1);
    EXPECT_FALSE(Start().gameStarted);
    // 2.6 s is past the wait of a shop without an offer, which is over by 2.4 s, so a position
    // that has not moved shows that the shop is waiting for its offer. The next 0.4 s crosses the
    // 2.8 s mark.
    StepSeconds(2.6f);
    EXPECT_EQ(Saved("G_Current_Level"), 1) << "the offer waits 2.8 s";
    EXPECT_EQ(Scenes::Active().name(), "b1");
    StepSeconds(0.4f);
    // No offer screen in this scene: it closes as it opens, and the shop ends without play.
    EXPECT_EQ(Saved("G_Current_Level"), 2);
    Step(2);
    EXPECT_EQ(Scenes::Active().name(), "b2");
}

TEST_F(LevelRoadTest, AFinalDeathSendsTheSavedPositionBackButOnlyWhilePlaying) {
    Play(1, 2);
    End().OnPlayerDeath();
    // kRunner at 1 marks a lost run. The saved level goes back to the contract's first, so
    // quitting now would not keep the progress, while the manager still knows level 2 and can
    // restore it.
    EXPECT_EQ(Saved("kRunner"), 1);
    EXPECT_EQ(Saved("G_Current_Level"), 0);
    EXPECT_EQ(Manager().currentLevel, 2);

    // Continuing after the advertisement plays the same level again.
    End().ContinueLevelOnDeath();
    EXPECT_EQ(Saved("kRunner"), 0);
    EXPECT_EQ(Saved("G_Current_Level"), 2);
    Step(3);

    // Once play has ended a late death changes nothing.
    End().GameplayEnds();
    // Ending the last level of pack 1 saves pack 2, level 0.
    EXPECT_EQ(Saved("G_Current_Pack"), 2);
    End().OnPlayerDeath();
    // Level 0 would be saved with or without a reset, so it is kRunner staying 0 and the pack
    // staying 2 that show the late death was ignored.
    EXPECT_EQ(Saved("kRunner"), 0);
    EXPECT_EQ(Saved("G_Current_Pack"), 2);
    EXPECT_EQ(Saved("G_Current_Level"), 0);
}

TEST_F(LevelRoadTest, ALostRunIsClearedWhenTheNextLevelStarts) {
    // Stands for a game closed after a death: the mark of the lost run is set and values of that
    // run are left over.
    app().prefs().SetInt("kRunner", 1);
    app().prefs().SetInt("G_ProposalLvl", 4);
    app().prefs().SetFloat("G_Health", 2);
    Play(0, 0);
    // The mark is written back as 0, not deleted, or the fallback of -99 would show here. The
    // run's own values are deleted.
    EXPECT_EQ(Saved("kRunner"), 0);
    EXPECT_FALSE(app().prefs().HasKey("G_ProposalLvl"));
    EXPECT_FALSE(app().prefs().HasKey("G_Health"));
}

TEST_F(LevelRoadTest, RestartingTheContractGoesBackToItsFirstLevel) {
    Play(1, 2);
    // The death comes first because it is what saves the first level; the restart then loads it
    // and takes the mark away.
    End().OnPlayerDeath();
    End().RestartContractOnDeath();
    Step(3);
    EXPECT_EQ(Scenes::Active().name(), "b0");
    EXPECT_EQ(Saved("kRunner"), 0);
}

TEST_F(LevelRoadTest, AFlowThatEndsWithItsTutorialPlaysItsLastPackAgain) {
    // Replaces the flow written by SetUp before any scene has loaded it. Without cycled packs,
    // pack 0 is all there is.
    WriteContent("flow/flow.yaml", R"(
        type: LevelsFlow
        tutorLocationPack: {location: flow/location, levels: [flow/tutorial]}
        contractsRewardProgression: [100]
        contractsDamageProgression: [1]
    )");
    Play(0, 2);
    // After level 2 of pack 0 would come pack 1, level 0. That pack does not exist, so the
    // position falls back to pack 0, level 0.
    End().GameplayEnds();
    End().FinishLevel();
    Step(3);
    EXPECT_EQ(Scenes::Active().name(), "a0") << "the nearest position the flow holds";
    EXPECT_EQ(Manager().currentPack, 0);
}

// A scene with an exit lift whose display can be read by mesh name.
class ElevatorTest : public testing::GameTest {
protected:
    // Builds the scene anew for the given level of a single twelve-level pack, which is long
    // enough for a next level with a two-digit number. The level is saved before the scene loads,
    // as the display is set up from it.
    ElevatorEnd& MakeElevator(int level) {
        std::string queue;
        for (int i = 0; i < 12; ++i) queue += "  - {scene: {scenePath: x}}\n";
        WriteContent("flow/pack.yaml", "type: LevelPack\nlevelsQueue:\n" + queue);
        WriteContent("flow/flow.yaml", "type: LevelsFlow\ntutorLocationPack: {levels: [flow/pack]}\n");
        app().prefs().SetInt("G_Current_Level", level);
        std::string digits;
        for (int i = 0; i < 10; ++i) {
            // Each digit gets an empty model named after it, listed in order from 0 to 9, so that
            // the name of the mesh shown tells which digit was picked.
            WriteContent("digits/d" + std::to_string(i) + ".yaml", "type: Model\n");
            digits += (i ? ", digits/d" : "digits/d") + std::to_string(i);
        }
        LoadSceneYaml("x", R"(
            objects:
              - name: Flow
                components:
                  - {type: LevelManager, levelsFlow: flow/flow}
                  - type: SingletonTimer
                  - type: GameConnector
              - name: Exit
                components:
                  - type: ElevatorEnd
                    doorL: L
                    doorR: R
                    cabine: C
                    oneDigitFilter: One
                    twoDigitFilterA: A
                    twoDigitFilterB: B
                    numbers: [)" +
                               digits + R"(]
                children:
                  - {name: L}
                  - {name: R}
                  - {name: C}
                  - {name: One, components: [{type: MeshFilter}]}
                  - {name: A, components: [{type: MeshFilter}]}
                  - {name: B, components: [{type: MeshFilter}]}
        )");
        Step(2);
        return *ElevatorEnd::instance();
    }
};

TEST_F(ElevatorTest, TheDisplayShowsTheNextLevelsNumber) {
    struct Case {
        int level;
        bool two;
        std::string one, tens, units;
    };
    // Levels are saved from 0 but shown from 1, and the display is one ahead: level 7 shows 9,
    // level 8 shows 10 as a 1 and a 0, and level 0 shows 2.
    for (const Case& c :
         std::vector<Case>{{7, false, "d9", "", ""}, {8, true, "", "d1", "d0"}, {0, false, "d2", "", ""}}) {
        ElevatorEnd& exit = MakeElevator(c.level);
        EXPECT_EQ(exit.oneDigitFilter->object().activeSelf(), !c.two) << c.level;
        EXPECT_EQ(exit.twoDigitFilterA->object().activeSelf(), c.two) << c.level;
        if (c.two) {
            EXPECT_EQ(exit.twoDigitFilterA->sharedMesh()->name(), c.tens);
            EXPECT_EQ(exit.twoDigitFilterB->sharedMesh()->name(), c.units);
        } else {
            EXPECT_EQ(exit.oneDigitFilter->sharedMesh()->name(), c.one);
        }
    }
}

TEST_F(ElevatorTest, AStrikeUnderWayHoldsTheDoorForASecondOrUntilTheKill) {
    ElevatorEnd& exit = MakeElevator(0);
    exit.OnPreHit(nullptr);
    EXPECT_TRUE(exit.hitting);
    StepSeconds(0.5f);
    exit.OnPreHit(nullptr);  // a second strike starts the second anew
    // Now 1.2 s after the first strike but 0.7 s after the second. Had the second not started the
    // time anew, the hold would be over. Another 0.4 s makes 1.1 s and ends it.
    StepSeconds(0.7f);
    EXPECT_TRUE(exit.hitting);
    StepSeconds(0.4f);
    EXPECT_FALSE(exit.hitting);

    exit.OnPreHit(nullptr);
    // A kill ends the hold at once, without any time passing.
    exit.OnKill(nullptr);
    EXPECT_FALSE(exit.hitting);
    exit.OnPreHit(nullptr);
    // Under a strike, going inside is refused and the lift stays.
    exit.GoInside();
    EXPECT_FALSE(exit.gone);
}

}  // namespace
}  // namespace tf
