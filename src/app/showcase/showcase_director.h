#pragma once

#include "engine/core/color.h"
#include "engine/core/routine.h"
#include "engine/core/type.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace tf {
class AudioSource;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
}  // namespace tf

namespace tf::app {

/// Plays the showcase scene's little scene over and over: the agent runs round the wall to its spot
/// by the navigation mesh, aims at the target and fires, the guard answers, and the agent is knocked
/// down and falls as a ragdoll until it lies still; then it all starts again. Developer glue, not game.
class ShowcaseDirector : public Component {
public:
    static void Describe(Type<ShowcaseDirector>& type);

    /// How far the sequence has got, for tests and screenshots.
    enum class Stage { Waiting, Running, Aiming, Firing, Answered, Falling, Resting };
    Stage stage() const { return stage_; }

private:
    void OnStart() override;
    void OnFrame() override;

    Routine Play();
    void Reset();
    void Fire();
    void KnockDown();
    void TintCone(Color color);
    bool Arrived() const;
    /// Turns `figure` about y towards `point`, at most `degrees` this frame; true once it faces it.
    static bool TurnTowards(Transform& figure, glm::vec3 point, float degrees);

    Ref<SceneObject> agent_;
    Ref<SceneObject> guard_;
    Ref<Transform> start_;         // where the agent waits, and which way it faces
    Ref<Transform> spot_;          // where it runs to
    Ref<Transform> target_;        // what it shoots at
    Ref<ParticleSystem> sparks_;   // where its shots strike
    Ref<ParticleSystem> hit_;      // where the guard's shot strikes the agent
    Ref<MeshRenderer> guardCone_;  // pale while the guard only looks, red while it aims
    Color coneCalm_ = Color::Hex("#FFF0963C");
    Color coneAlert_ = Color::Hex("#FF4A3A5A");
    Ref<Transform> banner_;  // pops with each shot
    int shots_ = 3;
    float shotInterval_ = 0.28f;  // seconds
    float knockback_ = 38;        // impulse on the agent's chest, newton seconds
    float turnSpeed_ = 540;       // degrees per second

    Stage stage_ = Stage::Waiting;
    float aimWeight_ = 0;  // eased towards aimGoal_ each frame
    float aimGoal_ = 0;
    float guardAimWeight_ = 0;
    float guardAimGoal_ = 0;
    bool facingTarget_ = false;
    bool guardFacing_ = false;
};

/// Answers the footstep events of a showcase figure's clips with a step sound at a varied pitch.
class ShowcaseSteps : public Component {
public:
    static void Describe(Type<ShowcaseSteps>& type);

    void StepsSound();

private:
    Ref<AudioSource> source_;
};

/// Registers the showcase's glue with the field table.
void RegisterShowcaseTypes();

}  // namespace tf::app
