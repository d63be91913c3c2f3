#pragma once

#include "engine/application.h"
#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"

#include <glm/glm.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tf {

class Transform;
class Vector2z;

/// An item of a weighted random pick; `ReturnChance` is its weight, relative to the others.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual float ReturnChance() const = 0;
};

/// Items that take part in weighted picks: IRandom values, or handles and pointers to them.
template <class T>
concept RandomItem = std::derived_from<T, IRandom> || requires(const T& item) {
    { item->ReturnChance() } -> std::convertible_to<float>;
};

namespace detail {

/// Elements that can be empty (pointers, handles, callbacks); other elements never are.
template <class T>
bool IsEmptySlot(const T& value) {
    if constexpr (requires {
                      { value == nullptr } -> std::convertible_to<bool>;
                  })
        return value == nullptr;
    else
        return false;
}

template <class T>
float ChanceOf(const T& item) {
    if constexpr (std::derived_from<T, IRandom>)
        return item.ReturnChance();
    else
        return item->ReturnChance();
}

/// The index whose weight the roll falls in: walking in order, an item is picked when the roll
/// is below its weight, otherwise its weight is taken off the roll. -1 when the walk ends.
int WalkWeights(std::span<const float> weights, float roll);
/// Draws from the framework's pick generator and walks the weights; -1 when nothing is picked.
int PickWeighted(std::span<const float> weights);

}  // namespace detail

