#pragma once

#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

struct ConstraintSource {
    static void Describe(Type<ConstraintSource>& type);

    Ref<Transform> sourceTransform;
    float weight = 1;
};

/// Keeps the object's rotation on the (weighted) rotation of its sources instead of its parent's,
/// after the animation: a prop carried by a figure that must not turn with it. Axes it does not
/// affect, and what `weight` leaves, come from `rotationAtRest`.
class RotationConstraint : public Component {
public:
    static void Describe(Type<RotationConstraint>& type);

    bool constraintActive() const { return constraintActive_; }
    void SetConstraintActive(bool active) { constraintActive_ = active; }
    float weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    const std::vector<ConstraintSource>& sources() const { return sources_; }
    void AddSource(Transform& source, float weight = 1) { sources_.push_back({&source, weight}); }
    void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }

    /// Sets the rotation; the aim step calls it after the aim solvers.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ConstraintSource> sources_;
    float weight_ = 1;
    bool constraintActive_ = false;
    glm::vec3 rotationAtRest_{0};  // local Euler degrees
    glm::vec3 rotationOffset_{0};  // Euler degrees, after the sources' rotation
    bool affectX_ = true;
    bool affectY_ = true;
    bool affectZ_ = true;
};

}  // namespace tf
