/*
 * Registers the component classes of this folder under string names; a new component here needs
 * its own line, and a name must keep matching whatever refers to it.
 */
#include "economy/economy_types.h"
#include "economy/offers/proposal_manager.h"
#include "economy/offers/ui_proposal_card.h"
#include "economy/offers/ui_proposal_screen.h"
#include "economy/offers/ui_shop_widget.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void RegisterOffersTypes() {
    Types::Register<ProposalManager>("ProposalManager");
    Types::Register<MoneyValueCalculator>("MoneyValueCalculator");
    Types::Register<UIProposalCardShop>("UIProposalCardShop");
    Types::Register<UIShopWidget>("UIShopWidget");
    Types::Register<UIProposalScreen>("UIProposalScreen");
}

}  // namespace tf
