#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// Where a piece of content came from, for error messages: "levels/lobby_1.yaml:12:5".
struct SourcePlace {
    std::shared_ptr<const std::string> file;
    int line = 0;  // from 1; 0 when unknown
    int column = 0;

    std::string ToString() const;
};

/// A content error names the place and what was expected there.
class ContentError : public std::runtime_error {
public:
    ContentError(const SourcePlace& place, std::string_view message);
    const SourcePlace& place() const { return place_; }
    /// What was wrong, without the place.
    const std::string& message() const { return message_; }

private:
    SourcePlace place_;
    std::string message_;
};

/// One value of a content file: a scalar, a sequence or a map (whose keys keep their order).
/// The loader turns YAML into these so that nothing outside the content folder includes the parser.
class Node {
public:
    enum class Kind { Null, Scalar, Sequence, Map };

    Node() = default;
    static Node Null(SourcePlace place = {});
    static Node Scalar(std::string text, SourcePlace place = {});
    static Node Sequence(SourcePlace place = {});
    static Node Map(SourcePlace place = {});

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsSequence() const { return kind_ == Kind::Sequence; }
    bool IsMap() const { return kind_ == Kind::Map; }
    const SourcePlace& place() const { return place_; }

    /// Scalars. Each throws a `ContentError` naming the place when the text is not of that type.
    const std::string& Text() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    double AsDouble() const;

    /// Sequences.
    std::size_t size() const { return items_.size(); }
    const Node& operator[](std::size_t index) const { return items_[index]; }
    const std::vector<Node>& items() const { return items_; }
    void Push(Node node) { items_.push_back(std::move(node)); }

    /// Maps. `Find` returns nullptr for a missing key; `At` throws naming the key.
    const Node* Find(std::string_view key) const;
    const Node& At(std::string_view key) const;
    const std::vector<std::pair<std::string, Node>>& entries() const { return entries_; }
    /// Where a key itself was written; the map's own place when unknown.
    const SourcePlace& KeyPlace(std::string_view key) const;
    void Set(std::string key, Node value, SourcePlace keyPlace = {});
    bool Erase(std::string_view key);

    /// Throws unless the node is of this kind; `what` says what was expected ("a list of 3 numbers").
    void Expect(Kind kind, std::string_view what) const;
    [[noreturn]] void Fail(std::string_view message) const;

    /// Recursive merge: map entries of `over` replace or extend this map's; anything else replaces.
    void MergeFrom(const Node& over);

private:
    Kind kind_ = Kind::Null;
    SourcePlace place_;
    std::string text_;
    std::vector<Node> items_;
    std::vector<std::pair<std::string, Node>> entries_;
    std::vector<SourcePlace> keyPlaces_;  // parallel to entries_
};

}  // namespace tf
