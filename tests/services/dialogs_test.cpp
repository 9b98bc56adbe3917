/*
 * Checks the dialogs that ask before something is done, and how the back key finds the one it
 * should close. Each open dialog has an entry with the back manager, and the key goes to the
 * newest entry whose owner is still alive; with no entries left it opens the exit dialog. While a
 * dialog is open the dock button cannot be used, which the tests read from its interactable flag.
 * The popups work differently: they return a task that ends when their background is tapped.
 */
#include "engine/gui/gui.h"
#include "engine/scene/world.h"
#include "foundation/errors.h"
#include "services/back/back_manager.h"
#include "services/gui/gui_elements.h"
#include "services/overlays/overlays.h"
#include "shell_stage.h"

namespace topsy {
namespace {

/// Buttons of 200 by 200 canvas units at two known places: cancel at the pixel (300, 310), confirm at (500, 310).
constexpr std::string_view kTwoButtons = R"(
    - name: No
      at: [-200, 0]
      components: [{GuiRect: {size: [200, 200]}}, Image, Button]
    - name: Yes
      at: [200, 0]
      components: [{GuiRect: {size: [200, 200]}}, Image, Button]
)";

class DialogsTest : public ShellStage {
protected:
    // The two templates that take in kTwoButtons go through fmt::format, where a doubled brace
    // stands for a single one. The others are plain text and keep single braces. Both dialogs get
    // the same buttons, so the same pixels answer them.
    void SetUp() override {
        WriteService("GuiElementsManager", "GuiElementsManager");
        WriteService("BackManager", "BackManager");
        WriteService("ResetDialog", "ResetDialog");
        Write("templates/BackPanel.yaml", fmt::format(R"(
components: [{{BackWindow: {{m_Panel: Panel, m_CloseButton: Panel/No, m_ConfirmButton: Panel/Yes}}}}]
children:
  - name: Panel
    active: false
    children:{})",
                                                      kTwoButtons));
        Write("templates/CleanDialogDefault.yaml", fmt::format(R"(
components: [{{CleanDialog: {{m_ParentPanel: Panel, m_ConfirmPanel: Panel/Yes}}}}]
children:
  - name: Panel
    active: false
    children:{}
  - name: Bind
    components:
      - EventTrigger: {{onClick: [{{to: .., call: OnAccept}}]}}
)",
                                                               kTwoButtons));
        Write("templates/PopupManager.yaml", R"(
components: [{PopupManager: {_noInternetError: NoInternet, _noAdAvailableError: NoAd, _background: Background}}]
children:
  - {name: NoInternet}
  - {name: NoAd}
  - {name: Background, components: [{GuiRect: {anchor: [0, 0], anchorMax: [1, 1]}}, Image, Button]}
)");
        StartShell(R"(
- name: Canvas
  components: [Canvas]
  children:
    - name: Home
      at: [300, 300]
      components: [{GuiRect: {size: [10, 10]}}, Image, Button, {GuiButtonBaseDock: {m_Key: Dock, m_Button: .}}]
)");
        Step();
    }

    static bool DockShown() { return The<Button>("Canvas/Home").interactable; }
    static bool ExitOpen() { return BackWindow::Instance->IsOpen(); }
    // The number of entries waiting for the back key.
    static std::size_t Entries() { return BackManager::Instance->m_Entities.size(); }
};

// The key both opens and closes the dialog. After that the buttons are tried: No at (300, 310)
// closes it and the app runs on, Yes at (500, 310) quits.
TEST_F(DialogsTest, TheBackKeyOpensAndClosesTheExitDialog) {
    PressBack();
    EXPECT_TRUE(ExitOpen());
    EXPECT_FALSE(DockShown());
    // Showing a dialog that is already open must not register it a second time, or one press would
    // no longer clear the list.
    BackWindow::Instance->ShowDialog(true);
    EXPECT_EQ(Entries(), 1u);
    PressBack();
    EXPECT_FALSE(ExitOpen());
    EXPECT_TRUE(DockShown());
    EXPECT_EQ(Entries(), 0u);

    PressBack();
    Tap({300, 310});
    EXPECT_FALSE(ExitOpen());
    EXPECT_FALSE(driver_->HasQuit());
    PressBack();
    Tap({500, 310});
    EXPECT_TRUE(driver_->HasQuit());
}

