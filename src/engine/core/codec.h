#pragma once

#include "engine/content/node.h"
#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/gradient.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tf {

/// Pairs each object of a cloned tree with its copy; anything outside the tree maps to itself.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
    Object* Map(Object* original) const {
        if (!original) return nullptr;
        auto found = map_.find(original);
        return found == map_.end() ? original : found->second;
    }
    static const CloneMap& Identity() {
        static const CloneMap empty;
        return empty;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// What a reference field may point at, for the loader's checks and messages.
struct RefTarget {
    std::type_index type;
    bool isAsset = false;
    bool (*accepts)(Object*) = nullptr;
};

/// Resolves references while content loads; the loader implements it. Answers may come later,
/// once the whole tree exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual void ResolveRef(const Node& node, const RefTarget& target, std::function<void(Object*)> assign) = 0;
    /// Resolves a scene-object path ("/Agent/Body", "." or "../Pivot") to an object of the tree.
    virtual void ResolveObjectPath(const Node& node, std::function<void(Object*)> assign) = 0;
};

/// Access to one reference field while walking fields.
struct RefSlot {
    void* value;
    const RefTarget* target;
    Object* (*get)(const void* value);
    void (*set)(void* value, Object* object);  // the object must be accepted by `target`
};

/// Walks the values of fields; each method sees one kind of value.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void OnRef(const RefSlot& slot) { (void)slot; }
    /// A value object; answer true to walk its own fields as well.
    virtual bool OnStruct(FieldStruct& value) {
        (void)value;
        return true;
    }
    virtual void OnListBegin(std::size_t count) { (void)count; }
    virtual void OnListElement(std::size_t index) { (void)index; }
    virtual void OnListEnd() {}
};

/// Names of an enumeration's values, as content writes them.
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, E>>& List() {
        static std::vector<std::pair<std::string, E>> names;
        return names;
    }
};

template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    auto& list = EnumNames<E>::List();
    list.clear();
    for (const auto& [name, value] : names) list.emplace_back(name, value);
}

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, entry] : EnumNames<E>::List())
        if (entry == value) return name;
    return {};
}

/// A codec whose copy is plain assignment and whose walk sees nothing.
template <class V>
class PlainCodec : public ValueCodec {
public:
    void Copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<V*>(target) = *static_cast<const V*>(source);
    }
    void Visit(void*, FieldVisitor&) const override {}
};

template <class V, class Enable = void>
struct Codec;

template <>
struct Codec<bool> : PlainCodec<bool> {
    std::string Expected() const override { return "true or false"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<bool*>(value) = node.AsBool();
    }
};

template <>
struct Codec<int> : PlainCodec<int> {
    std::string Expected() const override { return "a whole number"; }
    void Load(void* value, const Node& node, LoadContext&) const override { *static_cast<int*>(value) = node.AsInt(); }
};

template <>
struct Codec<float> : PlainCodec<float> {
    std::string Expected() const override { return "a number"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<float*>(value) = node.AsFloat();
    }
};

template <>
struct Codec<double> : PlainCodec<double> {
    std::string Expected() const override { return "a number"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<double*>(value) = node.AsDouble();
    }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
    std::string Expected() const override { return "a text"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        node.Expect(Node::Kind::Scalar, Expected());
        *static_cast<std::string*>(value) = node.Text();
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    std::string Expected() const override {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::List()) names += (names.empty() ? "" : ", ") + name;
        return names.empty() ? "a whole number" : "one of " + names;
    }
    void Load(void* value, const Node& node, LoadContext&) const override {
        node.Expect(Node::Kind::Scalar, Expected());
        for (const auto& [name, entry] : EnumNames<E>::List())
            if (name == node.Text()) {
                *static_cast<E*>(value) = entry;
                return;
            }
        if (EnumNames<E>::List().empty()) {
            *static_cast<E*>(value) = static_cast<E>(node.AsInt());
            return;
        }
        node.Fail("expected " + Expected());
    }
};

namespace detail {
/// Reads a vector of N floats written as a list ("[1, 2, 3]"), or one number for all components.
void LoadFloats(const Node& node, float* out, int count, bool allowScalar);
/// Reads Euler angles in degrees and builds the rotation.
glm::quat LoadRotation(const Node& node);
}  // namespace detail

template <int N>
struct VecCodec : PlainCodec<glm::vec<N, float>> {
    std::string Expected() const override { return "a list of " + std::to_string(N) + " numbers"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        detail::LoadFloats(node, &(*static_cast<glm::vec<N, float>*>(value))[0], N, N == 3);
    }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

template <>
struct Codec<glm::ivec2> : PlainCodec<glm::ivec2> {
    std::string Expected() const override { return "a list of 2 whole numbers"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        node.Expect(Node::Kind::Sequence, Expected());
        if (node.size() != 2) node.Fail("expected " + Expected());
        *static_cast<glm::ivec2*>(value) = {node[0].AsInt(), node[1].AsInt()};
    }
};

template <>
struct Codec<glm::quat> : PlainCodec<glm::quat> {
    std::string Expected() const override { return "Euler angles in degrees, [x, y, z]"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<glm::quat*>(value) = detail::LoadRotation(node);
    }
};

namespace detail {
Color LoadColor(const Node& node);
AnimationCurve LoadCurve(const Node& node);
Gradient LoadGradient(const Node& node);
}  // namespace detail

/// "#RRGGBB" or "#RRGGBBAA" (quoted, since # starts a comment in YAML), or [r, g, b] or [r, g, b, a].
template <>
struct Codec<Color> : PlainCodec<Color> {
    std::string Expected() const override { return "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<Color*>(value) = detail::LoadColor(node);
    }
};

/// A list of keys, each [time, value], [time, value, in, out] or {t, v, in, out}; a key without
/// tangents gets the slopes toward its neighbours, so keys alone draw straight lines. Or one of
/// {linear: [t0, v0, t1, v1]}, {easeInOut: [t0, v0, t1, v1]}, {constant: [t0, t1, value]}.
template <>
struct Codec<AnimationCurve> : PlainCodec<AnimationCurve> {
    std::string Expected() const override {
        return "a curve: a list of keys [time, value], or linear:, easeInOut: or constant:";
    }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<AnimationCurve*>(value) = detail::LoadCurve(node);
    }
};

