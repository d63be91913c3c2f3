#pragma once

#include "engine/core/color.h"
#include "engine/core/gradient.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <string>
#include <variant>

namespace tf {

template <class T>
class Type;
class ColorVariable;
class FloatVariable;
class Vector3Variable;

/// One value slot of a second-generation colour scheme: a named value of one of eight kinds.
struct DataElement {
    enum class Type { Bool = 0, Int = 1, Float = 2, Color = 3, Vector3 = 4, Texture = 5, Material = 6, Gradient = 7 };
    /// A value of each kind, in the order of `Type`.
    using Value = std::variant<bool, int, float, Color, glm::vec3, Ref<Texture>, Ref<Material>, Gradient>;

    static void Describe(::tf::Type<DataElement>& type);

    /// The field that `type` selects.
    Value Get() const;
    /// Takes `newType`, then stores `data`, which must be of that kind (a texture, material or
    /// gradient slot also takes an empty one).
    void Set(const Value& data, Type newType);
    /// Stores `data` under the slot's own kind.
    void Set(const Value& data) { Set(data, type); }
    Type GetDataType() const { return type; }
    void SetDataType(Type newType) { type = newType; }
    void SetName(std::string newName) { name = std::move(newName); }

    std::string name;  // the caption
    Type type = Type::Bool;
    bool boolData = false;
    int intData = 0;
    float floatData = 0;
    Color colorData;
    glm::vec3 vectorData{0};
    Ref<Texture> textureData;
    Ref<Material> materialData;
    Gradient gradientData;
};

/// What one element of a second-generation scheme writes into: a material or a shared variable
/// (or nothing, for the global render settings). Only the field that `type` selects is used.
struct TargetElement {
    enum class Type { None = 0, Material = 1, ColorVariable = 2, FloatVariable = 3, Vector3Variable = 4 };

    static void Describe(::tf::Type<TargetElement>& type);

    /// The target that `type` selects; a type of None has none and is an error here.
    Object* Get() const;
    /// Takes `newType`, then stores `target`, which must be of that class or empty.
    void Set(Object* target, Type newType);
    void Set(Object* target) { Set(target, type); }
    Type GetTargetType() const { return type; }
    void SetTargetType(Type newType) { type = newType; }

    /// The material, when the target is one; otherwise nullptr.
    Material* material() const;

    Type type = Type::None;
    Ref<Material> targetMaterial;
    Ref<ColorVariable> targetColorVariable;
    Ref<FloatVariable> targetFloatVariable;
    Ref<Vector3Variable> targetVector3Variable;
};

/// The member names, as messages and captions show them ("Material", "FogEnd").
std::string_view NameOf(DataElement::Type type);
std::string_view NameOf(TargetElement::Type type);

}  // namespace tf