TEST_F(DialogsTest, TheNewestEntryWinsAndAnOrphanedOneIsDropped) {
    std::vector<std::string> heard;
    auto owner = std::make_unique<Referent>();
    const auto older = std::make_shared<BackEntity>(Callback<>(&At("Canvas"), [&] { heard.push_back("older"); }));
    const auto orphan = std::make_shared<BackEntity>(Callback<>(owner.get(), [&] { heard.push_back("orphan"); }));
    BackManager::Instance->Register(older);
    BackManager::Instance->Register(orphan);
    // The owner goes while its entry is still the newest. The press drops that entry without
    // calling it and reaches the older one.
    owner.reset();
    PressBack();
    EXPECT_THAT(heard, testing::ElementsAre("older"));
    // Being called does not remove an entry; the older one stays until it is unregistered.
    EXPECT_EQ(Entries(), 1u);
    EXPECT_EQ(BackManager::Instance->Unregister(older), nullptr);
    // Unregistering an entry that has already gone changes nothing.
    BackManager::Instance->Unregister(older);
    EXPECT_EQ(Entries(), 0u);
}

// Two calls give two dialogs with an entry each. The press answers no for one of them, and
// accepting the other answers yes. The dock comes back only after both are closed.
TEST_F(DialogsTest, TheResetDialogAsksAndTheBackKeyMeansNo) {
    std::vector<std::string> heard;
    const Callback<> yes(&At("Canvas"), [&] { heard.push_back("yes"); });
    const Callback<> no(&At("Canvas"), [&] { heard.push_back("no"); });
    ResetDialog::Instance->ShowDialog(yes, no);
    ResetDialog::Instance->ShowDialog(yes, no);
    EXPECT_EQ(Entries(), 2u);
    EXPECT_FALSE(DockShown());
    PressBack();
    EXPECT_THAT(heard, testing::ElementsAre("no"));
    EXPECT_EQ(Entries(), 1u);
    // Calls the handler that the dialog's Bind child is wired to, without a tap.
    World::FindAll<CleanDialog>().front()->OnAccept();
    EXPECT_THAT(heard, testing::ElementsAre("no", "yes"));
    EXPECT_EQ(Entries(), 0u);
    EXPECT_TRUE(DockShown());
    PressBack();  // nothing registered: the exit dialog, which has no template here
}

TEST_F(DialogsTest, AResetDialogThatHasClosedMakesWayForTheNext) {
    for (int time = 0; time < 3; ++time) {
        ResetDialog::Instance->ShowDialog({}, {});
        PressBack();
        Step();
    }
    // Inactive objects are counted too, so closed dialogs that were merely hidden would show up
    // here as three.
    EXPECT_EQ(World::FindAll<CleanDialog>(Include::InactiveToo).size(), 1u);
}

TEST_F(DialogsTest, APopupWaitsForATapOnItsBackground) {
    PopupManager& popups = *PopupManager::Instance;
    Task<> shown = popups.ShowPopup(PopupManager::PopupType::NoAdAvailable);
    EXPECT_TRUE(At("Gui/PopupManager/NoAd").IsActiveSelf());
    Step(5);
    EXPECT_FALSE(shown.IsDone());
    // The background is stretched over the whole screen, so its middle is as good as any other
    // place.
    Tap({400, 310});
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(At("Gui/PopupManager/NoAd").IsActiveSelf());
    EXPECT_FALSE(At("Gui/PopupManager/Background").IsActiveSelf());
    // 5 is no popup type. Asking the task for its result brings the exception out.
    EXPECT_THROW(popups.ShowPopup(static_cast<PopupManager::PopupType>(5)).Result(), ArgumentOutOfRange);
}

}  // namespace
}  // namespace topsy
