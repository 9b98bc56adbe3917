#include <cstdlib>

#include "engine/render/camera.h"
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

TEST_F(BoutiquePlay, ANecklaceIsWornAndGoesBackOnItsStand) {
    const Ref<SceneObject> pearls = Find(Boutique("PearlStand/Pearls"));
    const Ref<SceneObject> stand = Find(Boutique("PearlStand"));
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe");
    const Vector3 onStand = WorldOf(pearls);

    {
        // The finger keeps its grip, and the pick-up hop lifts the necklace 0.4 above it.
        const Vector2 from = Reach(pearls);
        const Vector3 grip = Camera::Main()->ScreenToWorld(from) - pearls->Position();
        Drag(pearls, PixelOf(Find("App/Building/Floor2/Zoe/BodyTrigger")->Position() + grip - Vector3(0, 0.4f, 0)));
    }
    ASSERT_TRUE(pearls->IsWithin(*zoe)) << "she wears it";

    const Vector2 from = Reach(pearls);
    driver_->Down(0, from);
    driver_->Step(3);
    const Vector2 to = PixelOf(WorldOf(stand) + Vector3(0, 0.4f, 0));
    for (int frame = 1; frame <= 20; ++frame) {
        driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / 20));
        driver_->Step();
    }
    driver_->Step(5);
    driver_->Up(0);
    Wait(1.5f);
    EXPECT_TRUE(pearls->IsWithin(*stand)) << "back on its stand";
    EXPECT_NEAR(WorldOf(pearls).y, onStand.y, 0.01f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
