/*
 * Keeps values under names in a vector and lets the field-table codec load, copy and visit them.
 * The container looks names up by linear search and keeps the order of insertion. The codec leaves
 * the values themselves to the codec of V and handles just the names, the order and the size.
 */
#pragma once

// Field-table codec for lists of named values (a material's properties).

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/core/color.h"
#include "engine/core/gradient.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tf {

/// Values under names, in the order they were first set ("_Color", "_Fill").
template <class V>
class NamedValues {
public:
    // The pointer goes into the vector, so it holds only until an entry is added or erased. With
    // duplicate names the first entry wins.
    const V* Find(std::string_view name) const {
        for (const auto& [key, value] : entries_)
            if (key == name) return &value;
        return nullptr;
    }
    V* Find(std::string_view name) {
        for (auto& [key, value] : entries_)
            if (key == name) return &value;
        return nullptr;
    }
    // A name already present keeps its position and gets the new value; a new name goes to the
    // end.
    void Set(std::string_view name, V value) {
        if (V* found = Find(name))
            *found = std::move(value);
        else
            entries_.emplace_back(std::string(name), std::move(value));
    }
    // Later entries move down to close the gap, and the result tells whether the name was there.
    bool Erase(std::string_view name) {
        return std::erase_if(entries_, [&](const auto& entry) { return entry.first == name; }) > 0;
    }
    const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }
    // Writing through this reference bypasses the name check in `Set`, so the caller must keep
    // names unique.
    std::vector<std::pair<std::string, V>>& entries() { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, V>> entries_;
};

/// Content writes named values as a map: `{_Color: "#FFFFFF", _Glow: "#FF0000"}`.
template <class V>
struct Codec<NamedValues<V>> : ValueCodec {
    std::string Expected() const override { return "a map of names to " + CodecOf<V>().Expected(); }
    void Load(void* value, const Node& node, LoadContext& context) const override {
        auto& named = *static_cast<NamedValues<V>*>(value);
        // Cleared before the null check, so a null node leaves an empty list instead of the old
        // values.
        named.entries().clear();
        if (node.IsNull()) return;
        node.Expect(Node::Kind::Map, Expected());
        // Sized first so that references resolved later still land in place.
        named.entries().resize(node.entries().size());
        for (std::size_t i = 0; i < node.entries().size(); ++i) {
            // Names are taken in node order without a check for duplicates.
            named.entries()[i].first = node.entries()[i].first;
            CodecOf<V>().Load(&named.entries()[i].second, node.entries()[i].second, context);
        }
    }
    void Copy(void* target, const void* source, const CloneMap& map) const override {
        auto& to = *static_cast<NamedValues<V>*>(target);
        const auto& from = *static_cast<const NamedValues<V>*>(source);
        // Target and source must be different objects: clearing the target would otherwise empty
        // the source before it is read.
        to.entries().clear();
        // Full size first, so the addresses given to the value codec stay put during the loop. V
        // must be default constructible for this.
        to.entries().resize(from.entries().size());
        for (std::size_t i = 0; i < from.entries().size(); ++i) {
            to.entries()[i].first = from.entries()[i].first;
            CodecOf<V>().Copy(&to.entries()[i].second, &from.entries()[i].second, map);
        }
    }
    // Entries are visited as list elements by index; their names are not passed to the visitor.
    void Visit(void* value, FieldVisitor& visitor) const override {
        auto& named = *static_cast<NamedValues<V>*>(value);
        visitor.OnListBegin(named.size());
        for (std::size_t i = 0; i < named.size(); ++i) {
            visitor.OnListElement(i);
            CodecOf<V>().Visit(&named.entries()[i].second, visitor);
        }
        visitor.OnListEnd();
    }
};

}  // namespace tf
