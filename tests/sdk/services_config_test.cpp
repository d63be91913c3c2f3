/*
 * Checks how the text of services.json becomes a ServicesConfig and what is said about text that
 * does not fit. Parsing always yields a config: a value that cannot be used keeps its default, and
 * each problem tried here costs one line in the error stream. The tests go from nothing given,
 * through each key given, to text that is unusable as a whole and text with a single bad entry.
 * ExpectDefaults is the common yardstick for a config that nothing has changed.
 */
#include "sdk/services_config.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_files.h"

namespace tf {
namespace {

// Counts line breaks, so a message counts only when its line is ended.
int LineCount(const std::string& text) {
    return test::CountOf(text, "\n");
}

void ExpectDefaults(const ServicesConfig& config) {
    EXPECT_TRUE(config.remote.empty());
    EXPECT_FALSE(config.publisher.interstitials);
    EXPECT_FALSE(config.publisher.gdpr);
    EXPECT_EQ(config.channel.name, "");
    // The one switch that is on by default; the other flags start off.
    EXPECT_TRUE(config.channel.rewarded);
    EXPECT_FALSE(config.channel.banners);
    EXPECT_TRUE(config.channel.everyLevels.empty());
    EXPECT_FALSE(config.channel.exitDialog);
    EXPECT_FALSE(config.channel.promotion);
}

TEST(ServicesConfig, AMissingFileOrAnEmptyObjectGivesTheDefaultsSilently) {
    test::TempFolder folder;
    // Sections that are present but empty have to act like sections that are absent.
    for (const char* text : {"{}", R"({"remote": {}, "publisher": {}, "channel": {}})"}) {
        std::ostringstream errors;
        ExpectDefaults(ParseServicesConfig(text, errors));
        EXPECT_EQ(errors.str(), "") << text;
    }
    std::ostringstream errors;
    // Nothing was written to the folder, so the file is missing, and that is no error.
    ExpectDefaults(ReadServicesConfig(folder / "services.json", errors));
    EXPECT_EQ(errors.str(), "");
}

TEST(ServicesConfig, ReadsEveryKey) {
    std::ostringstream errors;
    const ServicesConfig config = ParseServicesConfig(R"({
        "remote": {"tolvane": 0, "first_weapon": "shotgun", "enemy_walk_speed_coeff": 1.25,
                   "boss_balance_data": {"bosses": [1, 2]}, "cost_skins": [100, 200]},
        "publisher": {"interstitials": true, "gdpr": true},
        "channel": {"name": "oppo", "rewarded": false, "banners": true, "everyLevels": {"level_win": 3, "x": 1},
                    "exitDialog": true, "promotion": true}})",
                                                      errors);
    EXPECT_EQ(errors.str(), "");
    // Remote values turn into text whatever their type: a string loses its quotes, a number keeps
    // its digits, and an object or array becomes JSON without spaces, so [100, 200] reads
    // "[100,200]".
    const std::map<std::string, std::string> remote = {{"tolvane", "0"},
                                                       {"first_weapon", "shotgun"},
                                                       {"enemy_walk_speed_coeff", "1.25"},
                                                       {"boss_balance_data", R"({"bosses":[1,2]})"},
                                                       {"cost_skins", "[100,200]"}};
    EXPECT_EQ(config.remote, remote);
    EXPECT_TRUE(config.publisher.interstitials);
    EXPECT_TRUE(config.publisher.gdpr);
    EXPECT_EQ(config.channel.name, "oppo");
    EXPECT_FALSE(config.channel.rewarded);
    EXPECT_TRUE(config.channel.banners);
    EXPECT_EQ(config.channel.everyLevels, (std::map<std::string, int>{{"level_win", 3}, {"x", 1}}));
    EXPECT_TRUE(config.channel.exitDialog);
    EXPECT_TRUE(config.channel.promotion);
}

TEST(ServicesConfig, TextThatIsNotAnObjectGivesTheDefaultsWithOneLine) {
    // Some of these are broken JSON and others, such as null or 7, are valid but not objects; both
    // end the same way. The third gives a name before it breaks off, and even that name must not
    // reach the config.
    for (const char* text : {"", "{", R"({"channel": {"name": "oppo",})", "[1, 2]", "\"oppo\"", "null", "7"}) {
        std::ostringstream errors;
        ExpectDefaults(ParseServicesConfig(text, errors));
        EXPECT_EQ(LineCount(errors.str()), 1) << text << "\n" << errors.str();
        EXPECT_EQ(errors.str().rfind("services.json: ", 0), 0u) << errors.str();
    }
}

TEST(ServicesConfig, AValueOfTheWrongTypeLeavesItsDefaultAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* named;  // the key the line must name
    };
    // Each text has one bad entry and a good banners value, which shows that reading goes on.
    // Nothing is converted to fit: 0 is not taken for false, 2.5 is not cut to 2, and
    // 18446744073709551615 is more than an int can hold. A boolean is refused as a remote value,
    // and unknown keys such as "chanel" are reported as well.
    const std::vector<Case> cases = {
        {R"({"channel": {"name": 5, "banners": true}})", "channel.name"},
        {R"({"channel": {"rewarded": "no", "banners": true}})", "channel.rewarded"},
        {R"({"channel": {"rewarded": 0, "banners": true}})", "channel.rewarded"},
        {R"({"channel": {"everyLevels": [3], "banners": true}})", "channel.everyLevels"},
        {R"({"channel": {"everyLevels": {"level_win": 2.5}, "banners": true}})", "channel.everyLevels.level_win"},
        {R"({"channel": {"everyLevels": {"level_win": 18446744073709551615}, "banners": true}})",
         "channel.everyLevels.level_win"},
        {R"({"channel": {"exitDialog": null, "banners": true}})", "channel.exitDialog"},
        {R"({"publisher": {"gdpr": "yes"}, "channel": {"banners": true}})", "publisher.gdpr"},
        {R"({"publisher": [], "channel": {"banners": true}})", "publisher"},
        {R"({"remote": {"has_cones": true}, "channel": {"banners": true}})", "remote.has_cones"},
        {R"({"remote": "has_cones", "channel": {"banners": true}})", "remote"},
        {R"({"chanel": {}, "channel": {"banners": true}})", "chanel"},
        {R"({"channel": {"banner": true, "banners": true}})", "channel.banner"},
    };
    for (const Case& c : cases) {
        std::ostringstream errors;
        const ServicesConfig config = ParseServicesConfig(c.text, errors);
        EXPECT_EQ(LineCount(errors.str()), 1) << c.text << "\n" << errors.str();
        // The quotes are part of the search, so "publisher" is not found inside "publisher.gdpr",
        // nor "channel.banner" inside "channel.banners".
        EXPECT_NE(errors.str().find(std::string("\"") + c.named + "\""), std::string::npos) << errors.str();
        EXPECT_TRUE(config.channel.banners) << c.text;
        // From here on the bad values are covered: whichever one the case holds, its field must
        // still have the default.
        EXPECT_EQ(config.channel.name, "") << c.text;
        EXPECT_TRUE(config.channel.rewarded) << c.text;
        // A level count that is refused leaves no entry behind, not even a zero.
        EXPECT_TRUE(config.channel.everyLevels.empty()) << c.text;
        EXPECT_FALSE(config.publisher.gdpr) << c.text;
        EXPECT_TRUE(config.remote.empty()) << c.text;
    }
}

}  // namespace
}  // namespace tf
