#include <nlohmann/json.hpp>

#include "drive/monkey.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/storage/temporary_folder.h"
#include "play.h"

namespace topsy {
namespace {

/// A toddler in the market, the gift shop and the boutique, with the winter gifts falling about.
class ShopsMonkey : public Play, public testing::WithParamInterface<int> {
protected:
    ShopsMonkey() : Play({1280, 720}, 100 + GetParam(), WinterConfig(overlay_)) {}

    inline static TemporaryFolder overlay_;
};

TEST_P(ShopsMonkey, BreaksNoRuleAmongTheShops) {
    static constexpr struct {
        int floor;
        bool right;
    } kRooms[] = {{0, false}, {0, true}, {2, false}};
    const auto room = kRooms[static_cast<std::size_t>(GetParam()) % std::size(kRooms)];
    EnterFloor(room.floor, room.right);
    EXPECT_THAT(RunMonkey(*driver_, 3000), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShopsMonkey, testing::Range(0, 12));

}  // namespace
}  // namespace topsy
