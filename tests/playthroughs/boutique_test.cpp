/*
 * Plays through the boutique on floor 2 with simulated fingers: garments slide, tear off, hang
 * back, take a printed logo and are worn, and necklaces move between stand, floor and character.
 * Both fixtures enter the same floor, find scene objects by path, move them with finger strokes
 * and then check parents, heights and the character's clothes ids. Finger targets are pixels
 * worked out from world positions under the current camera, so the view has to be panned before a
 * target is computed, not after. Screenshots are written only when an environment variable asks
 * for them.
 */
#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "game/core/characters/character.h"
#include "game/core/characters/clothes_manager.h"
#include "game/objects/clothes_rack.h"
#include "game/objects/logo_machine.h"
#include "play.h"

namespace topsy {
namespace {

/// In the boutique, by its racks and its logo machine.
class BoutiquePlay : public Play {
protected:
    void SetUp() override { EnterFloor(2, false); }

    /// A finger on the wall pulls the view along, by `pixels` to the right.
    void LookLeft() { Pan(600, {300, 520}); }
    void LookRight() { Pan(-600, {1100, 520}); }

    // The name is a path below the boutique's root. A garment's path runs through its hanger, so
    // it finds the garment only while that hanger still holds it; tests keep the reference for
    // later use.
    static Ref<SceneObject> Part(std::string_view name) {
        return Find(std::string("App/Building/Floor2/Boutique/") + std::string(name));
    }
    // Does nothing unless SHOTS names a folder. The result of the write is dropped, so a picture
    // that can't be saved does not fail a test.
    static void Shot(const char* name) {
        if (const char* folder = std::getenv("SHOTS")) {
            (void)WriteFileAtomically(std::string(folder) + "/" + name, Graphics::Screenshot().EncodePng());
        }
    }
    /// A finger takes the thing and moves it by `by` world units, slowly, then lets go.
    void Pull(const Ref<SceneObject>& thing, Vector3 by, int frames = 25) {
        const Vector2 from = Reach(thing);
        // The shift is added in world units at the point the finger holds and then turned back
        // into a pixel, so a pull covers the same world distance whatever the screen size.
        const Vector2 to = PixelOf(Camera::Main()->ScreenToWorld(from) + by);
        driver_->Down(0, from);
        driver_->Step(2);
        // Counting from 1 to `frames` makes the last move land exactly on `to`. With the default
        // 25 frames, a pull of 0.8 units advances 0.032 units per frame.
        for (int frame = 1; frame <= frames; ++frame) {
            driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
            driver_->Step();
        }
        // The finger rests at the target for five steps before it lifts, so the thing is let go
        // from a standstill.
        driver_->Step(5);
        driver_->Up(0);
        Wait(1.5f);
    }
};

// Uses one garment for three outcomes in a row: a sideways pull moves hanger and garment together,
// a downward pull parts them, and a drag back to the same hanger joins them again. The order
// matters, as each part starts from the state that the one before it left.
TEST_F(BoutiquePlay, HangersSlideAGarmentTearsOffPacksOnTheFloorAndHangsBack) {
    LookLeft();
    Shot("racks.png");
    const Ref<SceneObject> hanger = Part("RackTops/Hanger12");
    const Ref<SceneObject> garment = Part("RackTops/Hanger12/tee-leaf");
    const float before = WorldOf(hanger).x;
    Pull(garment, {0.8f, 0, 0});
    // Half of the 0.8 pull is enough to pass, which leaves room for the hanger to lag behind the
    // finger.
    EXPECT_GT(WorldOf(hanger).x, before + 0.4f) << "slid along the rail";
    EXPECT_EQ(garment->Parent(), hanger) << "still hanging";
    // Floor 2 starts at height 13, two storeys of 6.5, and the rail is 3.56 above that, so the
    // hanger must stay at 16.56 while it slides.
    EXPECT_NEAR(WorldOf(hanger).y, 13 + 3.56f, 1e-3f) << "on its rail";

    Pull(garment, {0, -1.6f, 0});
    EXPECT_NE(garment->Parent(), hanger) << "torn off";
    // The parent alone is not enough: the holder must also have cleared its own reference, or the
    // hanger would still count as taken when the garment comes back.
    EXPECT_FALSE(hanger->GetComponent<ClothesSnapperHolder>()->m_SnapObject);
    EXPECT_TRUE(garment->Find("ClothesPacked")->IsActive()) << "folded on the floor";
    Shot("torn.png");

    DragOnto(garment, hanger, -0.9f);
    EXPECT_EQ(garment->Parent(), hanger) << "hung back on the free hanger";
    EXPECT_FALSE(garment->Find("ClothesPacked")->IsActive());
    EXPECT_THAT(Heard(), testing::Contains("game/WearClothes"));
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Follows one logo index from the machine to the character: the arrows choose it, printing turns
// on the child with that index on the top, and wearing the top hands the same index to the
// character.
TEST_F(BoutiquePlay, ATopHangsInTheLogoMachineAndTheArrowsTurnTheLogos) {
    LookLeft();
    const Ref<SceneObject> top = Part("RackTops/Hanger13/tee-sun");
    Pull(top, {0, -1.6f, 0});
    // The torn-off top is first laid down nearer the machine, because rack and machine are reached
    // from different views and a drag can't pan on its way.
    Drag(top, PixelOf(Vector3(11.3f, 13.5f, 0)));
    LookRight();
    const Ref<SceneObject> holder = Part("LogoMachine/SnapperHolder");
    DragOnto(top, holder, -0.6f);
    EXPECT_EQ(top->Parent(), holder);
    const ClothesMashineLogos& logos = *Part("LogoMachine/Logos")->GetComponent<ClothesMashineLogos>();
    TapPixel(Reach(Part("LogoMachine/ArrowRight")));
    Wait(0.5f);
    TapPixel(Reach(Part("LogoMachine/ArrowRight")));
    Wait(0.5f);
    // Two presses to the right go from 0 to 1 to 2, and the press to the left below goes back to
    // 1. Going both ways shows that the left arrow really steps back.
    EXPECT_EQ(logos.GetIndex(), 2);
    TapPixel(Reach(Part("LogoMachine/ArrowLeft")));
    Wait(0.5f);
    EXPECT_EQ(logos.GetIndex(), 1);
    TapPixel(Reach(Part("LogoMachine/Start")));
    // The first wait ends while the print is still under way, for the picture. Together with the
    // second one the machine gets 3.4 seconds before the result is checked.
    Wait(1.9f);
    Shot("printing.png");
    Wait(1.5f);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"game/PhotoBackgroundChange", "game/ClothesMashine1"}));
    Shot("printed.png");
    // Child 1 matches the index 1 that the arrows left, so the order of the logo children has to
    // agree with the machine's index.
    EXPECT_TRUE(top->Find("LogoPositions")->Child(1)->IsActiveSelf()) << "the flower is printed";

