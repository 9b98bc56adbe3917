/*
 * Plays the game with the winter event laid over its settings and counts the gift objects in the
 * world, inactive ones too. It opens one of three with a tap, then rides up and counts again.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/storage/temporary_folder.h"
#include "game/core/events/xmas_gifts.h"
#include "play.h"

namespace topsy {
namespace {

class WinterPlay : public Play {
protected:
    WinterPlay() : Play({1280, 720}, 1, WinterConfig(overlay_)) {}

    static std::vector<Ref<SceneObject>> Gifts() {
        std::vector<Ref<SceneObject>> gifts;
        for (const Ref<XmasGiftOpen>& gift : World::FindAll<XmasGiftOpen>(Include::InactiveToo))
            gifts.push_back(gift->Object());
        return gifts;
    }

    // Static because a base class is built before the fixture's own members: a plain member would
    // not exist yet when the constructor hands it to WinterConfig.
    inline static TemporaryFolder overlay_;
};

TEST_F(WinterPlay, GiftsFallOnTheFirstFloorAndOnTheNextAndOpenAtATap) {
    EnterFloor(1, true);
    Wait(2);
    const std::vector<Ref<SceneObject>> first = Gifts();
    ASSERT_EQ(first.size(), 3u);
    for (const Ref<SceneObject>& gift : first) EXPECT_TRUE(gift->IsWithin(*Find("App/Building/Floor1")));

    Heard();
    TapPixel(Reach(first[0]));
    Wait(1);
    EXPECT_FALSE(first[0]) << "it popped";
    EXPECT_THAT(Heard(), testing::Contains("game/GiftBoxPopUp"));
    int toys = 0;
    World::Visit(Include::Active, [&](SceneObject& object) { toys += object.tag == "Toy"; });
    EXPECT_EQ(toys, 1) << "its toy is left behind";

    Tap("App/GUI/UD/Dock/Up/Up");
    Wait(4);
    // Three fell and one popped, which leaves 2, and the next floor adds 2.
    EXPECT_EQ(Gifts().size(), 2u + 2u) << "two more on floor 2";
}

}  // namespace
}  // namespace topsy
