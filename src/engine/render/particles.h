#pragma once

#include "engine/core/color.h"
#include "engine/core/gradient.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

namespace tf {

enum class ParticleShape { Cone, Sphere, Box };
enum class SimulationSpace { World, Local };

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);
    float time = 0;
    int count = 10;
};

/// One live particle; positions are in the system's simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor;
    /// Colour and size now, after the changes over its life.
    Color color;
    float size = 1;
};

/// Emits, moves and draws particles (sparks, smoke, blood, glows). It simulates with the game
/// clock also without a window, since play reads the live particles. Drawn as quads that face the
/// camera, with the additive particle material unless given another.
class ParticleSystem : public Renderer {
public:
    static void Describe(Type<ParticleSystem>& type);

    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{5, 5};  // seconds, chosen between the two
    glm::vec2 startSpeed{5, 5};     // units per second
    glm::vec2 startSize{1, 1};      // units
    Color startColor = Color::kWhite;
    float gravityModifier = 0;  // times 9.81 units per second squared, downwards
    float simulationSpeed = 1;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;      // degrees, cone only
    float shapeRadius = 1;      // units, cone and sphere
    glm::vec3 shapeBoxSize{1};  // units, box only
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;        // multiplies the start colour, from birth (0) to death (1)
    glm::vec2 sizeOverLifetime{1, 1};  // size factor at birth and at death

    /// Starts (or resumes) emitting; with children, every particle system below does too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// Copies up to `out.size()` live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances every playing particle system by the frame's game time; the engine calls it.
    static void SimulateAll(float deltaTime);
    void Simulate(float deltaTime);

    Bounds bounds() const override;
    const Mesh* drawMesh() const override { return particles_.empty() ? nullptr : mesh_.get(); }
    glm::mat4 drawMatrix() const override { return glm::mat4(1); }
    void PrepareForCamera(const Camera& camera) override;
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override { return std::max<std::size_t>(materials_.size(), 1); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);
    glm::vec3 WorldPosition(const Particle& particle) const;

    std::vector<Particle> particles_;
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<Random> random_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool started_ = false;
};

/// Leaves a fading ribbon behind its moving object (bullets, dashes).
class TrailRenderer : public Renderer {
public:
    static void Describe(Type<TrailRenderer>& type);

    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5;          // seconds that a point of the trail lasts
    float startWidth = 1;    // units, at the object
    float endWidth = 0;      // units, at the tail
    Gradient colorGradient;  // from the object (0) to the tail (1)
    float minVertexDistance = 0.1f;
    bool emitting = true;

    /// Removes every point, so the trail starts afresh from where the object is.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }

    static void UpdateAll();
    void Record();

    Bounds bounds() const override;
    const Mesh* drawMesh() const override { return points_.size() < 2 ? nullptr : mesh_.get(); }
    glm::mat4 drawMatrix() const override { return glm::mat4(1); }
    void PrepareForCamera(const Camera& camera) override;
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override { return std::max<std::size_t>(materials_.size(), 1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    std::vector<Point> points_;  // oldest first
    std::unique_ptr<Mesh> mesh_;
};

}  // namespace tf
