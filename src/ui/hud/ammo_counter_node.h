#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

class SceneObject;
class Text;
class UiImage;

/// A row of pips for the rounds left in a weapon with limited ammunition; a spent pip puffs out.
class AmmoCounterNode : public Component {
public:
    static void Describe(Type<AmmoCounterNode>& type);

    Color ammoColor = Color::kWhite;
    Color noammoColor{1, 1, 1, 0.3f};
    Ref<SceneObject> bulletsPack;
    Ref<SceneObject> shurikenPack;
    std::vector<Ref<UiImage>> bulletImages;
    std::vector<Ref<UiImage>> shurikenImages;

    void Init();
    /// Shows `max` pips.
    void InitAmmo(int max);
    void UpdateAmmo(int current);
    /// Uses the row of thrown weapons (true) or of bullets.
    void UsePack(bool throwable);

protected:
    void OnStart() override;

private:
    /// Pip j, counted from the end of the row.
    UiImage* Pip(int j) const;

    Ref<SceneObject> currentPack;
    std::vector<Ref<UiImage>> currentAmmo;
    int prevAmmo = -1;
};

/// A text counter of the rounds left in the found weapon, coloured by how full it is.
class UIBulletsCounterProposal : public Component {
public:
    static void Describe(Type<UIBulletsCounterProposal>& type);

    Ref<UiImage> bulletsImg;
    Ref<Text> bulletsAmountText;
    Color fullAmmo = Color::kWhite;
    Color highAmmo{1, 0.85f, 0.3f, 1};
    Color lowAmmo{1, 0.35f, 0.3f, 1};

    /// The colour for `ammo` rounds of `max`.
    Color ColorFor(int ammo, int max) const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void UpdateCounter();
};

}  // namespace tf
