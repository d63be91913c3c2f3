#pragma once

#include "engine/core/object.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace tf {

/// Holds the meshes, materials and textures that code makes while the game runs. Each may name an
/// owner (a renderer, a component) and is released once that owner is gone; without an owner it
/// lives for the run, like an asset, unless destroyed.
class Resources {
public:
    template <class T, class... A>
    static T& Make(Object* owner, A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *made;
        Keep(std::move(made), owner);
        return result;
    }

    /// Releases a resource made here at once; anything else is left alone. False when not held here.
    static bool Destroy(Object& resource);
    /// Releases every resource whose owner has died. The renderer calls it once a frame.
    static void Sweep();
    static std::size_t Count();
    /// Releases everything made here, and the combined static meshes; at shutdown.
    static void Clear();

private:
    static void Keep(std::unique_ptr<Object> resource, Object* owner);
};

}  // namespace tf
