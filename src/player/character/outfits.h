#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "framework/timers/singleton_mono.h"
#include "player/weapons/weapon_skin.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Material;
class Mesh;
class PlayerWeapon;

enum class SkinType { Body = 0, Weapon = 1 };

/// Anything that dresses a character: a body or a weapon's look, named by its identifier.
class SkinObject : public Component {
public:
    static void Describe(Type<SkinObject>& type);

    std::string skinId;
};

/// An outfit's body: the skinned renderer below its object is what the agent wears.
class BodySkin : public SkinObject {
public:
    static void Describe(Type<BodySkin>& type);

    Ref<Mesh> charMesh;
    Ref<Material> charMat;
};

/// One outfit of the agent: its body, the weapon it carries, its price and whether it is owned
/// from the start.
class PlayerSkin : public Component {
public:
    static void Describe(Type<PlayerSkin>& type);

    /// The identifier of its body, under which ownership and selection are saved.
    std::string skinId() const;
    /// The price, with the remote prices applied on the first read.
    int Price();
    void SetPrice(int value) { price = value; }

    Ref<PlayerWeapon> defaultWeapon;
    std::vector<Ref<PlayerWeapon>> excludeWeapons;  // weapons offers never propose with this outfit
    Ref<BodySkin> bodySkin;
    std::string skinName;
    bool availableByDefault = false;
    bool kosichka = false;  // the pigtail shows with this outfit
    int price = 0;          // soft currency
    int tj_id = 0;          // the outfit's number in the channel's analytics
    int buyType = 0;        // 0: sold for money
};

/// The list of outfits, in menu order; the first is selected until the player chooses another.
class OutfitsContainer : public Asset {
public:
    static void Describe(Type<OutfitsContainer>& type);

    std::vector<Ref<PlayerSkin>> skins;
    std::vector<Ref<PlayerSkin>> skinsForMarketing;
};

/// Which outfits exist, which the player owns and has selected, what they cost, and which to offer
/// for money after a boss.
class OutfitsManager : public SingletonMono<OutfitsManager> {
public:
    static void Describe(Type<OutfitsManager>& type);

    static constexpr std::string_view PREF_OUTFIT_PREFIX = "G_Outfit_";
    static constexpr std::string_view PREF_OUTFIT_SELECTED = "G_SelectedOutfit";

    const std::vector<Ref<PlayerSkin>>& GetSkins() const;
    bool IsSkinAvailable(const PlayerSkin& skin) const;
    void SetSkinAvailable(const PlayerSkin& skin, bool available);
    /// The saved selection; the first outfit when nothing (or an outfit that no longer exists) is saved.
    PlayerSkin* GetSelectedSkin();
    void SelectSkin(PlayerSkin& skin);
    /// The first outfit sold for money that the player does not own and can afford; none when none.
    PlayerSkin* GetSkinBuyProposal();
    /// Applies the remote prices, once.
    void CheckSkinCost();

    Event<PlayerSkin&> OnSkinChanged;
    bool priceInitted = false;
    Ref<OutfitsContainer> container;
};

}  // namespace tf
