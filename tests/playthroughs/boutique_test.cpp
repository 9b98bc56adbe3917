#include <cstdlib>

#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "play.h"

namespace topsy {
namespace {

class BoutiquePlay : public Play {
protected:
    void SetUp() override { EnterFloor(2, false); }
    static std::string Boutique(std::string_view path) { return "App/Building/Floor2/Boutique/" + std::string(path); }
};

TEST_F(BoutiquePlay, ANecklaceGoesBackOnItsOwnStandOnly) {
    const Ref<SceneObject> pearls = Find(Boutique("PearlStand/Pearls"));
    const Ref<SceneObject> own = Find(Boutique("PearlStand")), other = Find(Boutique("HeartStand"));
    ASSERT_TRUE(pearls);
    const Vector3 onStand = WorldOf(pearls);

    // Off its stand and onto the floor.
    Drag(pearls, PixelOf(WorldOf(own) + Vector3(-1.0f, -1.9f, 0)));
    EXPECT_FALSE(pearls->IsWithin(*own));
    EXPECT_LT(WorldOf(pearls).y, onStand.y - 0.5f) << "it fell to the floor";

    Heard();
    DragOnto(pearls, own, 0.4f);
    EXPECT_TRUE(pearls->IsWithin(*own));
    EXPECT_NEAR(WorldOf(pearls).y, onStand.y, 0.01f);
    EXPECT_THAT(Heard(), testing::Contains("game/WearClothes"));

    // The other stand holds its own necklace, and does not take this one.
    DragOnto(pearls, other, 0.4f);
    EXPECT_FALSE(pearls->IsWithin(*other));
    EXPECT_FALSE(pearls->IsWithin(*own));
    if (const char* picture = std::getenv("TOPSY_BOUTIQUE_SHOT")) {
        (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
    }
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
