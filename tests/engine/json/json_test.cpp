/*
 * Checks the Json value in both directions: parsing text into a tree, building a tree by hand and
 * writing it out, and refusing malformed text with a JsonError. Typed reads come back empty when
 * the kind or the range does not fit, instead of converting or wrapping the value.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tf {
namespace {

TEST(Json, ReadsEveryKindAndKeepsWholeNumbersApartFromFractions) {
    const Json doc = Json::Parse(
        R"({"level": 2, "health": 7.0, "big": 18446744073709551615, "debt": -3, "name": "x", "on": true,
            "none": null, "list": [1, "two"]})");
    ASSERT_TRUE(doc.IsObject());
    std::vector<std::string> keys;
    for (const Json::Member& member : doc.members()) keys.push_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "health", "big", "debt", "name", "on", "none", "list"}))
        << "keys keep the order of the text";

    EXPECT_EQ(doc.Find("level")->AsInteger<int>(), 2);
    EXPECT_TRUE(doc.Find("health")->IsFloat());
    EXPECT_FALSE(doc.Find("health")->AsInteger<int>()) << "7.0 is not a whole number";
    EXPECT_EQ(doc.Find("health")->AsNumber(), 7.0);
    // The number is 2^64 - 1, the largest unsigned 64-bit value, so the signed read below has to
    // fail.
    EXPECT_EQ(doc.Find("big")->AsInteger<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(doc.Find("big")->AsInteger<std::int64_t>()) << "a number that does not fit reads as nothing";
    EXPECT_EQ(doc.Find("debt")->AsInteger<int>(), -3);
    EXPECT_FALSE(doc.Find("debt")->AsInteger<unsigned>());
    EXPECT_EQ(*doc.Find("name")->AsString(), "x");
    EXPECT_FALSE(doc.Find("name")->AsBool());
    EXPECT_EQ(doc.Find("on")->AsBool(), true);
    EXPECT_TRUE(doc.Find("none")->IsNull());
    EXPECT_EQ(doc.Find("list")->elements().size(), 2u);
    EXPECT_EQ(doc.Find("list")->KindName(), "array");
    EXPECT_EQ(doc.Find("missing"), nullptr);

    EXPECT_EQ(Json::Parse(doc.Dump()), doc) << "a write and a read give the same value";
}

TEST(Json, WritesOnOneLineSpacedOrIndented) {
    Json doc = Json::Object();
    doc.Set("name", "agent");
    // The float must be written in its own shortest form; widened to double first, it would print
    // as 0.10000000149011612.
    doc.Set("speed", 0.1f);
    doc.Set("lives", 3);
    // Setting a key that exists replaces the value and keeps its position, so "name" is still
    // written first.
    doc.Set("name", "spy");  // in its place
    Json flags = Json::Array();
    flags.Push(true);
    flags.Push(nullptr);
    doc.Set("flags", flags);

    EXPECT_EQ(doc.Dump(), R"({"name":"spy","speed":0.1,"lives":3,"flags":[true,null]})");
    EXPECT_EQ(doc.Dump({.spaced = true}), R"({"name": "spy", "speed": 0.1, "lives": 3, "flags": [true, null]})");
    EXPECT_EQ(
        doc.Dump({.indent = 2}),
        "{\n  \"name\": \"spy\",\n  \"speed\": 0.1,\n  \"lives\": 3,\n  \"flags\": [\n    true,\n    null\n  ]\n}");
    EXPECT_EQ(Json(7.0).Dump(), "7.0") << "a fraction stays one when it is whole";
    // The byte 0xFF cannot occur in UTF-8; the three bytes expected in its place encode U+FFFD.
    EXPECT_EQ(Json(std::string("bad \xff byte")).Dump(), "\"bad \xef\xbf\xbd byte\"") << "U+FFFD stands in";
}

TEST(Json, TextThatIsNotJsonIsAnErrorInWords) {
    // In order: empty text, an unclosed object, a trailing comma, a missing colon, a cut-off
    // literal and a second value after the first.
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "{} {}"})
        EXPECT_THROW(Json::Parse(text), JsonError) << text;
    try {
        Json::Parse("{\"a\": }");
        ADD_FAILURE() << "not JSON";
    } catch (const JsonError& error) {
        const std::string what = error.what();
        EXPECT_FALSE(what.starts_with("[")) << what;
        // Columns count from 1, and the brace that stands where a value belongs is the seventh
        // character.
        EXPECT_NE(what.find("line 1, column 7"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace tf
