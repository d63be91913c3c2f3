/*
 * Json keeps its value in a variant, and the nlohmann library does the reading and printing of
 * text. Parse runs the library's parser and copies its tree into Json through FromLibrary; Dump
 * copies back through ToLibrary, or walks the value with WriteSpaced for the spaced one-line
 * layout. Readers give nothing, null or an empty list when the kind does not match, while Push and
 * Set throw std::logic_error, after first turning a null into the container they need.
 */
#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <system_error>

namespace tf {
namespace {

using Library = nlohmann::ordered_json;

Json FromLibrary(const Library& value) {
    switch (value.type()) {
        case Library::value_t::boolean:
            return Json(value.get<bool>());
        case Library::value_t::number_integer:
            return Json(value.get<std::int64_t>());
        // The library gives a parsed 5 as unsigned; the Json constructor stores it signed because
        // it fits, so only numbers above 9223372036854775807 stay unsigned.
        case Library::value_t::number_unsigned:
            return Json(value.get<std::uint64_t>());
        case Library::value_t::number_float:
            return Json(value.get<double>());
        case Library::value_t::string:
            return Json(value.get_ref<const std::string&>());
        case Library::value_t::array: {
            Json list = Json::Array();
            for (const Library& element : value) list.Push(FromLibrary(element));
            return list;
        }
        case Library::value_t::object: {
            Json object = Json::Object();
            for (const auto& [key, member] : value.items()) object.Set(key, FromLibrary(member));
            return object;
        }
        default:
            return Json();
    }
}

Library ToLibrary(const Json& value) {
    switch (value.kind()) {
        case Json::Kind::Null:
            return nullptr;
        case Json::Kind::Bool:
            return *value.AsBool();
        case Json::Kind::Integer:
            // An integer that fails the signed read is held unsigned, so the second optional is
            // never empty here.
            if (const auto number = value.AsInteger<std::int64_t>()) return *number;
            return *value.AsInteger<std::uint64_t>();
        case Json::Kind::Float:
            return *value.AsNumber();
        case Json::Kind::String:
            return *value.AsString();
        case Json::Kind::Array: {
            Library list = Library::array();
            for (const Json& element : value.elements()) list.push_back(ToLibrary(element));
            return list;
        }
        case Json::Kind::Object: {
            Library object = Library::object();
            for (const Json::Member& member : value.members()) object[member.key] = ToLibrary(member.value);
            return object;
        }
    }
    return nullptr;
}

// The replace handler writes U+FFFD for bytes that are not UTF-8, where the library's default
// would throw; the false leaves other non-ASCII characters unescaped.
std::string DumpLine(const Library& value) {
    return value.dump(-1, ' ', false, Library::error_handler_t::replace);
}

// The library writes one line only without spaces; this is the same with a space after each colon
// and comma.
void WriteSpaced(const Json& value, std::string& out) {
    // An object with a list in it comes out as {"a": [1, 2]}, and empty ones as {} and []. Keys go
    // through the library too, for their quotes and escapes.
    if (value.IsObject()) {
        out += '{';
        bool first = true;
        for (const Json::Member& member : value.members()) {
            if (!first) out += ", ";
            first = false;
            out += DumpLine(Library(member.key));
            out += ": ";
            WriteSpaced(member.value, out);
        }
        out += '}';
    } else if (value.IsArray()) {
        out += '[';
        bool first = true;
        for (const Json& element : value.elements()) {
            if (!first) out += ", ";
            first = false;
            WriteSpaced(element, out);
        }
        out += ']';
    } else {
        out += DumpLine(ToLibrary(value));
    }
}

}  // namespace

// Widening 0.1f gives 0.10000000149011612. Printing the float in its shortest form gives "0.1",
// and reading that as a double gives 0.1, which is what is kept.
Json::Json(float value) : value_(static_cast<double>(value)) {
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    const auto parsed = std::from_chars(buffer, printed.ptr, shortest);
    // The short form counts only if it narrows to the very same float. NaN equals nothing, so it
    // keeps the widened value.
    if (printed.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value)
        value_ = shortest;
}

Json Json::Array() {
    Json list;
    list.value_ = std::vector<Json>();
    return list;
}

Json Json::Object() {
    Json object;
    object.value_ = std::vector<Member>();
    return object;
}

Json Json::Parse(std::string_view text) {
    // The base class is caught, so a number such as 1e999, which the library refuses as out of
    // range, also ends as a JsonError.
    try {
        return FromLibrary(Library::parse(text));
    } catch (const Library::exception& error) {
        // The library's message starts with its own code in brackets, which tells a reader nothing.
        std::string_view what = error.what();
        if (const auto end = what.find("] "); what.starts_with('[') && end != std::string_view::npos)
            what.remove_prefix(end + 2);
        // The view points into the caught exception, so its text is copied out before that ends.
        throw JsonError(std::string(what));
    }
}

Json::Kind Json::kind() const {
    // The cases are positions in the Value variant and must change with its order; 2 and 3 are the
    // signed and unsigned whole numbers.
    switch (value_.index()) {
        case 0:
            return Kind::Null;
        case 1:
            return Kind::Bool;
        case 2:
        case 3:
            return Kind::Integer;
        case 4:
            return Kind::Float;
        case 5:
            return Kind::String;
        case 6:
            return Kind::Array;
        default:
            return Kind::Object;
    }
}

std::string_view Json::KindName() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "boolean";
        case Kind::Integer:
        case Kind::Float:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    return "null";
}

