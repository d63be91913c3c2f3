/*
 * Builds and reads the content tree: factories make nodes tagged with a kind and a source place,
 * and typed getters turn a scalar's text into a value on demand. Getters, Expect and At report
 * trouble through Fail, which throws at the node's own place, so a bad value is reported where it
 * was written. Map entries sit in one vector and their key places in another at the same index, so
 * Set and Erase must change both together.
 */
#include "engine/content/node.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace tf {

std::string SourcePlace::ToString() const {
    const std::string name = file ? *file : std::string("<content>");
    if (line <= 0) return name;
    return column > 0 ? fmt::format("{}:{}:{}", name, line, column) : fmt::format("{}:{}", name, line);
}

ContentError::ContentError(const SourcePlace& place, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", place.ToString(), message)), place_(place), message_(message) {}

Node Node::Null(SourcePlace place) {
    Node node;
    node.place_ = std::move(place);
    return node;
}

Node Node::Scalar(std::string text, SourcePlace place) {
    Node node;
    node.kind_ = Kind::Scalar;
    node.text_ = std::move(text);
    node.place_ = std::move(place);
    return node;
}

Node Node::Sequence(SourcePlace place) {
    Node node;
    node.kind_ = Kind::Sequence;
    node.place_ = std::move(place);
    return node;
}

Node Node::Map(SourcePlace place) {
    Node node;
    node.kind_ = Kind::Map;
    node.place_ = std::move(place);
    return node;
}

void Node::Fail(std::string_view message) const {
    throw ContentError(place_, message);
}

void Node::Expect(Kind kind, std::string_view what) const {
    if (kind_ != kind) Fail(fmt::format("expected {}", what));
}

const std::string& Node::Text() const {
    Expect(Kind::Scalar, "a single value");
    return text_;
}

bool Node::AsBool() const {
    const std::string& text = Text();
    if (text == "true" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "no" || text == "off") return false;
    Fail(fmt::format("expected true or false, found \"{}\"", text));
}

int Node::AsInt() const {
    const std::string& text = Text();
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so the end test below rejects "12px" and "3.5". Empty text and numbers too large for
    // int come back as an error.
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) Fail(fmt::format("expected a whole number, found \"{}\"", text));
    return value;
}

double Node::AsDouble() const {
    const std::string& text = Text();
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", so only the isfinite test turns them away.
    if (error != std::errc() || at != end || !std::isfinite(value))
        Fail(fmt::format("expected a number, found \"{}\"", text));
    return value;
}

float Node::AsFloat() const {
    return static_cast<float>(AsDouble());
}

// The pointer leads into entries_, so adding or erasing a key on this node can leave it dangling.
const Node* Node::Find(std::string_view key) const {
    for (const auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

const Node& Node::At(std::string_view key) const {
    Expect(Kind::Map, "a map");
    const Node* found = Find(key);
    if (!found) Fail(fmt::format("missing \"{}\"", key));
    return *found;
}

const SourcePlace& Node::KeyPlace(std::string_view key) const {
    // A key stored without a line, as Set does by default, falls through to the map's place.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key && keyPlaces_[i].line > 0) return keyPlaces_[i];
    return place_;
}

void Node::Set(std::string key, Node value, SourcePlace keyPlace) {
    if (kind_ == Kind::Null) kind_ = Kind::Map;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) {
            entries_[i].second = std::move(value);
            // A replaced entry keeps its position, and also its old key place unless the caller
            // passes a known one.
            if (keyPlace.line > 0) keyPlaces_[i] = std::move(keyPlace);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
    keyPlaces_.push_back(std::move(keyPlace));
}

bool Node::Erase(std::string_view key) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            keyPlaces_.erase(keyPlaces_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// Merging {a: {y: 3}, b: 4} into {a: {x: 1, y: 2}} gives {a: {x: 1, y: 3}, b: 4}. Sequences are
// replaced whole, and a null in `over` overwrites the value instead of being skipped.
void Node::MergeFrom(const Node& over) {
    if (kind_ != Kind::Map || over.kind_ != Kind::Map) {
        *this = over;
        return;
    }
    for (const auto& [key, value] : over.entries_) {
        bool merged = false;
        for (auto& [name, existing] : entries_)
            if (name == key) {
                existing.MergeFrom(value);
                merged = true;
                break;
            }
        if (!merged) Set(key, value, over.KeyPlace(key));
    }
}

}  // namespace tf
