/*
 * Plays at the market's checkout with a finger, through the cash machine, the register's drawer
 * and scanner, the shopping bags and the belt. The tests find things by their path in the
 * building, tap or drag them at pixels worked out from where they are at that moment, wait in game
 * time, and then read parents, counters and texts from the scene. What holds a thing is judged by
 * its parent, so a note in the drawer or a toy in the bag has changed parent. Each test ends by
 * asking for the faults of the run, and can save a picture when an environment variable names a
 * file.
 */
#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "engine/text/text_mesh.h"
#include "game/core/characters/mounts.h"
#include "game/objects/shop.h"
#include "play.h"

namespace topsy {
namespace {

/// At the market's checkout.
class TillPlay : public Play {
protected:
    void SetUp() override { EnterFloor(0, false); }

    // Takes a path below the till, so nested parts such as "Register/Drawer" work as well.
    static Ref<SceneObject> Part(std::string_view name) {
        return Find(std::string("App/Building/Floor0/Till/") + std::string(name));
    }
};

// Eight uses with time to finish each give a note. The ninth leaves the count at 8 and the machine
// blocked.
TEST_F(TillPlay, TheCashMachineHandsOutNotesUntilStopAndANoteGoesInTheDrawer) {
    const Ref<SceneObject> machine = Part("CashMachine");
    for (int use = 0; use < 8; ++use) {
        TapPixel(Reach(machine));
        Wait(2.8f);
    }
    TapPixel(Reach(machine));
    Wait(1.7f);
    EXPECT_EQ(machine->GetComponent<ATM>()->moneyMade, 8);
    EXPECT_TRUE(machine->GetComponent<ATM>()->blocked) << "STOP";
    // The ninth use made no note, so the newest is still the one from the eighth.
    const Ref<SceneObject> note = machine->GetComponent<ATM>()->m_CreatedMoney.back();
    TapPixel(Reach(Part("Register")));
    Wait(0.5f);
    DragOnto(note, Part("Register/Drawer"));
    Wait(0.5f);
    EXPECT_EQ(note->Parent(), Part("Register/Drawer"));
    if (const char* shot = std::getenv("TILL_SHOT"))
        (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// The first note is laid aside to the left, and the two after it are dropped on it. Both become
// children of that first note, not of one another.
TEST_F(TillPlay, NotesDroppedOnANoteFanOut) {
    const Ref<SceneObject> machine = Part("CashMachine");
    std::vector<Ref<SceneObject>> notes;
    for (int use = 0; use < 3; ++use) {
        TapPixel(Reach(machine));
        Wait(2.8f);
        notes.push_back(machine->GetComponent<ATM>()->m_CreatedMoney.back());
        if (use == 0) {
            Drag(notes[0], PixelOf(WorldOf(notes[0]) + Vector3(-1.2f, -0.2f, 0)));
        } else {
            // The first note is still the target for the third, although the second already lies
            // on it.
            DragOnto(notes[static_cast<std::size_t>(use)], notes[0]);
        }
    }
    EXPECT_EQ(notes[1]->Parent(), notes[0]);
    EXPECT_EQ(notes[2]->Parent(), notes[0]);
    EXPECT_EQ(notes[2]->GetComponent<MoneyMountOnly>()->m_Count, 2);
    if (const char* shot = std::getenv("TILL_SHOT"))
        (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// The finger is driven by hand here because the price must be read while the toy is still held
// over the scanner, which a finished drag would not allow.
TEST_F(TillPlay, APricedToyScannedBeepsAndShowsItsPriceAndABagTakesThings) {
    const Ref<SceneObject> toy = Part("ToyCar");
    const Ref<SceneObject> bag = Part("BagSun");
    // The toy is carried from the gift shop over the scanner, held there, and let go in the bag.
    const Vector2 from = Reach(toy);
    driver_->Down(0, from);
    driver_->Step(2);
    for (int frame = 1; frame <= 40; ++frame) {
        // The target is worked out anew in every frame, since the view may scroll under a held
        // thing. At frame 40 the fraction is 1, so the finger ends exactly on the latest target,
        // whatever the path was before.
        const Vector2 to = PixelOf(WorldOf(Part("Register")) + Vector3(0, 0.4f, 0));
        driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / 40));
        driver_->Step();
    }
    driver_->Step(20);
    EXPECT_EQ(Part("Register/Text")->GetComponent<TextMesh>()->text, "3.5");
    EXPECT_THAT(Heard(), testing::Contains("game/CashBeep"));
    if (const char* shot = std::getenv("TILL_SHOT"))
        (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    driver_->Up(0);
    Wait(1.5f);
    DragOnto(toy, bag, 0.4f);
    EXPECT_EQ(toy->Parent(), bag->Find("HoldParent")) << "in the bag";
    // Only the bag is dragged. The toy must keep its parent, which is what makes it travel along.
    Drag(bag, PixelOf(WorldOf(bag) + Vector3(-1.5f, -0.6f, 0)));
    EXPECT_EQ(toy->Parent(), bag->Find("HoldParent")) << "carried with it";
    if (const char* shot = std::getenv("BAG_SHOT")) (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// The bag is hung in her hand first. After that the hand is still where things are dropped, yet
// they end up under the bag's HoldParent and not under the hand.
TEST_F(TillPlay, MiaHoldsABagByItsHandleAndWhatSheIsHandedGoesIn) {
    const Ref<SceneObject> mia = Find("App/Building/Floor0/Mia");
    const Ref<SceneObject> bag = Part("BagSun");
    const Ref<SceneObject> hand = mia->Find("Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1");
    DragOnto(bag, hand);
    ASSERT_TRUE(bag->GetComponent<ArmsUpMount>()->m_IsMounted) << "in her hand";
    EXPECT_NEAR(bag->Find("ShopBagHolder")->LocalAngles().z, 90, 0.5f) << "held up by its handle";

    const Ref<SceneObject> machine = Part("CashMachine");
    std::vector<Ref<SceneObject>> notes;
    for (int use = 0; use < 2; ++use) {
        TapPixel(Reach(machine));
        Wait(2.8f);
        notes.push_back(machine->GetComponent<ATM>()->m_CreatedMoney.back());
        // Each note is handed over before the next is made, so the second is dropped when the bag
        // already holds one.
        DragOnto(notes.back(), hand);
        EXPECT_EQ(notes.back()->Parent(), bag->Find("HoldParent")) << "a note handed to her goes in the bag";
    }
    Drag(mia, PixelOf(WorldOf(mia) + Vector3(-1.5f, 0, 0)));
    EXPECT_EQ(notes[0]->Parent(), bag->Find("HoldParent")) << "and rides along with her";
    EXPECT_TRUE(bag->GetComponent<ArmsUpMount>()->m_IsMounted);
    if (const char* shot = std::getenv("BAG_SHOT")) (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Leaving aside the time the taps take, the ninth tap is followed by 2.8 + 60 seconds before the
// machine is tried again, and by 1.7 + 62 more before the last try. The pause must therefore
// outlast about 63 seconds and be over by about 126.
TEST_F(TillPlay, AfterThePauseTheMachineGivesNotesAgain) {
    const Ref<SceneObject> machine = Part("CashMachine");
    // A reference into the scene, so later reads see the machine's current count.
    const ATM& atm = *machine->GetComponent<ATM>();
    for (int use = 0; use < 9; ++use) {
        TapPixel(Reach(machine));
        Wait(2.8f);
    }
    // Nine uses but eight notes: the ninth is the one that meets the stop.
    EXPECT_EQ(atm.moneyMade, 8);
    Wait(60);
    TapPixel(Reach(machine));
    Wait(1.7f);
    EXPECT_EQ(Part("CashMachine/Text")->GetComponent<TextMesh>()->text, "STOP") << "still pausing";
    if (const char* shot = std::getenv("STOP_SHOT"))
        (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    Wait(62);
    TapPixel(Reach(machine));
    Wait(2.8f);
    // The count goes on from 8 and does not start again at 1.
    EXPECT_EQ(atm.moneyMade, 9) << "the first use after the pause";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Covers both directions: a toy dropped on the hand goes into the bag, and dragging the toy out
// again leaves the bag mounted in the hand.
TEST_F(TillPlay, AToyHandedToMiaWithABagGoesInAndComesOutAgain) {
    const Ref<SceneObject> mia = Find("App/Building/Floor0/Mia");
    const Ref<SceneObject> bag = Part("BagSun");
    const Ref<SceneObject> hand = mia->Find("Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1");
    DragOnto(bag, hand);
    ASSERT_TRUE(bag->GetComponent<ArmsUpMount>()->m_IsMounted);
    // Set down in front of the cash machine: nearer the car her head would hide it, and her hand would hang over the
    // other bag in the cubby, which would then take what she is handed.
    Drag(mia, PixelOf(WorldOf(mia) + Vector3(3.4f, 0, 0)));
    const Ref<SceneObject> car = Part("ToyCar");
    DragOnto(car, hand);
    EXPECT_EQ(car->Parent(), bag->Find("HoldParent")) << "in the bag";
    // A smaller z is nearer to the viewer, so the toy is drawn over the bag.
    EXPECT_LT(WorldOf(car).z, WorldOf(bag).z) << "and seen in front of it";
    if (const char* shot = std::getenv("BAG_SHOT")) (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    // Taken out again and set down in front of the counter, well clear of the buttons in the screen's corner.
    Drag(car, PixelOf(WorldOf(mia) + Vector3(-3.7f, 1.2f, 0)));
    // Once out, the toy belongs to the floor itself, neither to the bag nor to her hand.
    EXPECT_EQ(car->Parent(), Find("App/Building/Floor0")) << "taken out of the bag";
    EXPECT_TRUE(bag->GetComponent<ArmsUpMount>()->m_IsMounted) << "which she keeps";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(TillPlay, WhatIsSetOnTheBeltRidesUpToItsStopAndMiaInFrontStays) {
    const Ref<SceneObject> car = Part("ToyCar");
    const Ref<SceneObject> mia = Find("App/Building/Floor0/Mia");
    const Ref<SceneObject> belt = Find("App/Building/Floor0/Market/Checkout/Belt");
    ASSERT_TRUE(belt);
    // Noted before anything moves, to compare with at the end.
    const float standing = WorldOf(mia).x;
    // The sounds so far are taken and dropped, so that the slide looked for below belongs to the
    // belt.
    Heard();
    // Let go with its feet a little over the belt's far end: the finger keeps its grip, and the pick-up hop lifts it
    // 0.4. The belt is brought into the middle of the view first, for a thing held at the screen's edge scrolls it.
    BringIntoView(belt);
    // The offset from the car's position to the point where the finger takes hold. Adding it to a
    // wanted place for the car gives the place for the finger.
    const Vector3 grip = Camera::Main()->ScreenToWorld(Reach(car)) - WorldOf(car);
    const Vector3 set = WorldOf(belt) + Vector3(-0.45f, 0.25f, 0);
    // The finger aims 0.4 too low to make up for the hop: 0.25 - 0.4 puts it 0.15 below the belt's
    // own height, plus the grip.
    Drag(car, PixelOf(set + grip - Vector3(0, 0.4f, 0)), 30);
    Wait(2);
    const float stopped = WorldOf(car).x;
    EXPECT_GT(stopped, set.x + 0.5f) << "carried towards the till";
    EXPECT_NEAR(WorldOf(car).y, 2.15f, 0.02f) << "on the counter's top";
    Wait(1);
    // An exact comparison a second later: the car has come to rest and is not just moving slowly.
    EXPECT_FLOAT_EQ(WorldOf(car).x, stopped) << "at its stop";
    // The two margins together keep more than 0.75 between the car's position and the register's.
    EXPECT_LT(stopped + 0.25f, WorldOf(Part("Register")).x - 0.5f) << "short of the till";
    EXPECT_THAT(Heard(), testing::Contains("game/CashSlide"));
    EXPECT_FLOAT_EQ(WorldOf(mia).x, standing) << "she stands in front of the belt, not on it";
    if (const char* shot = std::getenv("BELT_SHOT"))
        (void)WriteFileAtomically(shot, Graphics::Screenshot().EncodePng());
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