/// Small helpers the whole game shares: arrays that are replaced rather than changed, random
/// picks, single vector components, numbers, colours and transforms.
///
/// The array operations return a new array and leave their argument as it was. Uniform picks
/// use the engine's random source; weighted picks use the framework's own generator.
class FrameworkExtensions {
public:
    // Arrays.

    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, T val) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(std::move(val));
        return result;
    }

    /// One longer, with `val` directly after index `n`; when `n` is not an index, `val` is not
    /// placed and the new last slot stays empty.
    template <class T>
    static std::vector<T> AddAt(const std::vector<T>& array, T val, int n) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        const bool placed = n >= 0 && static_cast<std::size_t>(n) < array.size();
        for (std::size_t i = 0; i < array.size(); ++i) {
            result.push_back(array[i]);
            if (placed && i == static_cast<std::size_t>(n)) result.push_back(std::move(val));
        }
        if (!placed) result.push_back(T{});
        return result;
    }

    /// Writes `val` into the first empty slot, or grows the array by `increaseN` empty slots
    /// and writes it into the first of them. Slot tables use it so that they rarely grow.
    template <class T>
    static void AddOrPopulate(std::vector<T>& array, T val, int increaseN = 10) {
        for (T& slot : array)
            if (detail::IsEmptySlot(slot)) {
                slot = std::move(val);
                return;
            }
        const std::size_t first = array.size();
        array.resize(first + static_cast<std::size_t>(std::max(increaseN, 1)));
        array[first] = std::move(val);
    }

    /// `increment` more slots at the end, holding the element's empty value.
    template <class T>
    static std::vector<T> Increase(const std::vector<T>& values, int increment) {
        std::vector<T> result(values);
        result.resize(values.size() + static_cast<std::size_t>(std::max(increment, 0)));
        return result;
    }

    /// Without the first element equal to `obj`; an unchanged copy when there is none.
    template <class T, class U>
    static std::vector<T> Remove(const std::vector<T>& source, const U& obj) {
        std::vector<T> result;
        result.reserve(source.size());
        bool removed = false;
        for (const T& element : source) {
            if (!removed && element == obj) {
                removed = true;
                continue;
            }
            result.push_back(element);
        }
        return result;
    }

    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& source, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= source.size())
            throw std::out_of_range("RemoveAt: no element at index " + std::to_string(index));
        std::vector<T> result;
        result.reserve(source.size() - 1);
        for (std::size_t i = 0; i < source.size(); ++i)
            if (i != static_cast<std::size_t>(index)) result.push_back(source[i]);
        return result;
    }

    /// The first element that is not empty and equals `obj`; -1 when there is none.
    template <class T, class U>
    static int IndexOf(const std::vector<T>& source, const U& obj) {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (!detail::IsEmptySlot(source[i]) && source[i] == obj) return static_cast<int>(i);
        return -1;
    }

    template <class T>
    static T FirstOrDefault(const std::vector<T>& source) {
        return source.empty() ? T{} : source.front();
    }

    /// Calls `func` on each element by reference, in order, and returns the array; a callback
    /// that takes an index instead is called with 0 .. n-1.
    template <class T, class F>
    static std::vector<T>& Run(std::vector<T>& arr, F&& func) {
        if constexpr (std::invocable<F&, T&>) {
            for (T& element : arr) func(element);
        } else {
            static_assert(std::invocable<F&, int>, "Run takes a callback of an element or of an index");
            const int count = static_cast<int>(arr.size());
            for (int i = 0; i < count; ++i) func(i);
        }
        return arr;
    }

    // Lists, changed in place where said.

    /// Each position in turn swaps with one drawn over the whole list.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        tf::Random& random = Application::Get().random();
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = random.Range(0, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    template <class T>
    static T ReturnRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("ReturnRandom: the list is empty");
        return list[static_cast<std::size_t>(Application::Get().random().Range(0, static_cast<int>(list.size())))];
    }

    /// Draws until the element is not one of `itemsToExclude`. An error when every element is
    /// excluded, since no draw could ever end.
    template <class T>
    static T ReturnRandom(const std::vector<T>& list, const std::vector<T>& itemsToExclude) {
        auto excluded = [&](const T& element) {
            for (const T& item : itemsToExclude)
                if (element == item) return true;
            return false;
        };
        bool anyLeft = false;
        for (const T& element : list) anyLeft = anyLeft || !excluded(element);
        if (!anyLeft) throw std::invalid_argument("ReturnRandom: every element of the list is excluded");
        tf::Random& random = Application::Get().random();
        while (true) {
            const T& drawn = list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
            if (!excluded(drawn)) return drawn;
        }
    }

    /// Takes a random element out of the list; the empty value for an empty list.
    template <class T>
    static T RandomValueAndRemove(std::vector<T>& list) {
        int index = 0;
        return RandomValueAndRemove(list, index);
    }
    template <class T>
    static T RandomValueAndRemove(std::vector<T>& list, int& index) {
        index = Application::Get().random().Range(0, static_cast<int>(list.size()));
        if (list.empty()) return T{};
        T value = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return value;
    }

    // Uniform picks.

    template <class T>
    static T Random(const std::vector<T>& vals) {
        if (vals.empty()) throw std::invalid_argument("Random: the array is empty");
        return vals[static_cast<std::size_t>(RandomIndex(vals))];
    }
    /// 0 for an empty array.
    template <class T>
    static int RandomIndex(const std::vector<T>& vals) {
        return Application::Get().random().Range(0, static_cast<int>(vals.size()));
    }

    static void Random(float& f);                        // [0, 1]
    static void Random(float& f, float max);             // [0, 1] x max
    static void Random(float& f, float min, float max);  // [min, max]
    static void Random(int& i, int max);                 // [0, max)
    static void Random(int& i, int min, int max);        // [min, max)
    static void Random(Color& c);                        // opaque, each channel in [0, 1]
    static void Random(glm::vec3& v);
    static void Random(glm::vec2& v);
    /// In [v.x, v.y].
    static float GetRandom(glm::vec2 v);
    /// v.x or v.y, evenly.
    static float GetRandomChoice(glm::vec2 v);
    /// Each component in the range between a's and b's.
    static void MixRandom(glm::vec3& me, glm::vec3 a, glm::vec3 b);

    // Weighted picks: an item's chance is its weight over the total. When nothing is picked
    // (all weights zero) the first element is the answer; an empty input gives the empty value.

    template <RandomItem T>
    static T GetRandom(const std::vector<T>& vals) {
        int index = -1;
        return GetRandom(vals, index);
    }
    /// `index` gets the picked index: 0 when nothing is picked, -1 for an empty input.
    template <RandomItem T>
    static T GetRandom(const std::vector<T>& vals, int& index) {
        index = -1;
        if (vals.empty()) return T{};
        std::vector<float> weights;
        weights.reserve(vals.size());
        for (const T& item : vals) weights.push_back(detail::ChanceOf(item));
        index = std::max(detail::PickWeighted(weights), 0);
        return vals[static_cast<std::size_t>(index)];
    }
    /// Element i has the weight `probs[i]`.
    template <class T>
    static T GetRandom(const std::vector<T>& vals, const std::vector<float>& probs) {
        if (vals.empty()) return T{};
        if (probs.size() != vals.size())
            throw std::invalid_argument("GetRandom: there must be one weight for each element");
        return vals[static_cast<std::size_t>(std::max(detail::PickWeighted(probs), 0))];
    }
    /// The picked index of the weights themselves: 0 when nothing is picked, -1 when empty.
    static int GetRandom(const std::vector<float>& vals);
    /// The picked weight's value: 0 when nothing is picked, -1 when empty.
    static float GetRandomArg(const std::vector<float>& vals);

    // Scene objects.

    template <class T>
    static T& AddOrGetComponent(SceneObject& object) {
        if (T* found = object.Get<T>()) return *found;
        return object.Add<T>();
    }

    /// A copy of `source` (a scene object or one of its components) that is set up before it
    /// wakes: the source is made inactive while it is copied, `beforeAwake` sees the still
    /// inactive copy, then source and copy both take the source's own active flag, which wakes
    /// the copy. When copying fails the source gets its flag back and the error says which
    /// object it was.
    template <class T>
    static T& Instantiate(T& source, const std::function<void(T&)>& beforeAwake = {}) {
        SceneObject& original = ObjectOf(source);
        const bool active = original.activeSelf();
        original.SetActive(false);
        SceneObject* copy = nullptr;
        try {
            copy = &SceneObject::Instantiate(original);
        } catch (...) {
            original.SetActive(active);
            std::throw_with_nested(std::runtime_error("Failed to instantiate Object " + ObjectText(&source)));
        }
        T& clone = Counterpart(source, *copy);
        if (beforeAwake) beforeAwake(clone);
        original.SetActive(active);
        copy->SetActive(active);
        return clone;
    }

    // Vector components.

    static glm::vec3 Set(glm::vec3 obj, glm::vec2 v) { return {v.x, v.y, obj.z}; }
    static glm::vec3 Set(glm::vec3 obj, const Vector2z& v);
    static glm::vec3 Set(glm::vec3 /*obj*/, glm::vec2 v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 SetX(glm::vec2 obj, float xVal) { return {xVal, obj.y}; }
    static glm::vec2 SetY(glm::vec2 obj, float yVal) { return {obj.x, yVal}; }
    static glm::vec3 SetZ(glm::vec2 obj, float zVal) { return {obj.x, obj.y, zVal}; }
    static glm::vec3 SetX(glm::vec3 obj, float value) { return {value, obj.y, obj.z}; }
    static glm::vec3 SetY(glm::vec3 obj, float value) { return {obj.x, value, obj.z}; }
    static glm::vec3 SetZ(glm::vec3 obj, float value) { return {obj.x, obj.y, value}; }
    static glm::vec3 IncX(glm::vec3 obj, float value) { return {obj.x + value, obj.y, obj.z}; }
    static glm::vec3 IncY(glm::vec3 obj, float value) { return {obj.x, obj.y + value, obj.z}; }
    static glm::vec3 IncZ(glm::vec3 obj, float value) { return {obj.x, obj.y, obj.z + value}; }
    static glm::vec2 IncX(glm::vec2 obj, float value) { return {obj.x + value, obj.y}; }
    static glm::vec2 IncY(glm::vec2 obj, float value) { return {obj.x, obj.y + value}; }
    static glm::vec3 MultX(glm::vec3 v, float val) { return {v.x * val, v.y, v.z}; }
    static glm::vec3 MultY(glm::vec3 v, float val) { return {v.x, v.y * val, v.z}; }
    static glm::vec3 MultZ(glm::vec3 v, float val) { return {v.x, v.y, v.z * val}; }
    /// Scaled to length L; a vector too short to have a direction is returned as it is.
    static glm::vec2 SetLength(glm::vec2 v, float L);
    static glm::vec3 SetLength(glm::vec3 v, float L);
    /// Made longer by dL; a vector too short to have a direction is returned as it is.
    static glm::vec2 IncLength(glm::vec2 v, float dL);
    static glm::vec3 IncLength(glm::vec3 v, float dL);
    static glm::vec2 ToXZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec2 ToVector2(const Vector2z& v);

    // Numbers.

    /// f less its whole part, keeping the sign: -2.75 gives -0.75.
    static float Fraction(float f);
    /// The whole part, toward zero: -2.75 gives -2.
    static int Whole(float f);
    /// Between a and b, both included, the bounds either way round.
    static bool InBetween(float f, float a, float b);
    static void Lerp(float& f, float tar, float step);
    static void Lerp(float& f, float a, float tar, float t);
    /// Into [-179.99, 180.01].
    static void To180Deg(float& ang);
    /// Into [0, 360].
    static void To360Deg(float& ang);

    // Colours.

    static Color SetAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static Color Reverse(const Color& c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
    /// "RRGGBBAA" in upper case, each channel times 255 cut toward zero to its low 8 bits.
    static std::string ToHex(const Color& c);
    static std::string ByteToHexString(std::uint8_t b);

    // Transforms.

    /// "/Root/Child/Leaf".
    static std::string GetPath(const Transform& transform);
    /// The first transform named `id`, the start itself first, then each child's whole subtree
    /// in order; nullptr when none is.
    static Transform* FindDeep(Transform& transform, std::string_view id);

private:
    template <class T>
    static SceneObject& ObjectOf(T& source) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return source;
        else
            return source.object();
    }
    template <class T>
    static T& Counterpart(T& source, SceneObject& copy) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return copy;
        } else {
            // The copy holds the same components in the same order.
            std::vector<T*> originals = source.object().template GetAll<T>();
            std::vector<T*> copies = copy.template GetAll<T>();
            for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
                if (originals[i] == &source) return *copies[i];
            throw std::logic_error("Failed to instantiate Object " + ObjectText(&source));
        }
    }
};

}  // namespace tf