    // Worn, the top shows the same logo.
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe");
    DragOnto(top, zoe, 1.3f);
    const Character& kid = *zoe->GetComponent<Character>();
    EXPECT_EQ(kid.m_UpperPart, top);
    EXPECT_EQ(kid.m_LastLogosID, 1);
    EXPECT_TRUE(kid.m_Logos->Child(1)->IsActiveSelf());
    Shot("logo-worn.png");
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Dresses the same character four times without undressing her, so each step also checks what the
// new garment does to the ones already worn: a bottom leaves the top on, while the costume and the
// gown replace it.
TEST_F(BoutiquePlay, ZoeIsDressedFromTheRacksInATopABottomAnOutfitAndTheCostume) {
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe");
    const Character& kid = *zoe->GetComponent<Character>();
    const ClothesManager& clothes = *ClothesManager::Get();
    // Turns a record's name into the index that the character stores in its clothes ids. The
    // looked-up record is dereferenced at once, so the name must exist.
    const auto id = [&](std::string_view name) { return clothes.IndexOf(*clothes.GetParameters(name)); };
    // Each garment is pulled off its hanger and carried on to Zoe's chest.
    const auto dress = [&](std::string_view path) {
        const Ref<SceneObject> garment = Part(path);
        // Subtracting the gripped point from the chest, 1.3 above Zoe's origin, gives the shift
        // that brings the finger itself to the chest, wherever on the garment it took hold.
        Pull(garment, WorldOf(zoe) + Vector3(0, 1.3f, 0) - Camera::Main()->ScreenToWorld(Reach(garment)), 30);
        // Torn off at the end of its rail, it trails the finger and may fall short: then it is carried again.
        if (garment->Parent() != zoe) DragOnto(garment, zoe, 1.3f);
        return garment;
    };
    LookLeft();

    const Ref<SceneObject> top = dress("RackTops/Hanger12/tee-leaf");
    EXPECT_EQ(kid.m_ClothesUpperID, id("tee-leaf"));
    EXPECT_EQ(kid.m_UpperPart, top);
    Shot("worn-top.png");

    dress("RackBottoms/Hanger4/pants-jeans");
    EXPECT_EQ(kid.m_ClothesLowerID, id("pants-jeans"));
    EXPECT_EQ(kid.m_ClothesUpperID, id("tee-leaf")) << "the top stays on";
    Shot("worn-bottom.png");

    const Ref<SceneObject> hero = Part("RackBottoms/Hanger11/hero");
    dress("RackBottoms/Hanger11/hero");
    EXPECT_EQ(kid.m_ClothesUpperID, id("hero"));
    // A costume is one object on the rack but fills both slots: its own record goes to the upper
    // id and a second record to the lower id.
    EXPECT_EQ(kid.m_ClothesLowerID, id("hero-bottom")) << "both halves of the costume";
    // The child that held the costume's parts must no longer be found under the costume once it is
    // worn.
    EXPECT_FALSE(hero->Find("CostumeParts"));
    EXPECT_TRUE(top->IsActive()) << "the top it replaced lies on the floor";
    Shot("worn-costume.png");

    // With the costume gone from the front of its rack, the gown behind it can be taken.
    dress("RackBottoms/Hanger10/gown");
    EXPECT_EQ(kid.m_ClothesUpperID, id("gown"));
    EXPECT_TRUE(kid.m_HasFullBody);
    Shot("worn-outfit.png");
    EXPECT_THAT(Heard(), testing::Contains("game/WearClothes"));
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Covers the whole wardrobe by calling ApplyClothes directly instead of dragging, so a failure
// here points to a garment's record or fit and not to the finger's path. Garments are put on one
// over another, without taking the last one off.
TEST_F(BoutiquePlay, EveryGarmentOnTheRacksHasItsRecordAndDresses) {
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe");
    Character& kid = *zoe->GetComponent<Character>();
    const ClothesManager& clothes = *ClothesManager::Get();
    // Zoe is moved beforehand to a spot where the pictures show her.
    Drag(zoe, PixelOf(Vector3(11, 13.9f, 0)));
    int count = 0;
    for (const char* rack : {"RackTops", "RackBottoms"}) {
        for (const Ref<SceneObject>& hanger : Part(rack)->Children()) {
            const Ref<ClothesSnapperHolder> holder = hanger->GetComponent<ClothesSnapperHolder>();
            // The racks may have children that are not hangers; those without a holder are passed
            // over and not counted.
            if (!holder) continue;
            // The holder's garment is used without a check, so every hanger has to be full when
            // the test starts.
            ClothesSnapper& garment = *holder->m_SnapObject->Object().GetComponent<ClothesSnapper>();
            const std::string name = garment.Object().name;
            ASSERT_TRUE(garment.m_Parameters) << name << " has no record";
            garment.ApplyClothes(&kid);
            Wait(0.6f);
            const int id = clothes.IndexOf(*garment.m_Parameters);
            // A garment may fill the upper or the lower slot, and the test does not know which, so
            // a match in either one is enough.
            EXPECT_TRUE(kid.m_ClothesUpperID == id || kid.m_ClothesLowerID == id) << name;
            Shot(("garment-" + name + ".png").c_str());
            ++count;
        }
    }
    // Without this count the test would also pass if the loop found no hangers at all. It has to
    // be changed when garments are added to the racks or taken away.
    EXPECT_EQ(count, 26) << "the whole wardrobe";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

/// At the jewel case, whose stands each hold a necklace.
class JewelCasePlay : public Play {
protected:
    void SetUp() override { EnterFloor(2, false); }
    static std::string Boutique(std::string_view path) { return "App/Building/Floor2/Boutique/" + std::string(path); }
};

// Tries the necklace on its own stand and then on a neighbour's. The first drop proves that a
// stand does take a necklace, so the refusal after it means something.
TEST_F(JewelCasePlay, ANecklaceGoesBackOnItsOwnStandOnly) {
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
    // The tolerance of 0.01 asks for the exact resting place from the start, not just for a spot
    // near the stand.
    EXPECT_NEAR(WorldOf(pearls).y, onStand.y, 0.01f);
    EXPECT_THAT(Heard(), testing::Contains("game/WearClothes"));

    // The other stand holds its own necklace, and does not take this one.
    DragOnto(pearls, other, 0.4f);
    EXPECT_FALSE(pearls->IsWithin(*other));
    // Refused by the other stand, the necklace must not jump back to its own one either; it
    // belongs to neither.
    EXPECT_FALSE(pearls->IsWithin(*own));
    if (const char* picture = std::getenv("TOPSY_BOUTIQUE_SHOT")) {
        (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
    }
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(JewelCasePlay, ANecklaceIsWornAndGoesBackOnItsStand) {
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

    // The grip is measured again because the necklace now hangs on Zoe, away from where it was
    // first taken.
    const Vector2 from = Reach(pearls);
    driver_->Down(0, from);
    driver_->Step(3);
    const Vector2 to = PixelOf(WorldOf(stand) + Vector3(0, 0.4f, 0)) + NextMiss();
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
