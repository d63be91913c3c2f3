#pragma once

#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tf {

class Node;
class LoadContext;
class CloneMap;
class FieldVisitor;
class TypeInfo;

/// Base of the value objects (fields that hold fields of their own) which other code must reach
/// polymorphically while walking a component's fields.
class FieldStruct {
public:
    virtual ~FieldStruct() = default;
};

/// What the field table can do with a value of one C++ type.
class ValueCodec {
public:
    virtual ~ValueCodec() = default;
    /// What content must give here, for messages: "a number", "a list of 3 numbers".
    virtual std::string Expected() const = 0;
    virtual void Load(void* value, const Node& node, LoadContext& context) const = 0;
    /// Copies `source` into `target`; references into the cloned tree are mapped through `map`.
    virtual void Copy(void* target, const void* source, const CloneMap& map) const = 0;
    virtual void Visit(void* value, FieldVisitor& visitor) const = 0;
};

/// The codec for `V`; specialised by `Codec<V>` in codec.h.
template <class V>
const ValueCodec& CodecOf();

/// One declared field of a class.
struct FieldInfo {
    std::string name;
    const ValueCodec* codec = nullptr;
    std::function<void*(void*)> address;  // from the owning object to the field
    bool required = false;
    std::type_index valueType = typeid(void);
};

/// A content-callable operation ("a button's click", "an animation event").
struct ActionInfo {
    enum class Arg { None, Bool, Int, Float, String, Object };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Object& target, const struct ActionArgument& argument)> invoke;
};

struct ActionArgument {
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Object* object = nullptr;
};

/// Everything the engine knows about one registered class: its name, its base, its fields in
/// declaration order, its actions, and how to make one.
class TypeInfo {
public:
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract classes and value objects
    std::function<bool(const Object&)> isInstance;    // true for objects of this class or a subclass
    int startOrder = 0;                               // from the start-order table of the application
    bool isComponent = false;
    bool isAsset = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const ActionInfo* FindAction(std::string_view actionName) const;
    bool IsA(const TypeInfo& other) const;

    /// Copies every declared field from `source` to `target` (both of this type).
    void CopyFields(void* target, const void* source, const CloneMap& map) const;
    void VisitFields(void* value, FieldVisitor& visitor) const;
};

template <class T>
class Type;

/// The table of registered classes, by name and by C++ type. Subsystems register their classes
/// from the application's list of subsystems.
class Types {
public:
    template <class T>
    static TypeInfo& Register(std::string_view name);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> All();

    /// The registered type of a live object's own class; nullptr when that exact class is not
    /// registered (a registered base does not stand in, since copying through it would lose the rest).
    static const TypeInfo* OfObject(const Object& object);

private:
    static TypeInfo& Add(std::string_view name, std::type_index type);
};

/// Builder handed to each class's `static void Describe(Type<T>& type)`.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    class FieldOptions {
    public:
        explicit FieldOptions(FieldInfo& field) : field_(field) {}
        FieldOptions& Required() {
            field_.required = true;
            return *this;
        }

    private:
        FieldInfo& field_;
    };

    template <class V, class C>
    FieldOptions Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described class or a base");
        FieldInfo field;
        field.name = std::string(name);
        field.codec = &CodecOf<V>();
        field.valueType = typeid(V);
        field.address = [member](void* object) -> void* {
            return &(static_cast<C&>(*static_cast<T*>(object)).*member);
        };
        info_.fields.push_back(std::move(field));
        return FieldOptions(info_.fields.back());
    }

    /// Takes over the fields and actions of a described base class, ahead of this class's own.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (!info_.base) info_.base = Types::Of<B>();
        TypeInfo baseInfo;
        Type<B> builder(baseInfo);
        B::Describe(builder);
        for (FieldInfo& field : baseInfo.fields) {
            field.address = [inner = field.address](void* object) -> void* {
                return inner(static_cast<B*>(static_cast<T*>(object)));
            };
            info_.fields.push_back(std::move(field));
        }
        for (ActionInfo& action : baseInfo.actions) info_.actions.push_back(std::move(action));
    }

    void Action(std::string_view name, void (T::*method)()) {
        AddAction(name, ActionInfo::Arg::None,
                  [method](Object& target, const ActionArgument&) { (static_cast<T&>(target).*method)(); });
    }
    void Action(std::string_view name, void (T::*method)(bool)) {
        AddAction(name, ActionInfo::Arg::Bool,
                  [method](Object& target, const ActionArgument& a) { (static_cast<T&>(target).*method)(a.b); });
    }
    void Action(std::string_view name, void (T::*method)(int)) {
        AddAction(name, ActionInfo::Arg::Int,
                  [method](Object& target, const ActionArgument& a) { (static_cast<T&>(target).*method)(a.i); });
    }
    void Action(std::string_view name, void (T::*method)(float)) {
        AddAction(name, ActionInfo::Arg::Float,
                  [method](Object& target, const ActionArgument& a) { (static_cast<T&>(target).*method)(a.f); });
    }
    void Action(std::string_view name, void (T::*method)(std::string)) {
        AddAction(name, ActionInfo::Arg::String,
                  [method](Object& target, const ActionArgument& a) { (static_cast<T&>(target).*method)(a.s); });
    }

    TypeInfo& info() { return info_; }

private:
    void AddAction(std::string_view name, ActionInfo::Arg arg,
                   std::function<void(Object&, const ActionArgument&)> invoke) {
        info_.actions.push_back(ActionInfo{std::string(name), arg, std::move(invoke)});
    }

    TypeInfo& info_;
};

/// A value object's field table, described once and built on first use.
template <class S>
const TypeInfo& StructType() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.cppType = typeid(S);
        Type<S> builder(built);
        S::Describe(builder);
        return built;
    }();
    return info;
}

template <class T>
TypeInfo& Types::Register(std::string_view name) {
    TypeInfo& info = Add(name, std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    if constexpr (std::is_polymorphic_v<T>)
        info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    if constexpr (requires { T::kIsComponent; }) info.isComponent = true;
    if constexpr (requires { T::kIsAsset; }) info.isAsset = true;
    Type<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return info;
}

}  // namespace tf
