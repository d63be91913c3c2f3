/*
 * Builds simple solid shapes out of flat-shaded triangles and hands them to a mesh. Add stores the
 * placement, colour and submesh in members and then calls one shape method, which works out
 * corners in the shape's own space. Each shape method ends in Triangle, directly or through Quad,
 * and that is where winding, placement, normals and indices are settled. The lists grow from one
 * Add to the next until Apply copies them into a mesh, so many shapes can share one builder.
 */
#include "engine/render/primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace tf {

void MeshBuilder::Add(PrimitiveShape shape, glm::vec3 size, const glm::mat4& placement, Color color, int submesh,
                      PrimitiveOptions options) {
    placement_ = placement;
    color_ = color;
    // A negative index counts as submesh 0. An index past the end grows the list, leaving empty
    // submeshes between: index 3 on a new builder makes four.
    submesh_ = std::max(submesh, 0);
    if (static_cast<std::size_t>(submesh_) >= submeshes_.size())
        submeshes_.resize(static_cast<std::size_t>(submesh_) + 1);
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const int segments = std::max(options.segments, 3);
    switch (shape) {
        case PrimitiveShape::Box:
            Box(half, 0);
            break;
        case PrimitiveShape::BeveledBox:
            // A chamfer deeper than the smallest half side would fold the box through itself. With
            // size (1, 0.2, 1) and bevel 0.5 it is cut to 0.1, and side faces that shrink to
            // nothing are dropped by Triangle.
            Box(half, std::min({options.bevel, half.x, half.y, half.z}));
            break;
        case PrimitiveShape::Cylinder:
            Cylinder(half, segments, 1);
            break;
        case PrimitiveShape::Cone:
            Cylinder(half, segments, 0);
            break;
        case PrimitiveShape::Sphere:
            Sphere(half, segments);
            break;
        case PrimitiveShape::Capsule:
            Capsule(half, segments);
            break;
        case PrimitiveShape::Wedge:
            Wedge(half);
            break;
        case PrimitiveShape::Plane:
            // The reference point lies one unit below, so the face looks up; size.y plays no part.
            Quad({-half.x, 0, -half.z}, {-half.x, 0, half.z}, {half.x, 0, half.z}, {half.x, 0, -half.z}, {0, -1, 0});
            break;
    }
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // The length is twice the area. Corners that coincide or lie in a line give no direction to
    // normalise below, so such a triangle is left out.
    if (glm::length(n) < 1e-9f) return;
    // Front faces wind clockwise seen from outside: in that order this cross product points out.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    glm::vec3 wa = glm::vec3(placement_ * glm::vec4(a, 1));
    glm::vec3 wb = glm::vec3(placement_ * glm::vec4(b, 1));
    glm::vec3 wc = glm::vec3(placement_ * glm::vec4(c, 1));
    // A mirroring placement turns the winding round; turn it back.
    if (glm::determinant(glm::mat3(placement_)) < 0) std::swap(wb, wc);
    // Taken from the placed corners, so uneven scaling needs no separate normal matrix.
    const glm::vec3 normal = glm::normalize(glm::cross(wb - wa, wc - wa));
    const std::uint32_t base = static_cast<std::uint32_t>(positions_.size());
    for (const glm::vec3& p : {wa, wb, wc}) {
        positions_.push_back(p);
        normals_.push_back(normal);
        colors_.push_back(color_);
        uv_.push_back({p.x, p.z});
    }
    auto& indices = submeshes_[static_cast<std::size_t>(submesh_)];
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
    Triangle(a, b, c, inside);
    Triangle(a, c, d, inside);
}

void MeshBuilder::Box(glm::vec3 h, float b) {
    const glm::vec3 o(0);
    // For each corner, the three points where its chamfer meets the three faces.
    auto point = [&](glm::vec3 s, int axis) {
        // With h = (1, 1, 1), b = 0.25 and s = (1, 1, 1), axis 0 gives (1, 0.75, 0.75). With b = 0
        // all three axes give the corner itself.
        glm::vec3 p = s * (h - glm::vec3(b));
        p[axis] = s[axis] * h[axis];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 s[4];
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                s[k][axis] = side;
                s[k][u] = corners[k][0];
                s[k][v] = corners[k][1];
            }
            Quad(point(s[0], axis), point(s[1], axis), point(s[2], axis), point(s[3], axis), o);
        }
    // A plain box stops at 6 quads, 36 vertices; a bevelled one adds 12 edge quads and 8 corner
    // triangles, 132 in all.
    if (b <= 0) return;
    // Chamfers along the twelve edges.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                glm::vec3 lo, hi;
                lo[axis] = -1;
                hi[axis] = 1;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                Quad(point(lo, u), point(hi, u), point(hi, v), point(lo, v), o);
            }
    }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                Triangle(point(s, 0), point(s, 1), point(s, 2), o);
            }
}

