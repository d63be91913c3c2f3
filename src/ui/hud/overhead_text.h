#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <string>

namespace tf {

class Sprite;
class SpriteRenderer;
class TextMesh;

/// A short text, with an icon if wanted, floating above the agent. A text of higher priority wins
/// until it runs out; in its last moments it fades and rises.
class OverheadText : public Component {
public:
    static void Describe(Type<OverheadText>& type);

    float fadeTime = 0.3f;       // seconds at the end of a text's life in which it fades and rises
    float upShiftHeight = 0.4f;  // how far it rises
    Ref<TextMesh> textMesh;
    Ref<SpriteRenderer> icon;

    void SetText(int priority, std::string text, Color color, float existTime);
    void SetTextWithIcon(int priority, std::string text, Color color, Ref<Sprite> iconSprite, float existTime);
    void SetText(int priority, std::string text, Color color, Ref<Sprite> iconSprite, float existTime, bool withIcon);
    /// Drops the text and its icon.
    void Clear();
    Transform& GetIconTransform() const;
    /// Switches the text and the icon off for good (true) or back on (false).
    void HideForever(bool hide);

    int currentPriority() const { return priority; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Transform* TextParent() const;
    void SetAlpha(float textAlpha, float iconAlpha);

    int priority = -1;
    float existTimer = 0;
    bool withIcon = false;
    float textDefaultLocalY = 0;
};

}  // namespace tf
