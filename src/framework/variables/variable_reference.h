#pragma once

#include "engine/core/codec.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/type.h"
#include "framework/variables/generatable.h"
#include "framework/variables/variables.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace tf {

/// A field that holds either a constant of its own or a shared variable, read and written the same
/// way in both cases. Content writes the constant as a plain value (`speed: 5`) and a variable as a
/// map (`speed: {variable: variables/_Speed}`).
class VariableReference : public FieldStruct, public IGeneratableSlot {
public:
    /// `monitorVariable` behaves exactly as `useVariable`.
    enum class UseMode { useConstant = 0, useVariable = 1, monitorVariable = 2 };

    static void Describe(Type<VariableReference>& type);

    bool UseConstant() const { return useMode == UseMode::useConstant; }
    bool UsesRef() const override { return useMode == UseMode::useVariable || useMode == UseMode::monitorVariable; }

    UseMode useMode = UseMode::useConstant;
};

namespace detail {
/// Reports a store operation on a reference that has no variable.
void ReportNoVariable(bool saving);
/// After a reference's map was loaded: a map that names a variable without a mode uses it, and
/// a reference in variable mode must have one. `hadVariable` is whether it held one before.
void SettleReferenceMode(VariableReference& reference, const Node& node, bool hadVariable);

/// The value a reference gives when it has nothing to give: false, 0, no text, all components 0.
template <class T>
T EmptyValue() {
    return T{};
}
template <>
inline Color EmptyValue<Color>() {
    return Color(0, 0, 0, 0);
}
template <>
inline glm::quat EmptyValue<glm::quat>() {
    return glm::quat(0, 0, 0, 0);
}
}  // namespace detail

/// A reference to a value of type T, backed by a variable of class V when it is in variable mode.
template <class T, class V>
class TemplateReference : public VariableReference {
public:
    using ValueType = T;
    using VariableType = V;

    static void Describe(Type<TemplateReference>& type) {
        type.template Base<VariableReference>();
        type.Field("constantValue", &TemplateReference::constantValue);
        type.Field("variable", &TemplateReference::variable);
    }

    TemplateReference() = default;
    explicit TemplateReference(T constant) : constantValue(std::move(constant)) {}
    // A copy holds the same data; the subscribers stay with the original.
    TemplateReference(const TemplateReference& other)
        : VariableReference(other), constantValue(other.constantValue), variable(other.variable) {}
    TemplateReference& operator=(const TemplateReference& other) {
        VariableReference::operator=(other);
        constantValue = other.constantValue;
        variable = other.variable;
        return *this;
    }

    /// The constant in constant mode, otherwise the variable's value. Following a variable-mode
    /// reference without a variable throws.
    T Value() const { return UseConstant() ? constantValue : GetVariableValue(); }
    /// In constant mode: stores the constant and raises this reference's `onChange`. Otherwise
    /// writes the variable, which raises its own.
    void SetValue(T newValue) {
        if (UseConstant()) {
            constantValue = std::move(newValue);
            onChange.Invoke();
        } else {
            SetVariableValue(std::move(newValue));
        }
    }
    operator T() const { return Value(); }

    T GetVariableValue() const { return variable->Value(); }
    void SetVariableValue(T val) const { variable->SetValue(std::move(val)); }

    /// The variable's stored value (or its defaults), leaving the variable as it is.
    T GetFromPrefs() const {
        if (V* held = variable.get()) return held->GetFromPrefs();
        detail::ReportNoVariable(false);
        return detail::EmptyValue<T>();
    }
    void SetToPrefs(T val) const {
        if (V* held = variable.get()) return held->SetToPrefs(std::move(val));
        detail::ReportNoVariable(true);
    }
    /// Writes the stored value into the variable through its `Value`, which saves and notifies.
    void Load() const {
        if (V* held = variable.get()) return held->SetValue(GetFromPrefs());
        detail::ReportNoVariable(false);
    }
    /// Stores the variable's current value (reloaded first when it loads automatically).
    void Save() const {
        if (V* held = variable.get()) return held->SetToPrefs(held->Value());
        detail::ReportNoVariable(true);
    }

    IGeneratable* GetRef() const override { return variable.get(); }
    void SetRef(IGeneratable* newRef) override { variable = Ref<V>(dynamic_cast<V*>(newRef)); }
    /// Takes the constant of a reference of the same value type; any other slot changes nothing.
    void SetData(const IGeneratableSlot& slotData) override {
        if (const auto* other = dynamic_cast<const TemplateReference*>(&slotData)) constantValue = other->constantValue;
    }

