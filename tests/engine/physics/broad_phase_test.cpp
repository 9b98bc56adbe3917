#include <gtest/gtest.h>

#include "engine/physics/broad_phase.h"

namespace topsy {
namespace {

TEST(IdSet, HoldsWhatWasAddedThroughGrowingAndClearing) {
    IdSet set;
    // Far more than it first has room for, with ids that share their low bits.
    for (Id id = 1; id <= 3000; ++id) set.Add(id * 4096);
    set.Add(4096);
    for (Id id = 1; id <= 3000; ++id) {
        ASSERT_TRUE(set.Has(id * 4096)) << id;
        ASSERT_FALSE(set.Has(id * 4096 + 1)) << id;
    }
    set.Clear();
    EXPECT_FALSE(set.Has(4096));
    set.Add(7);
    EXPECT_TRUE(set.Has(7));
    EXPECT_FALSE(set.Has(4096));
}

}  // namespace
}  // namespace topsy
