#include <cstdlib>

#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "game/objects/shop.h"
#include "play.h"

namespace topsy {
namespace {

/// At the market's checkout.
class TillPlay : public Play {
protected:
    void SetUp() override { EnterFloor(0, false); }

    static Ref<SceneObject> Part(std::string_view name) {
        return Find(std::string("App/Building/Floor0/Till/") + std::string(name));
    }
};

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

}  // namespace
}  // namespace topsy
