/*
 * Passes once the test program links and runs, since its one test checks nothing else.
 */
#include <gtest/gtest.h>

TEST(Build, LinksAgainstTheGame) {
    SUCCEED();
}
