/*
 * Registers the currency display's two enums and seven classes under fixed text names.
 */
#include "economy/economy_types.h"

#include "economy/currency/ui_currency_adder.h"
#include "economy/currency/ui_currency_node.h"
#include "economy/currency/ui_currency_node2.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void RegisterCurrencyTypes() {
    // The strings are separate from the C++ names: renaming an enumerator need not touch them,
    // while changing a string breaks data that spells the old one.
    RegisterEnum<UICurrencyNode2::AppearTiming>({{"Always", UICurrencyNode2::AppearTiming::Always},
                                                 {"WhenNonZero", UICurrencyNode2::AppearTiming::WhenNonZero},
                                                 {"Autohide", UICurrencyNode2::AppearTiming::Autohide}});
    RegisterEnum<UICurrencyNode2::Visual>(
        {{"Singular", UICurrencyNode2::Visual::Singular}, {"Counter", UICurrencyNode2::Visual::Counter}});
    // Types::Find looks a class up by such a string, as ApplyStartOrder does.
    Types::Register<UICurrencyNode2>("UICurrencyNode2");
    Types::Register<UICurrencyAdder2>("UICurrencyAdder2");
    Types::Register<UICurrencyAdder2D>("UICurrencyAdder2D");
    Types::Register<UICurrencyNode>("UICurrencyNode");
    Types::Register<UICurrencyAdder>("UICurrencyAdder");
    Types::Register<RewardCurrencyBtn>("RewardCurrencyBtn");
    Types::Register<RewardedPoint>("RewardedPoint");
}

}  // namespace tf
