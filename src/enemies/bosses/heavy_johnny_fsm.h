#pragma once

#include "enemies/fsm/johnny_fsm.h"

#include <vector>

namespace tf {

class BossPhasesModFSM;
class Collider;
class Rigidbody;
class SpriteRenderer;
template <class T>
class Type;

/// The armoured guard: an ordinary guard that takes several hits, shown as pips over its head. Each
/// hit that does not kill it knocks it back into a phase (the first one also knocks its hat off), after
/// which it goes to look where it was hit. Its death does not end the level.
class HeavyJohnnyFSM : public JohnnyFSM {
public:
    static void Describe(Type<HeavyJohnnyFSM>& type);

    /// One pip of the guard's health.
    struct HealthPoint {
        static void Describe(Type<HealthPoint>& type);

        /// The pip is lost: its fill fades and swells. Once only.
        void Pop();
        /// The whole pip fades away. Once only.
        void Disappear();

        Ref<SpriteRenderer> bar;
        Ref<SpriteRenderer> barBack;
        Ref<SpriteRenderer> barOutline;
        bool disappeared = false;
        bool damaged = false;
    };

    void Cycle(float delta) override;
    void HearGuranteed(glm::vec3 hearPos) override;
    void Alert(glm::vec3 noisePos, bool retranslate) override;

    bool HatKicked() const { return hatKicked; }

    std::vector<HealthPoint> healthPoints;  // left to right
    Ref<Rigidbody> hat;

protected:
    void OnStart() override;

private:
    void OnHit(glm::vec3 hitImpulse);
    void OnDeath();
    void KickHat(glm::vec3 hitImpulse);
    /// Pops the pip at `index`; an index outside the row pops nothing.
    void PopPip(int index);
    bool InPhase() const;

    Ref<BossPhasesModFSM> phases;
    glm::vec3 hitPosition{0};
    Ref<Collider> hatCollider;
    bool hatKicked = false;
};

}  // namespace tf
