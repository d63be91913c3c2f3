/*
 * Keeps the slot table that every Ref is checked against. Constructing an Object claims a slot and
 * copies its current generation; destroying it clears the slot, raises the generation and puts the
 * number up for reuse. Resolve compares a handle's slot and generation with the table, so a handle
 * to a dead object finds nothing even when its slot has a new tenant.
 */
#include "engine/core/object.h"

#include "engine/core/type.h"

#include <fmt/format.h>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tf {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a zero handle is always empty.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

SlotTable& Table() {
    // Built on first use, so an Object constructed during static initialisation finds the table
    // ready.
    static SlotTable table;
    return table;
}

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && readable ? readable.get() : name;
    if (text.rfind("tf::", 0) == 0) text.erase(0, 4);
    return text;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    if (table.free.empty()) {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    } else {
        slot_ = table.free.back();
        table.free.pop_back();
    }
    Slot& entry = table.slots[slot_];
    entry.object = this;
    generation_ = entry.generation;
    ++table.live;
}

Object::~Object() {
    SlotTable& table = Table();
    Slot& entry = table.slots[slot_];
    entry.object = nullptr;
    // Slot 5 at generation 1 goes to 2 here; the next object to take slot 5 copies 2, and old
    // handles holding 1 no longer match.
    ++entry.generation;
    table.free.push_back(slot_);
    --table.live;
}

std::string Object::DebugName() const {
    if (name_.empty()) return std::string(TypeName());
    return fmt::format("{} {}", TypeName(), name_);
}

std::string_view Object::TypeName() const {
    if (const TypeInfo* type = Types::OfObject(*this)) return type->name;
    // The returned view points into this buffer, so the next call on the same thread that gets
    // this far overwrites it.
    thread_local std::string scratch;
    scratch = Demangle(typeid(*this).name());
    return scratch;
}

namespace detail {

Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& table = Table();
    if (slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    if (entry.generation != generation || !entry.object) return nullptr;
    return entry.object;
}

void ThrowNullRef(const char* typeName) {
    throw NullRefError(fmt::format("followed an empty reference to {}", Demangle(typeName)));
}

}  // namespace detail

std::size_t LiveObjectCount() {
    return Table().live;
}

}  // namespace tf
