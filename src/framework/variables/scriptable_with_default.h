#pragma once

#include "engine/core/event.h"
#include "framework/variables/generatable.h"

namespace tf {

struct SceneId;

/// Base of the assets that go back to their default whenever the active scene changes, so that
/// what one level set does not leak into the next.
class ScriptableWithDefault : public GeneratableAsset {
public:
    static void Describe(Type<ScriptableWithDefault>& type);

    virtual void SaveDefault() = 0;
    /// The scene-change reset; `editorchange` plays no part.
    virtual void SetToDefault(bool editorchange) = 0;
    void _SetToDefault(bool editorchange) { SetToDefault(editorchange); }

    /// Resets when the two scenes differ.
    void SceneChanged(SceneId scene1, SceneId scene2);

protected:
    /// Subscribes to the active-scene changes (for the asset's whole life), then calls `Enabling`.
    void OnLoad() override;
    /// What a subclass does once it is loaded or cloned.
    virtual void Enabling() {}
};

/// Base of the shared variables: holds the change notification that every write raises.
class ScriptObj_Variable : public ScriptableWithDefault {
public:
    static void Describe(Type<ScriptObj_Variable>& type);

    /// Raised on every write of the value, also of an unchanged one; subscribers add and remove
    /// themselves. Not part of the stored asset, so a copy starts without subscribers.
    Event<> onChange;
};

}  // namespace tf
