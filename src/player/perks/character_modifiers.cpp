/*
 * Runs timed statuses on the agent: a module lists modifiers it does not own, and two of them, ice
 * and poison, count stacks down. The module's Apply lists a modifier and leads through
 * CharacterModifier::Apply to OnApply, which adds stacks and starts the effect. OnFrame then
 * updates the listed modifiers; one that uses up its stacks clears its active flag, and the same
 * frame's sweep unlists it. A later Apply lists it again, with its cached components and effect
 * copy still in place. Entries hold raw pointers, so the life token has to be checked before the
 * pointer is followed.
 */
#include "player/perks/character_modifiers.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/player_color_changer.h"

#include <algorithm>

namespace tf {
namespace {
/// The status's own effect on the agent: a copy of the template at the agent, facing up.
Ref<ParticleSystem> MakeEffect(const Ref<ParticleSystem>& effectTemplate, Character& agent) {
    // Without a template the status simply has no effect: the empty Ref returned here is tested
    // again by PlayEffect and at the end of the status.
    ParticleSystem* source = effectTemplate.get();
    if (!source) return {};
    SceneObject& copy = SceneObject::Instantiate(source->object(), agent.transform().position(),
                                                 glm::quat(glm::radians(glm::vec3(-90, 0, 0))), &agent.transform());
    return copy.Get<ParticleSystem>();
}

void PlayEffect(const Ref<ParticleSystem>& effect) {
    // Statuses are reapplied while they run, so an effect that is already playing is left alone
    // instead of starting over.
    if (ParticleSystem* system = effect.get(); system && !system->isPlaying()) system->Play();
}
}  // namespace

void CharacterModifier::Apply(Character& character) {
    // The target must be set before OnApply, which follows it at once. This also runs for a
    // modifier that is already active, so OnApply has to cope with repeats.
    target = &character;
    active = true;
    OnApply();
}

void CharacterModifier::Remove() {
    active = false;
    OnRemove();
}

void CharacterModifiersModule::Describe(Type<CharacterModifiersModule>&) {}

void CharacterModifiersModule::OnCreate() {
    character = Get<Character>();
}

bool CharacterModifiersModule::Listed(const CharacterModifier& modifier) const {
    // The address alone is not enough: a new modifier may be built where a dead one stood, and the
    // dead one's expired entry must not count as its listing.
    return std::any_of(modifiers.begin(), modifiers.end(),
                       [&](const Entry& entry) { return entry.modifier == &modifier && !entry.life.expired(); });
}

void CharacterModifiersModule::Apply(CharacterModifier& modifier) {
    if (!Listed(modifier)) modifiers.push_back({&modifier, modifier.life_});
    if (Character* agent = character.get()) modifier.Apply(*agent);
}

void CharacterModifiersModule::AddModifier(CharacterModifier& modifier) {
    // Unlike Apply, this appends without looking for an earlier entry, so a modifier added twice
    // is updated twice a frame and counted twice.
    modifiers.push_back({&modifier, modifier.life_});
    if (Character* agent = character.get()) modifier.Apply(*agent);
}

void CharacterModifiersModule::RemoveModifier(CharacterModifier& modifier) {
    // Drops every entry of this modifier but does not call its Remove, so its active flag stays as
    // it was.
    std::erase_if(modifiers, [&](const Entry& entry) { return entry.modifier == &modifier; });
}

void CharacterModifiersModule::Clear() {
    modifiers.clear();
}

std::size_t CharacterModifiersModule::Count() const {
    // Entries whose owner has gone stay in the list until the next OnFrame, so they are left out
    // here.
    return static_cast<std::size_t>(
        std::count_if(modifiers.begin(), modifiers.end(), [](const Entry& entry) { return !entry.life.expired(); }));
}

void CharacterModifiersModule::OnFrame() {
    // A modifier whose owner has gone is dropped without a call.
    std::erase_if(modifiers, [](const Entry& entry) { return entry.life.expired(); });
    // By index: an update may apply another modifier and grow the list.
    for (std::size_t i = 0; i < modifiers.size(); ++i)
        if (!modifiers[i].life.expired()) modifiers[i].modifier->Update();
    // Going backwards, an erase shifts only entries already checked. Expiry is tested again, and
    // first, because an update may have destroyed a modifier, and Active() must not be called
    // through a dangling pointer.
    for (std::size_t i = modifiers.size(); i-- > 0;)
        if (modifiers[i].life.expired() || !modifiers[i].modifier->Active()) modifiers.erase(modifiers.begin() + i);
}

// Only the tuning is described; stacks, timers and cached components are running state.
void FreezeCharacterModifier::Describe(Type<FreezeCharacterModifier>& type) {
    type.Field("tickDuration", &FreezeCharacterModifier::tickDuration);
    type.Field("slowPerStack", &FreezeCharacterModifier::slowPerStack);
    type.Field("maxStacks", &FreezeCharacterModifier::maxStacks);
    type.Field("freezeDuration", &FreezeCharacterModifier::freezeDuration);
    type.Field("vfxTemplate", &FreezeCharacterModifier::vfxTemplate);
}

void FreezeCharacterModifier::Redraw() {
    if (PlayerColorChanger* colors = changeColor.get())
        colors->ChangeSideColor(PlayerColorChanger::PlayerSideColorType::Freezed,
                                static_cast<float>(stack) / static_cast<float>(maxStacks));
}

void FreezeCharacterModifier::SetSpeed(float factor) {
    Character& agent = target.Follow();
    agent.SetForwardSpeedMultiplier(factor);
    agent.SetAnimRunSpeed(factor);
}

void FreezeCharacterModifier::OnApply() {
    Character& agent = target.Follow();
    // An empty statsHandler marks the first application. Later ones reuse the components and the
    // effect copy, and leave freezeTimer alone, so hits on a frozen agent do not lengthen the
    // freeze.
    if (!statsHandler) {
        statsHandler = agent.Get<PlayerStatsHandler>();
        changeColor = agent.Get<PlayerColorChanger>();
        vfxInstance = MakeEffect(vfxTemplate, agent);
        freezeTimer = freezeDuration;
    }
    Redraw();
    PlayEffect(vfxInstance);
    // Each hit restarts the wait for the next melt, so no stack melts while hits come faster than
    // tickDuration.
    timeToTick = tickDuration;
    if (stack < maxStacks) ++stack;
    // With slowPerStack 0.2 and maxStacks 5, the hits give 0.8, 0.6, 0.4, 0.2 and then 0. The last
    // stack stops the agent whatever the slope: at 0.1 per stack the fifth hit still gives 0, not
    // 0.5.
    SetSpeed(stack < maxStacks ? std::clamp(1 - slowPerStack * static_cast<float>(stack), 0.0f, 1.0f) : 0.0f);
}

void FreezeCharacterModifier::OnUpdate() {
    if (!active) return;
    // The frame after a freeze runs out drops all stacks at once instead of melting them one by
    // one.
    if (meltNext_) {
        meltNext_ = false;
        stack = 0;
        SetSpeed(1);
        End();
        return;
    }
    const float dt = Time::deltaTime();
    timeToTick -= dt;
    // While the stacks are full and freeze time is left, the return below keeps single stacks from
    // melting. A freezeDuration of 0 skips this branch, and full stacks melt like any others.
    if (freezeTimer > 0 && stack == maxStacks) {
        freezeTimer -= dt;
        if (freezeTimer <= 0) {
            // Rearmed here because OnApply sets the timer on the first application only; the next
            // freeze needs its full length.
            freezeTimer = freezeDuration;
            meltNext_ = true;
        }
        return;
    }
    if (timeToTick <= 0) {
        timeToTick = tickDuration;
        --stack;
        SetSpeed(std::clamp(1 - slowPerStack * static_cast<float>(stack), 0.0f, 1.0f));
        Redraw();
        // At zero stacks SetSpeed has just restored a factor of 1, and End must follow Redraw so
        // that the default colour is the last one set.
        if (stack <= 0) End();
    }
}

// Resets the run animation but not the forward speed multiplier, so a caller has to set that back
// to 1 first, as both do.
void FreezeCharacterModifier::End() {
    if (ParticleSystem* effect = vfxInstance.get()) effect->Stop(true);
    if (Character* agent = target.get()) agent->SetAnimRunSpeed(1);
    if (PlayerColorChanger* colors = changeColor.get())
        colors->ChangeSideColor(PlayerColorChanger::PlayerSideColorType::Default, 1);
    active = false;
}

void ToxicCharacterModifier::Describe(Type<ToxicCharacterModifier>& type) {
    type.Field("tickDuration", &ToxicCharacterModifier::tickDuration);
    type.Field("damage", &ToxicCharacterModifier::damage);
    type.Field("maxStacks", &ToxicCharacterModifier::maxStacks);
    type.Field("vfxTemplate", &ToxicCharacterModifier::vfxTemplate);
}

void ToxicCharacterModifier::Redraw() {
    if (PlayerColorChanger* colors = changeColor.get())
        colors->ChangeSideColor(PlayerColorChanger::PlayerSideColorType::Poisoned,
                                static_cast<float>(stack) / static_cast<float>(maxStacks));
}

void ToxicCharacterModifier::OnApply() {
    Character& agent = target.Follow();
    if (!statsHandler) {
        statsHandler = agent.Get<PlayerStatsHandler>();
        changeColor = agent.Get<PlayerColorChanger>();
        vfxInstance = MakeEffect(vfxTemplate, agent);
    }
    PlayEffect(vfxInstance);
    Redraw();
    // A new application refills the stacks instead of adding one. It leaves timeToTick alone, so
    // standing in a poison source does not put off the next damage.
    stack = maxStacks;
}

void ToxicCharacterModifier::OnUpdate() {
    if (!active) return;
    timeToTick -= Time::deltaTime();
    // timeToTick starts at 0, so the first poisoning hurts on its first update. With the defaults,
    // five ticks of 1 damage follow at half-second steps, about 2 seconds from first to last.
    if (timeToTick > 0) return;
    if (PlayerStatsHandler* stats = statsHandler.get()) stats->GetHitIndirect(damage);
    --stack;
    timeToTick = tickDuration;
    Redraw();
    if (stack <= 0) {
        if (ParticleSystem* effect = vfxInstance.get()) effect->Stop(true);
        if (PlayerColorChanger* colors = changeColor.get())
            colors->ChangeSideColor(PlayerColorChanger::PlayerSideColorType::Default, 1);
        active = false;
    }
}

}  // namespace tf
