/*
 * Loads each sound recipe in the game's content folder and inspects the finished samples, so a bad
 * recipe is caught without listening to it. Peaks are held to the recipe's gain, one-shot clips
 * must begin and end at zero, and loops must join up at the seam. Files named as music must also
 * loop and have enough bars and tracks.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace tf {
namespace {

std::filesystem::path SoundsFolder() {
    return std::filesystem::path(TF_GAME_CONTENT) / "sounds";
}

TEST(SoundContent, EveryRecipeMakesAClipThatNeitherClipsNorClicks) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder()))
        if (entry.path().extension() == ".yaml") files.push_back(entry.path());
    // Keeps the test from passing on a wrong or nearly empty folder.
    ASSERT_GE(files.size(), 30u);
    int songs = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::unique_ptr<AudioClip> clip = LoadAudioClip(file);
        const std::vector<float>& samples = clip->samples();
        ASSERT_GT(samples.size(), 100u);
        float peak = 0;
        std::vector<float> steps;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            if (i > 0) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(peak, clip->gain + 1e-6f);
        EXPECT_LE(peak, 1.0f);
        if (clip->loop) {
            // Round the seam the wave moves no more than it usually does from one sample to the next.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            // With 1000 steps the limit is the one at index 990 in sorted order, so a few sharp
            // jumps inside the wave cannot excuse a click at the seam.
            EXPECT_LE(std::abs(samples.back() - samples.front()), steps[steps.size() * 99 / 100]);
        } else {
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
        }
        if (file.filename().string().starts_with("music_")) {
            ++songs;
            EXPECT_TRUE(clip->loop);
            EXPECT_GE(clip->bars, 16);
            EXPECT_GE(clip->tracks.size(), 3u);  // at least bass, beat and tune
        }
    }
    EXPECT_GE(songs, 1);
}

}  // namespace
}  // namespace tf
