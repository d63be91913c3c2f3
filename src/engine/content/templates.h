#pragma once

#include <string_view>

namespace tf {

class SceneObject;

/// The templates of the content folder (objects to copy, such as a guard or a bullet).
class Templates {
public:
    /// The template at a content path ("templates/guard" for templates/guard.yaml): an object asleep
    /// outside any scene, whose components can be called but never wake. Copy it with
    /// `SceneObject::Instantiate`. Built on first use; throws `ContentError`.
    static SceneObject& Get(std::string_view path);
};

}  // namespace tf
