/*
 * Wraps a toy and unpacks it again, and fills and empties a gift bag, all by touch at the gift
 * shop's counter. The tests follow a toy by its parent: it becomes a child of the box or bag that
 * holds it and leaves it when taken out. Sounds heard and the absence of faults are checked last.
 */
#include <cstdlib>

#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "game/objects/gift_wrapping.h"
#include "play.h"

namespace topsy {
namespace {

/// In the gift shop, at the wrapping counter.
class GiftShopPlay : public Play {
protected:
    void SetUp() override { EnterFloor(0, true); }

    /// A finger on the wall pulls the view along, toward the shop's far end.
    void LookRight() {
        driver_->Down(0, {1000, 640});
        driver_->Step(2);
        // Fifteen frames of 30 pixels take the finger from 1000 to 550.
        for (int frame = 1; frame <= 15; ++frame) {
            driver_->Move(0, {1000 - 30.0f * static_cast<float>(frame), 640});
            driver_->Step();
        }
        driver_->Up(0);
        Wait(1.5f);
    }

    static Ref<SceneObject> Part(std::string_view name) {
        return Find(std::string("App/Building/Floor0/GiftShop/") + std::string(name));
    }
    static void Shot(const char* name) {
        // Pictures are written only when SHOTS names a folder, and a failed write does not fail
        // the test.
        if (const char* folder = std::getenv("SHOTS")) {
            (void)WriteFileAtomically(std::string(folder) + "/" + name, Graphics::Screenshot().EncodePng());
        }
    }
};

TEST_F(GiftShopPlay, AToyIsWrappedAndComesBackAtItsSize) {
    const Ref<SceneObject> toy = Part("PricedToys/Ball3");
    // Noted before the machine touches the toy, to compare with its size after unpacking.
    const Vector3 size = toy->LocalScale();
    // Omar stands by the belt; he is walked over to the shelves first.
    if (const Ref<SceneObject> omar = World::Find("App/Building/Floor0/Omar")) {
        Drag(omar, PixelOf(WorldOf(omar) + Vector3(-3.2f, 0, 0)));
    }
    DragOnto(toy, Part("Wrapper/MovePosition"));
    // The first wait stops in the middle of the wrapping for the picture; the second lets it
    // finish.
    Wait(0.8f);
    Shot("wrapping.png");
    Wait(1.5f);
    ASSERT_FALSE(toy->IsActive()) << "inside a box";
    // The box is reached through the toy, which is now its child.
    const Ref<SceneObject> box = toy->Parent();
    ASSERT_TRUE(box && box->GetComponent<GiftBox>());
    Shot("wrapped.png");
    TapPixel(Reach(box));
    Wait(1.5f);
    EXPECT_FALSE(box) << "popped";
    EXPECT_TRUE(toy->IsActive());
    EXPECT_NEAR(toy->LocalScale().x, size.x, 1e-3f);
    EXPECT_NEAR(toy->LocalScale().y, size.y, 1e-3f);
    // Other sounds may be heard as well; these two must be among them.
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"game/GiftMashine1", "game/GiftBoxPopUp"}));
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(GiftShopPlay, ToysArePackedIntoABagAndTakenOut) {
    const Ref<SceneObject> bag = Part("GiftBagPink");
    // Found before the view moves; the Refs hold the things themselves, not their places on the
    // screen.
    const Ref<SceneObject> duck = Part("PricedToys/Star6"), car = Part("PricedToys/Drum5");
    LookRight();
    DragOnto(duck, bag, 0.4f);
    DragOnto(car, bag, 0.4f);
    EXPECT_EQ(duck->Parent(), bag) << duck->Path();
    EXPECT_EQ(car->Parent(), bag);
    EXPECT_EQ(bag->GetComponent<GiftBag>()->m_Counter, 2);
    Shot("bag.png");
    // The two toys are let go 0.7 apart, both clear to the left of the bag's origin.
    Drag(duck, PixelOf(WorldOf(bag) + Vector3(-1.5f, -0.8f, 0)));
    Drag(car, PixelOf(WorldOf(bag) + Vector3(-2.2f, -0.8f, 0)));
    EXPECT_NE(duck->Parent(), bag);
    EXPECT_EQ(bag->GetComponent<GiftBag>()->m_Counter, 0);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"game/ClothesPick", "game/DropClothes"}));
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