/// {colors: [[time, colour], ...], alphas: [[time, alpha], ...], mode: Blend or Fixed}, or a list of
/// [time, colour] whose colours carry their alpha.
template <>
struct Codec<Gradient> : PlainCodec<Gradient> {
    std::string Expected() const override { return "a gradient: a list of [time, colour], or colors: and alphas:"; }
    void Load(void* value, const Node& node, LoadContext&) const override {
        *static_cast<Gradient*>(value) = detail::LoadGradient(node);
    }
};

template <class T>
struct Codec<Ref<T>> : ValueCodec {
    static bool Accepts(Object* object) { return dynamic_cast<T*>(object) != nullptr; }
    static const RefTarget& Target() { static const RefTarget target{typeid(T), requires {T::kIsAsset; }
    , &Accepts
};
return target;
}  // namespace tf
std::string Expected() const override {
    const TypeInfo* type = Types::Of<T>();
    return "a reference to " + (type ? type->name : std::string("an object"));
}
void Load(void* value, const Node& node, LoadContext& context) const override {
    auto* ref = static_cast<Ref<T>*>(value);
    if (node.IsNull()) {
        ref->Reset();
        return;
    }
    context.ResolveRef(node, Target(), [ref](Object* object) { *ref = Ref<T>(dynamic_cast<T*>(object)); });
}
void Copy(void* target, const void* source, const CloneMap& map) const override {
    T* original = static_cast<const Ref<T>*>(source)->get();
    *static_cast<Ref<T>*>(target) = Ref<T>(dynamic_cast<T*>(map.Map(original)));
}
void Visit(void* value, FieldVisitor& visitor) const override {
    RefSlot slot{value, &Target(), [](const void* v) -> Object* { return static_cast<const Ref<T>*>(v)->get(); },
                 [](void* v, Object* object) { *static_cast<Ref<T>*>(v) = Ref<T>(dynamic_cast<T*>(object)); }};
    visitor.OnRef(slot);
}
}
;

template <class V>
struct Codec<std::vector<V>> : ValueCodec {
    std::string Expected() const override { return "a list of " + CodecOf<V>().Expected(); }
    void Load(void* value, const Node& node, LoadContext& context) const override {
        auto& list = *static_cast<std::vector<V>*>(value);
        if (node.IsNull()) {
            list.clear();
            return;
        }
        node.Expect(Node::Kind::Sequence, Expected());
        // Sized first and never resized after, so references resolved later still land in place.
        list.clear();
        list.resize(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) CodecOf<V>().Load(&list[i], node[i], context);
    }
    void Copy(void* target, const void* source, const CloneMap& map) const override {
        auto& to = *static_cast<std::vector<V>*>(target);
        const auto& from = *static_cast<const std::vector<V>*>(source);
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) CodecOf<V>().Copy(&to[i], &from[i], map);
    }
    void Visit(void* value, FieldVisitor& visitor) const override {
        auto& list = *static_cast<std::vector<V>*>(value);
        visitor.OnListBegin(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            visitor.OnListElement(i);
            CodecOf<V>().Visit(&list[i], visitor);
        }
        visitor.OnListEnd();
    }
};

namespace detail {
void LoadStruct(const TypeInfo& type, void* value, const Node& node, LoadContext& context);
}

/// Any value object with its own `static void Describe(Type<S>&)`: a map of its fields.
template <class S>
requires requires(Type<S>& t) {
    S::Describe(t);
} &&(!std::is_base_of_v<Object, S>)struct Codec<S> : ValueCodec {
    std::string Expected() const override { return "a map of fields"; }
    void Load(void* value, const Node& node, LoadContext& context) const override {
        detail::LoadStruct(StructType<S>(), value, node, context);
    }
    void Copy(void* target, const void* source, const CloneMap& map) const override {
        StructType<S>().CopyFields(target, source, map);
    }
    void Visit(void* value, FieldVisitor& visitor) const override {
        bool walk = true;
        if constexpr (std::is_base_of_v<FieldStruct, S>) walk = visitor.OnStruct(*static_cast<S*>(value));
        if (walk) StructType<S>().VisitFields(value, visitor);
    }
};

template <class V>
const ValueCodec& CodecOf() {
    static const Codec<V> codec;
    return codec;
}

}  // namespace tf
