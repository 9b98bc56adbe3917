/*
 * Drives a small shop scene, partly by direct calls on the components and partly by simulated
 * fingers, and checks what is shown, heard and moved. The fixture loads the scene anew for each
 * test, so no count or note carries over from one to the next. Time passes through Step at 0.02 s
 * a step, so a number of steps is a wait: 150 is 3 s. Notes are reached through the machine's
 * m_CreatedMoney list, which lets go of a note once it is stacked or used as the base of a stack.
 */
#include "game/objects/shop.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game/core/characters/mounts.h"
#include "play_stage.h"

namespace topsy {
namespace {

// A cash machine with a short pause, a register whose drawer slides down, a priced toy and two loose notes.
constexpr std::string_view kShop = R"(
- name: ATM
  at: [3, 3]
  components:
    - BoxCollider: {size: [1, 1]}
    - ATM: {drawDelay: 5, m_CanOrder: false}
  children:
    - {name: Text, components: [TextMesh]}
    - name: Money
      tag: Money
      at: [0, -0.8]
      components:
        - SpriteRenderer: {sprite: test/square, size: [0.5, 0.3]}
        - BoxCollider: {size: [0.5, 0.3], zone: true}
        - ObjectBottom
        - MoneyMountOnly: {m_AvailableTags: [Money], m_Position: [0.05, 0.02, -0.01], m_Rotation: [0, 0, 6], m_Sprites: [test/red, test/disc]}
        - ArmsUpMount
- name: Cash
  at: [8, 2]
  components:
    - BoxCollider: {size: [1.2, 0.8], zone: true}
    - Cash: {m_CashDrawer: Drawer, m_CanOrder: false}
  children:
    - {name: Text, components: [TextMesh]}
    - name: Light
      active: false
      components: [TweenScale: {from: [0.5, 0.5, 1], duration: 0.2, enabled: false}]
    - name: Drawer
      at: [0, -0.5]
      components:
        - BoxCollider: {size: [1, 0.3], zone: true}
        - TweenLocalPosition: {from: [0, -0.5], to: [0, -0.9], duration: 0.2, enabled: false}
        - CashDrawer: {m_CanOrder: false}
      children: [{name: Reference, at: [0, 0, -0.1]}]
- name: Toy
  at: [12, 0.5]
  components:
    - BoxCollider: {size: [0.5, 0.5], offset: [0, 0.25]}
    - ObjectBottom
    - GravityObject
    - PriceObject: {m_Price: 2.5}
)";

class Shop : public PlayStage {
protected:
    Shop() {
        StartPlay(kShop);
        Step();
        // Drops the sounds of loading, because Sounds() hands over what was heard since its last
        // call and the tests look for their own.
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }
    ATM& Machine() { return *Thing("ATM").GetComponent<ATM>(); }
    std::string Display() { return Thing("ATM/Text").GetComponent<TextMesh>()->text; }

