/*
 * Checks how GuiElementsManager combines requests to hide buttons, and how the docks on a canvas
 * answer them. A request names a key, an owner and whether to hide; a dock takes clicks only while
 * no owner hides its own key or its group key. The plain docks switch at once, while the tween
 * dock also moves between a hidden and a visible place.
 */
#include "services/gui/gui_elements.h"

#include "shell_stage.h"

namespace topsy {
namespace {

class GuiElementsTest : public ShellStage {
protected:
    void SetUp() override {
        WriteService("GuiElementsManager", "GuiElementsManager");
        // Back reaches "Dock" through its group key and Home through its own key, so one request
        // can address both.
        StartShell(R"(
- name: Canvas
  components: [Canvas]
  children:
    - name: Back
      components:
        - GuiRect: {size: [100, 100]}
        - Image
        - Button
        - GuiButtonBaseDock: {m_Key: Back, m_GroupKey: Dock, m_Button: .}
    - name: Home
      active: false
      components:
        - GuiRect: {size: [100, 100]}
        - Image
        - Button
        - GuiButtonBaseDock: {m_Key: Dock, m_Button: .}
    - name: Slider
      at: [0, -300]
      components:
        - GuiRect: {size: [100, 100]}
        - Image
        - Button
        - GuiButtonBasedTweenDock: {m_Key: Slide, m_Button: ., m_Transform: ., m_Hidden: [0, -300], m_Visible: [0, 0], m_Time: 10}
)");
        Step();
    }

    static bool Clickable(std::string_view path) { return The<Button>(path).interactable; }
    static GuiElementsManager& Manager() { return *GuiElementsManager::Instance; }
};

TEST_F(GuiElementsTest, OwnersHideAKeyTogetherAndAGroupKeyHidesToo) {
    EXPECT_TRUE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Dock", "KidLock", true);
    Manager().SetElementStatus("Dock", "GrownUpsDialog", true);
    EXPECT_FALSE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Dock", "KidLock", false);
    // Two owners hid the key and one has let go, so it stays hidden until the other does too.
    EXPECT_FALSE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Dock", "GrownUpsDialog", false);
    EXPECT_TRUE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Back", "State", true);
    EXPECT_FALSE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Back", "State", true);
    // Hiding twice for the same owner counts once, so a single release is enough.
    Manager().SetElementStatus("Back", "State", false);
    EXPECT_TRUE(Clickable("Canvas/Back"));
    Manager().SetElementStatus("Never", "State", false);
    EXPECT_TRUE(Manager().GetVisualState("Never"));
    // Releasing a key that nobody hid leaves no entry behind, and such a key reads as visible.
    EXPECT_FALSE(Manager().m_Permissions.contains("Never"));
}

TEST_F(GuiElementsTest, AnInactiveElementCatchesUpWhenEnabled) {
    Manager().SetElementStatus("Dock", "ExitDialog", true);
    EXPECT_TRUE(Clickable("Canvas/Home"));  // not refreshed while inactive
    At("Canvas/Home").SetActive(true);
    EXPECT_FALSE(Clickable("Canvas/Home"));
}

TEST_F(GuiElementsTest, ATweenDockSlidesInAndOnlyThenTakesClicks) {
    SceneObject& slider = At("Canvas/Slider");
    Step(300);
    EXPECT_NEAR(slider.LocalPosition().y, 0, 0.01f);
    Manager().SetElementStatus("Slide", "State", true);
    EXPECT_FALSE(Clickable("Canvas/Slider"));  // at once, before it moves
    Step(300);
    EXPECT_NEAR(slider.LocalPosition().y, -300, 0.01f);
    Manager().SetElementStatus("Slide", "State", false);
    Step(10);
    EXPECT_GT(slider.LocalPosition().y, -300);
    // Clicks are refused as soon as hiding starts but come back only on arrival, so a button in
    // motion can't be pressed.
    EXPECT_FALSE(Clickable("Canvas/Slider"));
    Step(300);
    EXPECT_TRUE(Clickable("Canvas/Slider"));
    EXPECT_NEAR(slider.LocalPosition().y, 0, 0.01f);
}

}  // namespace
}  // namespace topsy
