#include "engine/gui/immediate_gui.h"

#include <imgui.h>

#include "engine/gui/button.h"
#include "engine/gui/gui.h"
#include "engine/render/graphics.h"
#include "support/picture.h"
#include "support/stage.h"

namespace topsy {
namespace {

/// A panel with one button over a canvas button that fills the screen.
class ImmediateGuiTest : public Stage {
protected:
    ImmediateGuiTest() { options_.size = {800, 600}; }

    void SetUp() override {
        Start(R"(
- name: Gui
  components: [Canvas]
  children:
    - {name: Under, components: [{GuiRect: {anchor: [0, 0], anchorMax: [1, 1]}}, Image, Button]}
)");
        The<Button>("Gui/Under").clicked.Add({owner_.get(), [this] { ++underClicks_; }});
    }

    void ShowPanel() {
        ImmediateGui::Add({panel_.get(), [this] {
                               ImGui::SetNextWindowPos({100, 100});
                               ImGui::Begin("Options", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
                               if (ImGui::Button("Show FPS", {300, 90})) ++panelClicks_;
                               const ImVec2 min = ImGui::GetItemRectMin();
                               const ImVec2 max = ImGui::GetItemRectMax();
                               // From the top left to the bottom left.
                               button_ = {(min.x + max.x) / 2, 600 - (min.y + max.y) / 2};
                               ImGui::End();
                           }});
        Step();
    }

    void TapAt(Vector2 pixel) {
        driver_->Down(0, pixel);
        Step();
        driver_->Up(0);
        Step(2);
    }

    std::shared_ptr<Referent> owner_ = std::make_shared<Referent>();
    std::shared_ptr<Referent> panel_ = std::make_shared<Referent>();
    Vector2 button_{0};
    int panelClicks_ = 0;
    int underClicks_ = 0;
};

TEST_F(ImmediateGuiTest, ATapOnThePanelIsThePanelsAlone) {
    ShowPanel();
    TapAt(button_);
    EXPECT_EQ(panelClicks_, 1);
    EXPECT_EQ(underClicks_, 0);
    TapAt({700, 50});
    EXPECT_EQ(panelClicks_, 1);
    EXPECT_EQ(underClicks_, 1);
}

TEST_F(ImmediateGuiTest, WithoutPanelsNothingIsHeldOrDrawn) {
    Step();
    EXPECT_FALSE(ImmediateGui::HoldsPointer({150, 450}));
    TapAt({150, 450});
    EXPECT_EQ(underClicks_, 1);
    ShowPanel();
    panel_.reset();  // the panel's owner is gone
    Step();
    TapAt(button_);
    EXPECT_EQ(underClicks_, 2);
}

TEST_F(ImmediateGuiTest, ThePanelIsDrawnOverTheCanvas) {
    ShowPanel();
    Step();  // a window that sizes itself shows from its second frame
    const Bitmap shot = Graphics::Screenshot();
    // The window's light body near its top left corner, and the canvas's white elsewhere; rows run from the top.
    const Pixel panel = shot.At(105, 140);
    const Pixel outside = shot.At(700, 550);
    EXPECT_NE(panel, outside);
}

}  // namespace
}  // namespace topsy
