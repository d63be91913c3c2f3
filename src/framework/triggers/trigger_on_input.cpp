/*
 * Turns animation events and key states into raises of SimpleTriggers. An animation event picks a
 * trigger by its index, while the button component polls the application's input in its frame
 * callback and tests the keys one after another. Both read their lists through one bounds-checked
 * helper, so a missing entry throws with the list's name, whereas an entry that refers to nothing
 * is passed over.
 */
#include "framework/triggers/trigger_on_input.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/triggers/trigger.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

bool Meets(const Input& input, Key key, TriggerOnButton::PressType type) {
    switch (type) {
        case TriggerOnButton::PressType::OnPress:
            return input.GetKeyDown(key);
        case TriggerOnButton::PressType::OnHold:
            return input.GetKey(key);
        case TriggerOnButton::PressType::OnRelease:
            return input.GetKeyUp(key);
        case TriggerOnButton::PressType::OnNotHold:
            return !input.GetKey(key);
    }
    return false;
}

template <class T>
const T& Element(const std::vector<T>& list, std::size_t index, const char* what) {
    if (index >= list.size())
        throw std::out_of_range(fmt::format("{} has no entry {}: it holds {}", what, index, list.size()));
    return list[index];
}

}  // namespace

void TriggerOnAnimationEvent::Describe(Type<TriggerOnAnimationEvent>& type) {
    type.Field("triggers", &TriggerOnAnimationEvent::triggers);
    type.Action("Activate", &TriggerOnAnimationEvent::Activate);
}

void TriggerOnAnimationEvent::Activate(int n) {
    // Tested before the cast, since -1 as std::size_t would become a huge index and the message
    // would show that number instead of -1.
    if (n < 0) throw std::out_of_range(fmt::format("triggers has no entry {}", n));
    if (SimpleTrigger* trigger = Element(triggers, static_cast<std::size_t>(n), "triggers").get()) trigger->Raise(this);
}

void TriggerOnButton::Describe(Type<TriggerOnButton>& type) {
    type.Field("pTypes", &TriggerOnButton::pTypes);
    type.Field("triggers", &TriggerOnButton::triggers);
    type.Field("buttons", &TriggerOnButton::buttons);
}

void TriggerOnButton::OnFrame() {
    const Input& input = Application::Get().input();
    // The length of `buttons` sets the count, so surplus entries in the other two lists are
    // ignored. A short `pTypes` throws as soon as its missing index is reached, a short `triggers`
    // only once that key's condition is met.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!Meets(input, buttons[i], Element(pTypes, i, "pTypes"))) continue;
        if (SimpleTrigger* trigger = Element(triggers, i, "triggers").get()) trigger->Raise(this);
    }
}

}  // namespace tf