void MeshBuilder::Cylinder(glm::vec3 h, int segments, float topScale) {
    const glm::vec3 o(0);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const glm::vec3 r0(std::sin(a0) * h.x, 0, std::cos(a0) * h.z), r1(std::sin(a1) * h.x, 0, std::cos(a1) * h.z);
        const glm::vec3 down(0, -h.y, 0), up(0, h.y, 0);
        Triangle(down, down + r0, down + r1, o);
        if (topScale > 0) {
            Triangle(up, up + r0 * topScale, up + r1 * topScale, o);
            Quad(down + r0, up + r0 * topScale, up + r1 * topScale, down + r1, o);
        } else {
            // At scale 0 the top ring shrinks to one point: the cap has no area and the side needs
            // one triangle instead of two.
            Triangle(down + r0, up, down + r1, o);
        }
    }
}

void MeshBuilder::Sphere(glm::vec3 h, int segments) {
    const glm::vec3 o(0);
    const int rings = std::max(segments / 2, 2);
    auto at = [&](int ring, int seg) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::sin(phi) * h.x, std::cos(theta) * h.y,
                         std::sin(theta) * std::cos(phi) * h.z);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // At the top pole a and b are the same point, and in the last ring c and d meet, so
            // one triangle fills each cell. Sine of pi in floats is not quite zero, so a quad
            // there could leave a sliver.
            if (r == 0)
                Triangle(a, c, d, o);
            else if (r == rings - 1)
                Triangle(a, b, d, o);
            else
                Quad(a, b, c, d, o);
        }
}

void MeshBuilder::Capsule(glm::vec3 h, int segments) {
    // Two half spheres joined by a tube; the radius is the smaller of the two flat half sizes.
    const float radius = std::min({h.x, h.z, h.y});
    const float tube = std::max(h.y - radius, 0.0f);
    const int rings = std::max(segments / 4, 1);
    const glm::vec3 o(0);
    auto at = [&](int ring, int seg) {
        // ring 0 is the top pole, ring 2 * rings the bottom pole; the tube sits between rings.
        const bool lower = ring > rings;
        // The equator is used twice, once at each end of the tube. With 12 segments rings is 3:
        // ring 3 and ring 4 both have theta 90 degrees, at y = +tube and y = -tube.
        const int r = lower ? ring - 1 : ring;
        const float theta = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        const float y = std::cos(theta) * radius + (lower ? -tube : tube);
        return glm::vec3(std::sin(theta) * std::sin(phi) * radius, y, std::sin(theta) * std::cos(phi) * radius);
    };
    const int total = 2 * rings + 1;
    for (int r = 0; r < total; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            if (r == 0)
                Triangle(a, c, d, o);
            else if (r == total - 1)
                Triangle(a, b, d, o);
            else
                Quad(a, b, c, d, o);
        }
}

void MeshBuilder::Wedge(glm::vec3 h) {
    // A ramp: full height at the back (-z), down to the floor at the front (+z).
    const glm::vec3 a(-h.x, -h.y, -h.z), b(h.x, -h.y, -h.z), c(h.x, -h.y, h.z), d(-h.x, -h.y, h.z);
    const glm::vec3 e(-h.x, h.y, -h.z), f(h.x, h.y, -h.z);
    // The origin lies on the slope itself and could not tell its outer side, so the mean of the
    // corners, which is inside the solid, is used.
    const glm::vec3 inside = (a + b + c + d + e + f) / 6.0f;
    Quad(a, b, c, d, inside);
    Quad(a, b, f, e, inside);
    Quad(e, f, c, d, inside);
    Triangle(a, e, d, inside);
    Triangle(b, f, c, inside);
}

void MeshBuilder::Apply(Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(positions_);
    mesh.SetNormals(normals_);
    mesh.SetColors(colors_);
    mesh.SetUVs(uv_);
    mesh.SetSubMeshCount(static_cast<int>(submeshes_.size()));
    // Empty submeshes are passed on too, so submesh numbers stay as given to Add.
    for (std::size_t i = 0; i < submeshes_.size(); ++i) mesh.SetTriangles(submeshes_[i], static_cast<int>(i));
}

Mesh& CreatePrimitive(PrimitiveShape shape, glm::vec3 size, Color color, Object* owner, PrimitiveOptions options) {
    MeshBuilder builder;
    builder.Add(shape, size, glm::mat4(1), color, 0, options);
    Mesh& mesh = Mesh::Create("Primitive", owner);
    builder.Apply(mesh);
    return mesh;
}

}  // namespace tf
