#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace tf {

class Character;
class ParticleSystem;
class PlayerColorChanger;
class PlayerStatsHandler;

/// A status that acts on the agent over time. Whatever causes the effect (a spray, a poison zone)
/// owns one tuned instance as a field and applies that same instance again and again.
class CharacterModifier {
public:
    CharacterModifier() = default;
    // A copy is another instance with its own life, which the module follows separately.
    CharacterModifier(const CharacterModifier& other) : active(other.active), target(other.target) {}
    CharacterModifier& operator=(const CharacterModifier& other) {
        active = other.active;
        target = other.target;
        return *this;
    }
    virtual ~CharacterModifier() = default;

    void Apply(Character& character);
    void Remove();
    void Update() { OnUpdate(); }
    bool Active() const { return active; }

    bool active = false;
    Ref<Character> target;

protected:
    virtual void OnApply() {}
    virtual void OnRemove() {}
    virtual void OnUpdate() {}

private:
    friend class CharacterModifiersModule;
    // Expires with this instance, so that the module drops a modifier whose owner has gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// The list of the statuses on the agent, updated once a frame.
class CharacterModifiersModule : public Component {
public:
    static void Describe(Type<CharacterModifiersModule>& type);

    /// Lists `modifier` when it is new, and (again) applies it to the agent.
    void Apply(CharacterModifier& modifier);
    void AddModifier(CharacterModifier& modifier);
    void RemoveModifier(CharacterModifier& modifier);
    void Clear();
    /// True when a listed modifier is exactly of type T (subclasses do not count).
    template <class T>
    bool Contains() const {
        for (const Entry& entry : modifiers)
            if (!entry.life.expired() && typeid(*entry.modifier) == typeid(T)) return true;
        return false;
    }
    std::size_t Count() const;

    Ref<Character> character;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Entry {
        CharacterModifier* modifier;
        std::weak_ptr<int> life;
    };
    bool Listed(const CharacterModifier& modifier) const;

    std::vector<Entry> modifiers;  // in order of first application
};

/// Ice: each hit adds a stack that slows the agent; a full set freezes it for a while; stacks melt
/// one at a time.
class FreezeCharacterModifier : public CharacterModifier {
public:
    static void Describe(Type<FreezeCharacterModifier>& type);

    float tickDuration = 0.5f;  // seconds per stack lost
    float slowPerStack = 0.2f;  // speed factor lost per stack
    int maxStacks = 5;          // stacks that freeze the agent
    float freezeDuration = 3;   // seconds of full freeze
    Ref<ParticleSystem> vfxTemplate;
    int stack = 0;
    float freezeTimer = 0;
    float timeToTick = 0;

protected:
    void OnApply() override;
    void OnUpdate() override;

private:
    void SetSpeed(float factor);
    void Redraw();
    void End();

    Ref<PlayerStatsHandler> statsHandler;
    Ref<PlayerColorChanger> changeColor;
    Ref<ParticleSystem> vfxInstance;
    bool meltNext_ = false;  // the freeze ran out: the next frame melts every stack
};

/// Poison: each application fills the stacks; each tick deals indirect damage and uses a stack.
class ToxicCharacterModifier : public CharacterModifier {
public:
    static void Describe(Type<ToxicCharacterModifier>& type);

    float tickDuration = 0.5f;  // seconds between ticks
    float damage = 1;           // per tick
    int maxStacks = 5;
    Ref<ParticleSystem> vfxTemplate;
    int stack = 0;
    float timeToTick = 0;

protected:
    void OnApply() override;
    void OnUpdate() override;

private:
    void Redraw();

    Ref<ParticleSystem> vfxInstance;
    Ref<PlayerStatsHandler> statsHandler;
    Ref<PlayerColorChanger> changeColor;
};

}  // namespace tf