    /// One use of the machine, to its end.
    void Use() {
        Machine().ActionClick(Vector3(0));
        // 3 s outlasts a use. A shorter wait would let the next click fall into a running use,
        // where it is ignored.
        Step(150);
    }
};

// Each of the nine uses is read at three moments: 5 steps in for the star, 97 steps in for the
// outcome, and 157 steps in, when the display is blank again. Eight uses give a note, so the ninth
// outcome is STOP and moneyMade stays at 8.
TEST_F(Shop, TheMachineGivesEightNotesThenPausesAndGivesAgainAfterThePause) {
    std::vector<std::string> shown;
    for (int use = 1; use <= 9; ++use) {
        Machine().ActionClick(Vector3(0));
        Step(5);
        EXPECT_EQ(Display(), "*");
        Step(35 + 55 + 2);
        shown.push_back(Display());
        Step(60);
        EXPECT_EQ(Display(), "");
        EXPECT_FALSE(Machine().isPlaying);
    }
    EXPECT_EQ(shown.back(), "STOP");
    EXPECT_EQ(Machine().moneyMade, 8);
    Use();
    EXPECT_EQ(Machine().moneyMade, 8) << "still within the pause";
    // With 4 s more the pause is over and a new round of eight begins: 9 after this use, 16 after
    // seven more, then STOP again.
    Step(200);
    Use();
    EXPECT_EQ(Machine().moneyMade, 9) << "the first use after the pause";
    for (int use = 0; use < 7; ++use) Use();
    EXPECT_EQ(Machine().moneyMade, 16);
    Machine().ActionClick(Vector3(0));
    Step(100);
    EXPECT_EQ(Display(), "STOP") << "the seventeenth use";
}

TEST_F(Shop, TapsDuringAUseAreIgnoredAndOnlySixLooseNotesStay) {
    Machine().ActionClick(Vector3(0));
    Step(10);
    Machine().ActionClick(Vector3(0));
    Step(150);
    EXPECT_EQ(Machine().moneyMade, 1);
    // A Ref can still be asked after its object is gone, when it turns false. This note and the
    // six that follow make seven, one over the limit, so the oldest is taken back.
    const Ref<SceneObject> first = Machine().m_CreatedMoney.front();
    for (int use = 0; use < 6; ++use) Use();
    Step();
    EXPECT_EQ(Machine().m_CreatedMoney.size(), ATM::kMaxLooseNotes);
    EXPECT_FALSE(first) << "the oldest went";
}

TEST_F(Shop, AUseInterruptedByTheFloorGoingAwayFinishesWhenItIsBack) {
    Machine().ActionClick(Vector3(0));
    Step(10);
    At("App/Building/Floor0").SetActive(false);
    // Long enough for a whole use, but the inactive floor holds it halfway: no note is counted
    // until the floor is active again.
    Step(200);
    EXPECT_EQ(Machine().moneyMade, 0);
    At("App/Building/Floor0").SetActive(true);
    Step(150);
    EXPECT_EQ(Machine().moneyMade, 1);
    EXPECT_FALSE(Machine().isPlaying);
}

TEST_F(Shop, NotesDroppedOnALooseNoteFanOutInFivePlaces) {
    for (int use = 0; use < 7; ++use) Use();
    // A copy, because the machine's own list empties while the notes are stacked below.
    std::vector<Ref<SceneObject>> notes = Machine().m_CreatedMoney;
    ASSERT_EQ(notes.size(), 6u);
    const Ref<SceneObject> base = notes[0];
    base->SetPosition({5, 1, -10});
    std::vector<int> places;
    for (std::size_t i = 1; i < notes.size(); ++i) {
        // As a finger lets the note go over the base note.
        MoneyMountOnly& note = *notes[i]->GetComponent<MoneyMountOnly>();
        notes[i]->SetPosition(base->Position() + Vector3(0.2f, 0.1f, 0));
        // No finger drives this drop, so the pressed state and the target are set by hand before
        // ActionUp, which works from them.
        note.m_Pressed = true;
        ASSERT_TRUE(note.CanAddToTarget(*base));
        note.m_Targets = {base};
        note.ActionUp(Vector3(0));
        Step(2);
        places.push_back(note.m_Count);
        EXPECT_EQ(notes[i]->Parent(), base);
        EXPECT_FALSE(notes[i]->GetComponent<ArmsUpMount>()) << "it can no longer be taken alone";
    }
    EXPECT_THAT(places, testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(Machine().m_CreatedMoney.empty()) << "neither the stacked notes nor their base count";
    // Seven notes were made before, so the first of these uses gives the eighth and the next ones
    // meet the pause. 14 uses still leave enough notes to pass the limit of six.
    for (int use = 0; use < 14; ++use) Use();
    EXPECT_EQ(Machine().m_CreatedMoney.size(), ATM::kMaxLooseNotes) << "new notes went on being taken back";
    EXPECT_TRUE(base) << "a fan is never taken back by the machine";
    // A place is its number times the configured step, wherever the note was let go: the second
    // turns 2 * 6 = 12 degrees, the third sits at 3 * (0.05, 0.02, -0.01).
    EXPECT_THAT(notes[2]->LocalAngles(), IsNear(Vector3(0, 0, 12)));
    EXPECT_THAT(notes[3]->LocalPosition(), IsNear(Vector3(0.15f, 0.06f, -0.03f)));
    const std::vector<std::string> heard = Sounds();
    EXPECT_EQ(std::ranges::count(heard, "game/WearClothes"), 5);
}

TEST_F(Shop, TheScannerShowsThePriceAndBeepsOnlyForAThingCarriedOverIt) {
    Step(30);
    const Vector3 toy = Thing("Toy").Position();
    Press(0, toy + Vector3(0, 0.25f, 0));
    MoveTo(0, Thing("Cash").Position(), 10);
    EXPECT_EQ(Thing("Cash/Text").GetComponent<TextMesh>()->text, "2.5");
    EXPECT_TRUE(Thing("Cash/Light").IsActive());
    EXPECT_THAT(Sounds(), testing::Contains("game/CashBeep"));
    // 0.4 s, twice the 0.2 s of the light's tween.
    Step(20);
    EXPECT_FALSE(Thing("Cash/Light").IsActive()) << "the flash hides itself";
    Lift(0);
    Step(50);
}

TEST_F(Shop, ANoteGoesIntoTheOpenDrawerOnlyAndComesOutAtFullSize) {
    Use();
    const Ref<SceneObject> note = Machine().m_CreatedMoney.front();
    Step(60);
    Drag(note->Position() + Vector3(0, 0.15f, 0), Thing("Cash/Drawer").Position());
    Step(60);
    EXPECT_NE(note->Parent(), Thing("Cash/Drawer")) << "the drawer is shut";

    Thing("Cash").GetComponent<Cash>()->ActionClick(Vector3(0));
    // The drawer needs 0.2 s, or 10 steps, to slide from -0.5 to -0.9.
    Step(20);
    EXPECT_TRUE(Thing("Cash/Drawer").GetComponent<CashDrawer>()->m_IsOpened);
    EXPECT_THAT(Thing("Cash/Drawer").LocalPosition(), IsNear(Vector3(0, -0.9f, 0)));
    EXPECT_THAT(Sounds(), testing::Contains("game/CashOpen"));
    // The drawer's position is read again, since it now lies 0.4 lower than at the first try.
    Drag(note->Position() + Vector3(0, 0.15f, 0), Thing("Cash/Drawer").Position());
    Step(30);
    EXPECT_EQ(note->Parent(), Thing("Cash/Drawer"));
    EXPECT_THAT(Sounds(), testing::Contains("game/AddMoneyToCash"));

    // Shrunk by hand, so that the full size below can come from nothing but taking the note out.
    note->SetLocalScale(Vector3(0.6f));
    Drag(note->Position(), Vector3(4, 1, 0));
    Step(60);
    EXPECT_EQ(note->Parent(), At("App/Building/Floor0"));
    EXPECT_THAT(note->LocalScale(), IsNear(Vector3(1)));
}

}  // namespace
}  // namespace topsy