std::optional<bool> Json::AsBool() const {
    if (const bool* value = std::get_if<bool>(&value_)) return *value;
    return std::nullopt;
}

// Whole numbers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
std::optional<double> Json::AsNumber() const {
    if (const auto* value = std::get_if<double>(&value_)) return *value;
    if (const auto* value = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*value);
    if (const auto* value = std::get_if<std::uint64_t>(&value_)) return static_cast<double>(*value);
    return std::nullopt;
}

const std::string* Json::AsString() const {
    return std::get_if<std::string>(&value_);
}

// The shared empty list lets callers loop over any value without asking its kind first.
const std::vector<Json>& Json::elements() const {
    static const std::vector<Json> none;
    const auto* list = std::get_if<std::vector<Json>>(&value_);
    return list ? *list : none;
}

void Json::Push(Json value) {
    if (IsNull()) value_ = std::vector<Json>();
    auto* list = std::get_if<std::vector<Json>>(&value_);
    if (!list) throw std::logic_error("only a JSON list takes elements");
    list->push_back(std::move(value));
}

const std::vector<Json::Member>& Json::members() const {
    static const std::vector<Member> none;
    const auto* object = std::get_if<std::vector<Member>>(&value_);
    return object ? *object : none;
}

const Json* Json::Find(std::string_view key) const {
    for (const Member& member : members())
        if (member.key == key) return &member.value;
    return nullptr;
}

// The reference points into the member vector, so a later Set that adds a key can leave it
// dangling. Keys are searched one by one, which keeps them unique and in order.
Json& Json::Set(std::string key, Json value) {
    if (IsNull()) value_ = std::vector<Member>();
    auto* object = std::get_if<std::vector<Member>>(&value_);
    if (!object) throw std::logic_error("only a JSON object takes members");
    for (Member& member : *object)
        if (member.key == key) return member.value = std::move(value);
    object->push_back(Member{std::move(key), std::move(value)});
    return object->back().value;
}

std::string Json::Dump(const JsonLayout& layout) const {
    // An indent of 0 or more breaks lines, and then `spaced` has no effect.
    if (layout.indent < 0 && layout.spaced) {
        std::string out;
        WriteSpaced(*this, out);
        return out;
    }
    return ToLibrary(*this).dump(layout.indent, ' ', false, Library::error_handler_t::replace);
}

// The kind held counts, so 1 and 1.0 differ, and so do two objects with the same members in
// another order.
bool Json::operator==(const Json& other) const {
    // A whole number is held unsigned only beyond the signed range, so equal numbers are held alike.
    return value_ == other.value_;
}

}  // namespace tf
