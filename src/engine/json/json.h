#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tf {

/// Thrown for text that is not JSON; the message says where and why in words.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How `Json::Dump` lays its text out.
struct JsonLayout {
    int indent = -1;      // spaces per level, each value on a line of its own; -1 writes one line
    bool spaced = false;  // on one line: a space after each colon and comma, as people write JSON
};

/// A JSON value, for the files the game keeps and the settings it is sent: null, true or false, a
/// whole number, a number with a fraction, a text, a list, or an object whose keys keep the order
/// they were read or set in. Whole numbers and fractions stay apart, so a value keeps its type
/// across a write and a read.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Json(I value) {
        if constexpr (std::is_signed_v<I>) {
            value_ = static_cast<std::int64_t>(value);
        } else if (static_cast<std::uint64_t>(value) <= std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
            value_ = static_cast<std::int64_t>(value);
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    Json(double value) : value_(value) {}
    /// Kept as the shortest decimal that reads back as the same float, so 0.1f is written 0.1.
    Json(float value);
    Json(std::string value) : value_(std::move(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(const char* value) : value_(std::string(value)) {}

    static Json Array();
    static Json Object();
    /// Reads JSON text; throws `JsonError` when it is not JSON.
    static Json Parse(std::string_view text);

    Kind kind() const;
    /// What it is, in the words JSON uses: "null", "boolean", "number", "string", "array", "object".
    std::string_view KindName() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInteger() const { return kind() == Kind::Integer; }
    bool IsFloat() const { return kind() == Kind::Float; }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    std::optional<bool> AsBool() const;
    /// A whole number that fits in `I`; nothing for anything else.
    template <std::integral I>
    std::optional<I> AsInteger() const {
        if (const auto* value = std::get_if<std::int64_t>(&value_)) {
            if (std::in_range<I>(*value)) return static_cast<I>(*value);
        } else if (const auto* big = std::get_if<std::uint64_t>(&value_)) {
            if (std::in_range<I>(*big)) return static_cast<I>(*big);
        }
        return std::nullopt;
    }
    /// Any number.
    std::optional<double> AsNumber() const;
    /// The text, or nullptr for anything else.
    const std::string* AsString() const;

    /// The elements of a list; none for anything else.
    const std::vector<Json>& elements() const;
    /// Appends to a list; a null value becomes a list first.
    void Push(Json value);

    /// The members of an object, in order; none for anything else.
    const std::vector<Member>& members() const;
    /// The value under `key` of an object, or nullptr.
    const Json* Find(std::string_view key) const;
    /// Sets `key` of an object, in its place when it is there already, else at the end; a null value
    /// becomes an object first.
    Json& Set(std::string key, Json value);

    /// The text of the value. Bytes in texts that are not UTF-8 are written as U+FFFD.
    std::string Dump(const JsonLayout& layout = {}) const;

    bool operator==(const Json& other) const;

private:
    using Value = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string,
                               std::vector<Json>, std::vector<Member>>;
    Value value_;
};

struct Json::Member {
    std::string key;
    Json value;
    bool operator==(const Member& other) const = default;
};

}  // namespace tf
