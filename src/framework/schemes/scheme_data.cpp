/*
 * Implements tagged slots: a value slot and a target slot each keep one field per kind, and `type`
 * says which field counts. `Get` reads the selected field, while `Set` switches the kind, checks
 * that what it was given matches, and writes just that field, leaving the others as they were.
 * Values travel between slots as a variant whose alternative order has to match the numbering of
 * `DataElement::Type`. Kinds outside the enums end in an exception, and the `NameOf` overloads
 * supply the words for mismatch messages.
 */
#include "framework/schemes/scheme_data.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/value_codecs.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

// The switches below have no default case, so a number that matches no enumerator falls out of
// them and arrives here. For example, `NameOf` on a data type of 9 throws "a data type 9 is not
// one of its kinds".
[[noreturn]] void BadType(const char* what, int value) {
    throw std::out_of_range(fmt::format("{} {} is not one of its kinds", what, value));
}

}  // namespace

std::string_view NameOf(DataElement::Type type) {
    switch (type) {
        case DataElement::Type::Bool:
            return "Bool";
        case DataElement::Type::Int:
            return "Int";
        case DataElement::Type::Float:
            return "Float";
        case DataElement::Type::Color:
            return "Color";
        case DataElement::Type::Vector3:
            return "Vector3";
        case DataElement::Type::Texture:
            return "Texture";
        case DataElement::Type::Material:
            return "Material";
        case DataElement::Type::Gradient:
            return "Gradient";
    }
    BadType("a data type", static_cast<int>(type));
}

// None has a name here although `TargetElement::Get` and `TargetElement::Set` reject it as a kind.
std::string_view NameOf(TargetElement::Type type) {
    switch (type) {
        case TargetElement::Type::None:
            return "None";
        case TargetElement::Type::Material:
            return "Material";
        case TargetElement::Type::ColorVariable:
            return "ColorVariable";
        case TargetElement::Type::FloatVariable:
            return "FloatVariable";
        case TargetElement::Type::Vector3Variable:
            return "Vector3Variable";
    }
    BadType("a target type", static_cast<int>(type));
}

// Every value field is registered whatever `type` is, so the fields that are not selected are
// described as well.
void DataElement::Describe(::tf::Type<DataElement>& type) {
    type.Field("name", &DataElement::name);
    type.Field("type", &DataElement::type);
    type.Field("boolData", &DataElement::boolData);
    type.Field("intData", &DataElement::intData);
    type.Field("floatData", &DataElement::floatData);
    type.Field("colorData", &DataElement::colorData);
    type.Field("vectorData", &DataElement::vectorData);
    type.Field("textureData", &DataElement::textureData);
    type.Field("materialData", &DataElement::materialData);
    type.Field("gradientData", &DataElement::gradientData);
}

// The variant returned has the same index as `type`: a Float slot gives index 2. That lets the
// result go straight into `Set` together with this slot's type.
DataElement::Value DataElement::Get() const {
    switch (type) {
        case Type::Bool:
            return boolData;
        case Type::Int:
            return intData;
        case Type::Float:
            return floatData;
        case Type::Color:
            return colorData;
        case Type::Vector3:
            return vectorData;
        case Type::Texture:
            return textureData;
        case Type::Material:
            return materialData;
        case Type::Gradient:
            return gradientData;
    }
    BadType("a data type", static_cast<int>(type));
}

void DataElement::Set(const Value& data, Type newType) {
    type = newType;
    // The variant index is compared with the enum number, so reordering either list without the
    // other breaks this check. An int given for a Float slot has index 1 against 2 and is refused,
    // as there is no numeric conversion.
    if (static_cast<int>(data.index()) != static_cast<int>(newType)) {
        // The range is tested before the message is built, because `NameOf` would itself throw on
        // a number outside 0 to 7.
        if (static_cast<int>(newType) < 0 || static_cast<int>(newType) > static_cast<int>(Type::Gradient))
            BadType("a data type", static_cast<int>(newType));
        throw std::invalid_argument(
            fmt::format("the data slot \"{}\" holds a {} and cannot take another kind", name, NameOf(newType)));
    }
    // The indices agree by now, so each `std::get` below asks for the alternative that the variant
    // really holds.
    switch (newType) {
        case Type::Bool:
            boolData = std::get<bool>(data);
            break;
        case Type::Int:
            intData = std::get<int>(data);
            break;
        case Type::Float:
            floatData = std::get<float>(data);
            break;
        case Type::Color:
            colorData = std::get<Color>(data);
            break;
        case Type::Vector3:
            vectorData = std::get<glm::vec3>(data);
            break;
        case Type::Texture:
            textureData = std::get<Ref<Texture>>(data);
            break;
        case Type::Material:
            materialData = std::get<Ref<Material>>(data);
            break;
        case Type::Gradient:
            gradientData = std::get<Gradient>(data);
            break;
    }
}

void TargetElement::Describe(::tf::Type<TargetElement>& type) {
    type.Field("type", &TargetElement::type);
    type.Field("targetMaterial", &TargetElement::targetMaterial);
    type.Field("targetColorVariable", &TargetElement::targetColorVariable);
    type.Field("targetFloatVariable", &TargetElement::targetFloatVariable);
    type.Field("targetVector3Variable", &TargetElement::targetVector3Variable);
}

// The result is a plain `Object` pointer, so the caller has to go by `type` to know its class.
// None leaves the switch and throws, so check the type first where a target is optional.
Object* TargetElement::Get() const {
    switch (type) {
        case Type::Material:
            return targetMaterial.get();
        case Type::ColorVariable:
            return targetColorVariable.get();
        case Type::FloatVariable:
            return targetFloatVariable.get();
        case Type::Vector3Variable:
            return targetVector3Variable.get();
        case Type::None:
            break;
    }
    BadType("a target type", static_cast<int>(type));
}

void TargetElement::Set(Object* target, Type newType) {
    type = newType;
    // The target must be of the class the type names, or none at all.
    auto take = [&](auto& field) {
        using Held = std::remove_reference_t<decltype(*field)>;
        // A cast of nullptr gives nullptr, so an empty target passes the check below and clears
        // the field. Only a real object of another class is refused, and the throw comes before
        // the assignment, so the field keeps its earlier reference.
        auto* typed = dynamic_cast<Held*>(target);
        if (target && !typed)
            throw std::invalid_argument(
                fmt::format("{} is not a {} and cannot be the target", target->name(), NameOf(newType)));
        field = typed;
    };
    // Each valid kind returns from inside the switch; None and unknown numbers drop through to the
    // error, even when `target` is null.
    switch (newType) {
        case Type::Material:
            return take(targetMaterial);
        case Type::ColorVariable:
            return take(targetColorVariable);
        case Type::FloatVariable:
            return take(targetFloatVariable);
        case Type::Vector3Variable:
            return take(targetVector3Variable);
        case Type::None:
            break;
    }
    BadType("a target type", static_cast<int>(newType));
}

// Unlike `Get`, this doesn't throw for None or a variable target, so it can be called without
// checking the type.
Material* TargetElement::material() const {
    return type == Type::Material ? targetMaterial.get() : nullptr;
}

}  // namespace tf