    T constantValue{};
    Ref<V> variable;
    /// Raised on every write in constant mode; not stored, and not copied with the reference.
    Event<> onChange;
};

/// A switch that may share a `BooleanVariable`.
class BooleanReference : public TemplateReference<bool, BooleanVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<BooleanReference>& type);
};

/// A whole number that may share an `IntegerVariable`.
class IntegerReference : public TemplateReference<int, IntegerVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<IntegerReference>& type);
};

/// A number that may share a `FloatVariable`.
class FloatReference : public TemplateReference<float, FloatVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<FloatReference>& type);
};

/// A text that may share a `StringVariable`.
class StringReference : public TemplateReference<std::string, StringVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<StringReference>& type);
};

/// A colour that may share a `ColorVariable`.
class ColorReference : public TemplateReference<Color, ColorVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<ColorReference>& type);
};

/// A rotation that may share a `QuaternionVariable`.
class QuaternionReference : public TemplateReference<glm::quat, QuaternionVariable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<QuaternionReference>& type);
};

/// A 2D vector that may share a `Vector2Variable`, with access to its components.
class Vector2Reference : public TemplateReference<glm::vec2, Vector2Variable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<Vector2Reference>& type);

    /// A component write reads the whole value, replaces the component and writes it back.
    float x() const { return Value().x; }
    float y() const { return Value().y; }
    void SetX(float x);
    void SetY(float y);
    float magnitude() const;
    /// Of unit length; zero for a vector too short to have a direction.
    glm::vec2 normalized() const;
    /// Writes the normalised value back.
    void Normalize();

    /// Besides taking the variable, gives it this reference's constant.
    void SetRef(IGeneratable* newRef) override;
};

/// A 3D vector that may share a `Vector3Variable`, with access to its components.
class Vector3Reference : public TemplateReference<glm::vec3, Vector3Variable> {
public:
    using TemplateReference::TemplateReference;
    static void Describe(Type<Vector3Reference>& type);

    float x() const { return Value().x; }
    float y() const { return Value().y; }
    float z() const { return Value().z; }
    void SetX(float x);
    void SetY(float y);
    void SetZ(float z);
    float magnitude() const;
    /// The x and y of the value scaled to unit length (in 3D); zero for a vector too short.
    glm::vec2 normalized() const;
    /// Writes the value scaled to unit length back.
    void Normalize();
};

/// How content writes a reference: any plain value of its type is the constant (`5`, `[0, 1]`,
/// `"#FF0000"`); a map sets the fields (`{variable: variables/_Speed}`, with `useMode` and
/// `constantValue` where wanted) and uses its variable unless `useMode` says otherwise.
template <class R>
struct ReferenceCodec : ValueCodec {
    std::string Expected() const override {
        return CodecOf<typename R::ValueType>().Expected() + ", or a map such as {variable: variables/name}";
    }
    void Load(void* value, const Node& node, LoadContext& context) const override {
        auto& reference = *static_cast<R*>(value);
        if (!node.IsMap()) {
            CodecOf<typename R::ValueType>().Load(&reference.constantValue, node, context);
            reference.useMode = VariableReference::UseMode::useConstant;
            reference.variable.Reset();
            return;
        }
        const bool hadVariable = reference.variable.WasSet();
        detail::LoadStruct(StructType<R>(), value, node, context);
        detail::SettleReferenceMode(reference, node, hadVariable);
    }
    void Copy(void* target, const void* source, const CloneMap& map) const override {
        StructType<R>().CopyFields(target, source, map);
    }
    void Visit(void* value, FieldVisitor& visitor) const override {
        if (visitor.OnStruct(*static_cast<R*>(value))) StructType<R>().VisitFields(value, visitor);
    }
};

template <>
struct Codec<BooleanReference> : ReferenceCodec<BooleanReference> {};
template <>
struct Codec<IntegerReference> : ReferenceCodec<IntegerReference> {};
template <>
struct Codec<FloatReference> : ReferenceCodec<FloatReference> {};
template <>
struct Codec<StringReference> : ReferenceCodec<StringReference> {};
template <>
struct Codec<ColorReference> : ReferenceCodec<ColorReference> {};
template <>
struct Codec<QuaternionReference> : ReferenceCodec<QuaternionReference> {};
template <>
struct Codec<Vector2Reference> : ReferenceCodec<Vector2Reference> {};
template <>
struct Codec<Vector3Reference> : ReferenceCodec<Vector3Reference> {};

}  // namespace tf
