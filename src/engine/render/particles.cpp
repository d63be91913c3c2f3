/*
 * Steps particle systems and trails on the CPU and turns them into camera-facing geometry. Enabled
 * components sit in the render registry, from which SimulateAll and UpdateAll advance them;
 * PrepareForCamera then rewrites the component's own mesh for one camera. That mesh is in world
 * space, which is why both classes draw with an identity matrix. Fallback materials and the
 * counter behind the random seeds are shared through one per-run struct.
 */
#include "engine/render/particles.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/value_codecs.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float kGravity = 9.81f;

// The materials are made by the drawMaterial methods when first needed, then shared by the
// components that have none of their own.
struct ParticleDefaults {
    Material* additive = nullptr;
    Material* trail = nullptr;
    std::uint64_t systemsMade = 0;  // gives each system its own repeatable random sequence
};
PerRun<ParticleDefaults> defaults;

float Between(Random& random, glm::vec2 range) {
    // Equal ends return without drawing a number, so a fixed value does not advance the random
    // sequence.
    return range.x == range.y ? range.x : random.Range(range.x, range.y);
}

// Here right and up are half the quad's sides. The corners run clockwise from the lower left as
// the camera sees them, matching the front-face rule of Mesh.
void AddQuad(std::vector<glm::vec3>& positions, std::vector<Color>& colors, std::vector<glm::vec2>& uv,
             std::vector<std::uint32_t>& indices, glm::vec3 centre, glm::vec3 right, glm::vec3 up, Color color) {
    const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(),
                     {centre - right - up, centre - right + up, centre + right + up, centre + right - up});
    colors.insert(colors.end(), {color, color, color, color});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Indices count from the first new vertex: the second quad has base 4 and gets 4, 5, 6 and 4,
    // 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Renderer>();
    type.Field("duration", &ParticleSystem::duration);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("shapeAngle", &ParticleSystem::shapeAngle);
    type.Field("shapeRadius", &ParticleSystem::shapeRadius);
    type.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
    type.Field("useColorOverLifetime", &ParticleSystem::useColorOverLifetime);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

ParticleSystem::ParticleSystem() : mesh_(std::make_unique<Mesh>()) {
    castShadows = false;
    receiveShadows = false;
    mesh_->SetName("Particles");
}

ParticleSystem::~ParticleSystem() {
    // The registry holds raw pointers, so this one is taken out here too and not only in
    // OnDisable.
    Delist(Registry().particleSystems, this);
}

void ParticleSystem::OnCreate() {
    ParticleDefaults& d = *defaults;
    // Mixes the application's seed with a running number, so the same seed and the same order of
    // creation repeat the same sequences. The counter is raised first, since a factor of zero
    // would leave the bare seed; the unsigned product may wrap, which is well defined.
    const std::uint64_t seed =
        (Application::Exists() ? Application::Get().seed() : 0) ^ (0x9E3779B97F4A7C15ull * (++d.systemsMade));
    random_ = std::make_unique<Random>(seed);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Enlist(Registry().particleSystems, this);
    // playOnAwake counts only the first time. A system that was stopped and then disabled stays
    // stopped when enabled again, and an earlier call to Play also uses up this first start.
    if (!started_) {
        started_ = true;
        if (playOnAwake) playing_ = true;
    }
}

// Keeps the particles, the clock and the playing state, so the system freezes while it is off the
// list and carries on once enabled.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Delist(Registry().particleSystems, this);
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_) {
        // A one-shot system that ran out has its clock parked at the duration; without the reset
        // it would end again in its first step. Calling Play on a system that is already emitting
        // leaves clock and debt alone.
        if (!looping && time_ >= duration) time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    started_ = true;
    if (withChildren)
        for (ParticleSystem* child : object().GetAllInChildren<ParticleSystem>(true))
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    // Rewinds the cycle, so a later Play begins at its start and passes the early bursts again.
    time_ = 0;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : object().GetAllInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : object().GetAllInChildren<ParticleSystem>(true))
            if (child != this) child->Clear(false);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // The smaller of the two sizes limits the copy, so a short span gets the first particles in
    // the list and a long one is only partly written.
    const std::size_t count = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SimulateAll(float deltaTime) {
    // Loops over a copy, so the iteration stays valid if the registry's list changes meanwhile.
    const std::vector<ParticleSystem*> systems = Registry().particleSystems;
    for (ParticleSystem* system : systems) system->Simulate(deltaTime);
}

