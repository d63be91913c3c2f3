#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace tf {

/// Anything a `Ref` can point at: scene objects, components and assets. Each live object owns one
/// slot of a table; a slot's generation grows whenever its object dies, so old handles read as empty.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    /// False from the moment `Destroy` was asked for; the object itself goes at the end of the frame.
    bool IsAlive() const { return !destroyRequested_; }

    /// The readable name of the concrete class, as the field table knows it.
    virtual std::string_view TypeName() const;
    /// How messages name it: its class and its name, or its scene object's ("Door on Exit").
    virtual std::string DebugName() const;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }
    friend class Destroyer;

private:
    std::string name_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool destroyRequested_ = false;
};

/// Thrown when code follows an empty `Ref`.
class NullRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
Object* Resolve(std::uint32_t slot, std::uint32_t generation);
[[noreturn]] void ThrowNullRef(const char* typeName);
}  // namespace detail

/// A generation-checked handle: whatever is kept beyond a call is held as one. It reads as empty
/// once its object is destroyed, and following an empty one throws `NullRefError`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Set(object); }
    Ref(T& object) { Set(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Set(other.get()); }

    /// The object, or nullptr when it is gone or was never set.
    T* get() const {
        if (slot_ == 0) return nullptr;
        Object* found = detail::Resolve(slot_, generation_);
        return found ? static_cast<T*>(found) : nullptr;
    }
    T* operator->() const { return &Follow(); }
    T& operator*() const { return Follow(); }
    T& Follow() const {
        T* object = get();
        if (!object) detail::ThrowNullRef(typeid(T).name());
        return *object;
    }

    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset() { slot_ = generation_ = 0; }

    /// True when this handle was set to something, alive or not.
    bool WasSet() const { return slot_ != 0; }

private:
    void Set(T* object) {
        if (!object) return Reset();
        const Object* base = object;
        slot_ = base->slot();
        generation_ = base->generation();
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// A handle to `U` for whatever `ref` holds, empty when it holds something else.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

/// Live objects, for diagnostics and leak checks in tests.
std::size_t LiveObjectCount();

}  // namespace tf
