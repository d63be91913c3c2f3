#pragma once

#include "engine/core/color.h"
#include "engine/render/mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace tf {

/// The low-poly shapes that models are built of. Each is centred on its own origin and sized by
/// `size` (the sides of the box that holds it); the cylinder, cone and capsule stand along y.
enum class PrimitiveShape { Box, BeveledBox, Cylinder, Sphere, Cone, Capsule, Wedge, Plane };

struct PrimitiveOptions {
    float bevel = 0.05f;  // the chamfer of a bevelled box, in units
    int segments = 12;    // around a cylinder, cone, sphere or capsule
};

/// Collects flat-shaded triangles (each face its own vertices and normal) with colours into a mesh.
class MeshBuilder {
public:
    /// Adds one shape, moved by `placement` and painted `color`, to `submesh`.
    void Add(PrimitiveShape shape, glm::vec3 size, const glm::mat4& placement, Color color, int submesh = 0,
             PrimitiveOptions options = {});

    /// A flat triangle; the corners are turned so that its front faces away from `inside`.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);
    /// A flat quad of corners in order round its edge.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside);

    /// Writes everything collected into `mesh`, replacing what it held.
    void Apply(Mesh& mesh) const;
    std::size_t vertexCount() const { return positions_.size(); }

private:
    void Box(glm::vec3 half, float bevel);
    void Cylinder(glm::vec3 half, int segments, float topScale);
    void Sphere(glm::vec3 half, int segments);
    void Capsule(glm::vec3 half, int segments);
    void Wedge(glm::vec3 half);

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<Color> colors_;
    std::vector<glm::vec2> uv_;
    std::vector<std::vector<std::uint32_t>> submeshes_{1};
    glm::mat4 placement_{1};
    Color color_;
    int submesh_ = 0;
};

/// One shape as a mesh of its own, for code and tests.
Mesh& CreatePrimitive(PrimitiveShape shape, glm::vec3 size = glm::vec3(1), Color color = Color::kWhite,
                      Object* owner = nullptr, PrimitiveOptions options = {});

}  // namespace tf