// Adds up to count particles and stops at maxParticles; the surplus is dropped, not saved for a
// later step. A count of zero or less adds nothing.
void ParticleSystem::Emit(int count) {
    // Covers a call that arrives before OnCreate has made the generator.
    if (!random_) OnCreate();
    Random& random = *random_;
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // This direction, the system's forward axis, is what box particles keep, as that case sets
        // only a position.
        glm::vec3 position(0), direction(0, 0, 1);
        switch (shape) {
            case ParticleShape::Cone: {
                // Out of the base disc, tilted outwards the further from the middle it starts.
                const glm::vec2 disc = random.InsideUnitCircle();
                position = glm::vec3(disc * shapeRadius, 0);
                // The tilt grows linearly with the distance from the middle: at shapeAngle 25, a
                // start halfway out leans 12.5 degrees and one at the centre goes straight ahead.
                // Sine and cosine keep the direction at unit length, so speed alone sets how fast
                // it moves.
                const float tilt = glm::radians(shapeAngle) * glm::length(disc);
                const glm::vec2 out = glm::length(disc) > 1e-6f ? glm::normalize(disc) : glm::vec2(0);
                direction = glm::vec3(out * std::sin(tilt), std::cos(tilt));
                break;
            }
            case ParticleShape::Sphere: {
                position = random.InsideUnitSphere() * shapeRadius;
                // Particles fly away from the centre; one that starts almost exactly there has no
                // outward direction and gets a random one.
                direction = glm::length(position) > 1e-6f ? glm::normalize(position) : random.OnUnitSphere();
                break;
            }
            case ParticleShape::Box: {
                // Subtracting a half centres the box on the system's origin.
                position = (glm::vec3(random.Value(), random.Value(), random.Value()) - 0.5f) * shapeBoxSize;
                break;
            }
        }
        Particle p;
        const float speed = Between(random, startSpeed);
        // World particles are converted once, at birth, and stay behind when the object moves.
        // Local ones keep their coordinates and follow it, because WorldPosition converts them on
        // each use.
        if (simulationSpace == SimulationSpace::World) {
            p.position = t.TransformPoint(position);
            p.velocity = t.TransformDirection(direction) * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        // The lower limit keeps the lifetime above zero, since Simulate divides by it to find the
        // age.
        p.startLifetime = p.remainingLifetime = std::max(Between(random, startLifetime), 1e-3f);
        // The stored start size already includes the birth factor, which Simulate divides out
        // again before it applies the factor for the current age.
        p.startSize = p.size = Between(random, startSize) * sizeOverLifetime.x;
        p.startColor = p.color = startColor;
        if (useColorOverLifetime) p.color = startColor * colorOverLifetime.Evaluate(0);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    const float dt = deltaTime * simulationSpeed;
    // With game time stopped or a simulation speed of zero, nothing ages, moves or is emitted.
    if (dt <= 0) return;
    // Age and move the living first, so that a particle born this frame starts where it was made.
    const glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity is updated before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float age = Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
        // For example, a base size of 2 with factors 0.5 to 0 is stored as 1; at half its life the
        // size is 1 / 0.5 * 0.25 = 0.5.
        p.size = p.startSize / std::max(sizeOverLifetime.x, 1e-6f) *
                 LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, age);
        p.color = useColorOverLifetime ? p.startColor * colorOverLifetime.Evaluate(age) : p.startColor;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    // A stopped system gets this far, so its living particles still finish their lives.
    if (!playing_) return;
    const float before = time_;
    float after = time_ + dt;
    int toEmit = 0;
    // Carries the fraction of a particle over to the next step. At 10 per second and steps of 0.25
    // s, the debt reaches 2.5, emits 2 and keeps 0.5; the next step reaches 3 and emits 3. Without
    // it, a low rate at short steps would never emit.
    emitDebt_ += emissionRate * dt;
    toEmit += static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(static_cast<int>(emitDebt_));
    for (const ParticleBurst& burst : bursts) {
        // The start of the step counts and its end does not, so a burst that falls exactly between
        // two steps fires once. When a 5 s cycle goes from 4.9 to 5.2, the check below adds bursts
        // earlier than 0.2.
        if (burst.time >= before && burst.time < after) toEmit += burst.count;
        // A cycle that wraps this frame also passes the bursts at its start.
        if (looping && after >= duration && burst.time < after - duration) toEmit += burst.count;
    }
    if (after >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot, so 5.2 in a 5 s cycle continues at 0.2 and the rhythm does not
            // drift.
            after = std::fmod(after, duration);
        } else {
            // Also reached by a looping system with no duration, which would otherwise divide by
            // zero in fmod. The particles counted above are still emitted after playing_ turns
            // false.
            after = duration;
            playing_ = false;
        }
    }
    time_ = after;
    Emit(toEmit);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace == SimulationSpace::World ? particle.position
                                                     : transform().TransformPoint(particle.position);
}

Bounds ParticleSystem::bounds() const {
    // With no particles there is no first one to start from, so the result is a box without size
    // at the object.
    if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0));
    glm::vec3 lo = WorldPosition(particles_.front()), hi = lo;
    float largest = 0;
    for (const Particle& p : particles_) {
        const glm::vec3 w = WorldPosition(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        largest = std::max(largest, p.size);
    }
    return Bounds::FromMinMax(lo - glm::vec3(largest * 0.5f), hi + glm::vec3(largest * 0.5f));
}

void ParticleSystem::PrepareForCamera(const Camera& camera) {
    std::vector<glm::vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> indices;
    positions.reserve(particles_.size() * 4);
    // Quads are spanned by the camera's own axes, so they face it; the mesh fits only this camera
    // and must be prepared again for another.
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const Particle& p : particles_)
        AddQuad(positions, colors, uv, indices, WorldPosition(p), right * (p.size * 0.5f), up * (p.size * 0.5f),
                p.color);
    mesh_->SetVertices(std::move(positions));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetTriangles(std::move(indices));
}

