#include "drive/monkey.h"
#include "engine/host/options.h"

#include "play.h"

namespace topsy {
namespace {

/// A toddler plays for a while on each seed, and then every rule of play must hold.
class MonkeyPlay : public Play, public testing::WithParamInterface<int> {
protected:
    MonkeyPlay() : Play({1280, 720}, GetParam()) {}
};

TEST_P(MonkeyPlay, BreaksNoRuleFromTheTitleScreen) {
    EXPECT_THAT(RunMonkey(*driver_, 3000), testing::IsEmpty());
}

TEST_P(MonkeyPlay, BreaksNoRuleInTheBuilding) {
    EnterFloor(GetParam() % 4, GetParam() % 2 == 0);
    EXPECT_THAT(RunMonkey(*driver_, 3000), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlay, testing::Range(1, 11));

/// The same, with every ad network on, so that ads come and go between the rides.
class AdsMonkeyPlay : public Play, public testing::WithParamInterface<int> {
protected:
    AdsMonkeyPlay() : Play({1280, 720}, 200 + GetParam(), BundledResources().back() / "examples" / "ads") {}
};

TEST_P(AdsMonkeyPlay, BreaksNoRuleWithAdsOn) {
    EnterFloor(GetParam(), GetParam() % 2 == 0);
    EXPECT_THAT(RunMonkey(*driver_, 3000), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdsMonkeyPlay, testing::Range(0, 4));

}  // namespace
}  // namespace topsy
