/*
 * Holds the process-wide table of registered classes and the lookups over it. Types::Add creates
 * or reuses a description, which Types::Register then fills in. Both indexes lead to the same
 * TypeInfo, owned by the name index, and entries are not removed, so pointers from Find stay
 * valid.
 */
#include "engine/core/type.h"

#include "engine/core/per_run.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace tf {
namespace {

// Registration is done once per process, so the table is a plain static rather than per run.
struct TypeTable {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

}  // namespace

// Inherited fields are already in the list, put there by Type::Base, so the base chain is not
// searched.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const ActionInfo* TypeInfo::FindAction(std::string_view actionName) const {
    for (const ActionInfo& action : actions)
        if (action.name == actionName) return &action;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Starts at this type, so a type is also its own kind. A base must be registered before its
    // subclass, or Type::Base finds none and the chain stops short.
    for (const TypeInfo* type = this; type; type = type->base)
        if (type == &other) return true;
    return false;
}

void TypeInfo::CopyFields(void* target, const void* source, const CloneMap& map) const {
    for (const FieldInfo& field : fields)
        field.codec->Copy(field.address(target), field.address(const_cast<void*>(source)), map);
}

void TypeInfo::VisitFields(void* value, FieldVisitor& visitor) const {
    for (const FieldInfo& field : fields) field.codec->Visit(field.address(value), visitor);
}

TypeInfo& Types::Add(std::string_view name, std::type_index type) {
    TypeTable& table = Table();
    if (auto found = table.byType.find(type); found != table.byType.end()) {
        // Registering again (a second application in one process) starts the description afresh.
        TypeInfo& info = *found->second;
        // Describe appends to these lists, so old entries would double. The object itself is kept
        // because other types may point to it as their base.
        info.fields.clear();
        info.actions.clear();
        return info;
    }
    // The C++ type is new here, so a name in use belongs to another class. Throwing now leaves
    // both indexes unchanged.
    if (table.byName.contains(name)) throw std::logic_error("two classes registered as " + std::string(name));
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(name);
    info->cppType = type;
    TypeInfo* raw = info.get();
    table.byName.emplace(std::string(name), std::move(info));
    table.byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* Types::Find(std::string_view name) {
    const TypeTable& table = Table();
    auto found = table.byName.find(name);
    return found == table.byName.end() ? nullptr : found->second.get();
}

const TypeInfo* Types::Find(std::type_index type) {
    const TypeTable& table = Table();
    auto found = table.byType.find(type);
    return found == table.byType.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> Types::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Table().byName) all.push_back(info.get());
    return all;
}

const TypeInfo* Types::OfObject(const Object& object) {
    return Find(std::type_index(typeid(object)));
}

}  // namespace tf