Material* ParticleSystem::drawMaterial(std::size_t index) const {
    // An assigned entry is returned as it is, even if empty; the default stands in only for index
    // 0 of an empty list.
    if (index < materials_.size()) return materials_[index].get();
    ParticleDefaults& d = *defaults;
    if (!d.additive) {
        d.additive = &Material::Create("particles_additive");
        d.additive->SetName("Default particles");
    }
    return index == 0 ? d.additive : nullptr;
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<Renderer>();
    type.Field("time", &TrailRenderer::time);
    type.Field("startWidth", &TrailRenderer::startWidth);
    type.Field("endWidth", &TrailRenderer::endWidth);
    type.Field("colorGradient", &TrailRenderer::colorGradient);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    type.Field("emitting", &TrailRenderer::emitting);
}

TrailRenderer::TrailRenderer() : mesh_(std::make_unique<Mesh>()) {
    castShadows = false;
    receiveShadows = false;
    mesh_->SetName("Trail");
}

TrailRenderer::~TrailRenderer() {
    Delist(Registry().trails, this);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Enlist(Registry().trails, this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Delist(Registry().trails, this);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::UpdateAll() {
    const std::vector<TrailRenderer*> trails = Registry().trails;
    for (TrailRenderer* trail : trails) trail->Record();
}

void TrailRenderer::Record() {
    const double now = Time::time();
    // Runs before the emitting check, so a trail that no longer emits still fades away point by
    // point.
    std::erase_if(points_, [&](const Point& p) { return now - p.time >= time; });
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    // The newest point follows the object; a new one is left behind once it has moved far enough.
    const std::size_t anchor = points_.size() >= 2 ? points_.size() - 2 : 0;
    // With two or more points, the distance is taken from the second newest, which stays put, so
    // short steps add up. At a limit of 0.1 with that point at 0, steps of 0.04 move the newest to
    // 0.04 and 0.08; at 0.12 a new point is added.
    if (!points_.empty() && glm::distance(points_[anchor].position, here) < minVertexDistance) {
        points_.back() = Point{here, now};
        return;
    }
    points_.push_back(Point{here, now});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Bounds(transform().position(), glm::vec3(0));
    Bounds box(points_.front().position, glm::vec3(0));
    for (const Point& p : points_) box.Encapsulate(p.position);
    const float width = std::max(startWidth, endWidth);
    // The ribbon reaches half its width to either side of a point, so the wider end decides the
    // margin.
    box.extents += glm::vec3(width * 0.5f);
    return box;
}

void TrailRenderer::PrepareForCamera(const Camera& camera) {
    std::vector<glm::vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> indices;
    const double now = Time::time();
    const glm::vec3 eye = camera.transform().position();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // 0 at the object (the newest point), 1 at the tail.
        const float along = time > 0 ? Clamp01(static_cast<float>((now - points_[i].time) / time)) : 1.0f;
        const glm::vec3 p = points_[i].position;
        // The direction runs from the previous to the next point, which smooths corners; at the
        // ends the point stands in for its missing neighbour.
        const glm::vec3 next = points_[std::min(i + 1, n - 1)].position, prev = points_[i > 0 ? i - 1 : 0].position;
        glm::vec3 direction = next - prev;
        if (glm::length(direction) < 1e-6f) direction = glm::vec3(0, 0, 1);
        // The side is perpendicular to both the ribbon and the line to the eye, which turns the
        // flat of the ribbon to the camera. Looking straight along the ribbon gives no such
        // vector, so the x axis is used.
        glm::vec3 side = glm::cross(glm::normalize(direction), glm::normalize(eye - p));
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
        const float width = LerpUnclamped(startWidth, endWidth, along);
        const Color color = colorGradient.Evaluate(along);
        // Each point adds two vertices, one per edge. With widths 1 to 0, a point at half its life
        // has width 0.5 and edges 0.25 from the centre line.
        positions.push_back(p - side * (width * 0.5f));
        positions.push_back(p + side * (width * 0.5f));
        colors.insert(colors.end(), {color, color});
        uv.push_back({along, 0});
        uv.push_back({along, 1});
        // Joins this point's pair of vertices to the next pair, so the last point adds no
        // triangles. For i = 1, b is 2 and the indices are 2, 3, 5 and 2, 5, 4.
        if (i + 1 < n) {
            const std::uint32_t b = static_cast<std::uint32_t>(i * 2);
            indices.insert(indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    mesh_->SetVertices(std::move(positions));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetTriangles(std::move(indices));
}

Material* TrailRenderer::drawMaterial(std::size_t index) const {
    // Follows the same rule as the particle material, with a separate shared default for trails.
    if (index < materials_.size()) return materials_[index].get();
    ParticleDefaults& d = *defaults;
    if (!d.trail) {
        d.trail = &Material::Create("unlit");
        d.trail->SetName("Default trail");
    }
    return index == 0 ? d.trail : nullptr;
}

}  // namespace tf
