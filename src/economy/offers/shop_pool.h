#pragma once

#include <vector>

namespace tf {

class PlayerItem;

/// A set of items composed for one offer screen.
class ProposalPool {
public:
    virtual ~ProposalPool() = default;

    virtual void Build(int poolSize) = 0;
    void AddVariant(PlayerItem* item) { variants.push_back(item); }
    void RemoveVariant(PlayerItem* item);

    std::vector<PlayerItem*> variants;
};

/// The three cards of an offer, by position; an entry may be empty when nothing could be picked.
/// The items are the catalogue's own objects, which live for the run.
class ShopPool : public ProposalPool {
public:
    void Build(int size) override;
    PlayerItem* GetItem(int i) const { return items.at(static_cast<std::size_t>(i)); }
    void SetItem(int i, PlayerItem* item) { items.at(static_cast<std::size_t>(i)) = item; }
    std::vector<PlayerItem*> GetItems() const { return items; }

    int poolSize = 0;
    std::vector<PlayerItem*> items;
};

}  // namespace tf
