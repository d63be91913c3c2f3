/*
 * Checks that the game's own start-order table applies without an error, and that a row changes
 * its class or throws when the class is unknown.
 */
#include "app/start_order.h"
#include "app/game.h"
#include "engine/core/type.h"
#include "support/app_fixture.h"
#include "support/restore.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tf::app {
namespace {

using StartOrder = tf::testing::AppTest;

TEST_F(StartOrder, TheGameTableNamesOnlyRegisteredClasses) {
    EXPECT_NO_THROW(RegisterSubsystems());
}

TEST_F(StartOrder, RowsSetOrdersAndUnknownClassesAreRefused) {
    // Type information is shared by the whole process, so the old order is put back for later
    // tests.
    const tf::testing::Restore restoreOrder(const_cast<TypeInfo*>(Types::Find("Transform"))->startOrder);
    const StartOrderRow rows[] = {{"Transform", -5, "placement first"}};
    ApplyStartOrder(rows);
    EXPECT_EQ(Types::Find("Transform")->startOrder, -5);
    const StartOrderRow unknown[] = {{"NoSuchClass", 1, "typo"}};
    EXPECT_THROW(ApplyStartOrder(unknown), std::logic_error);
}

}  // namespace
}  // namespace tf::app
