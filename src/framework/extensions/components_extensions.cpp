/*
 * Copies a component's own fields onto another component of the same class by walking that class's
 * field table. AddComponent makes the new component and hands it to GetCopyOf.
 */
#include "framework/extensions/components_extensions.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

#include <typeindex>

namespace tf {
namespace {

// typeid on the reference yields the dynamic class, so a component passed as its base is looked up
// as what it really is.
const TypeInfo* ExactType(const Component& component) {
    return Types::Find(std::type_index(typeid(component)));
}

// Matches by name, so a field that reuses a base field's name counts as inherited.
bool DeclaredByBase(const TypeInfo& type, const FieldInfo& field) {
    return type.base && type.base->FindField(field.name);
}

}  // namespace

Component* ComponentsExtensions::GetCopyOf(Component& comp, const Component& other) {
    if (typeid(comp) != typeid(other)) return nullptr;
    const TypeInfo* type = ExactType(comp);
    if (!type) return nullptr;
    for (const FieldInfo& field : type->fields) {
        if (DeclaredByBase(*type, field)) continue;
        // The field table addresses fields from the start of the whole object.
        field.codec->Copy(field.address(dynamic_cast<void*>(&comp)),
                          field.address(const_cast<void*>(dynamic_cast<const void*>(&other))), CloneMap::Identity());
    }
    return &comp;
}

Component* ComponentsExtensions::AddComponent(SceneObject& object, const Component& toAdd) {
    const TypeInfo* type = ExactType(toAdd);
    if (!type) return nullptr;
    Component* added = object.Add(*type);
    return added ? GetCopyOf(*added, toAdd) : nullptr;
}

}  // namespace tf
