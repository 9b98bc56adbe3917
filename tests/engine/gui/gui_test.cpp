/*
 * Lays out canvases, draws them and sends them touches, then compares the inked pixels and the
 * journal of the probe on the root object. Show builds the scene around the given children and
 * runs one frame, so that the layout is done before a test looks at it. Touches are given in
 * pixels, while sizes and positions in the scene text are in canvas units of half a pixel. Reading
 * the journal also empties it, so each check covers what came since the one before.
 */
#include "engine/gui/gui.h"

#include "engine/gui/button.h"
#include "engine/gui/graphic.h"
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
#include "support/picture.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

/// A screen of half a pixel to the canvas unit, with the canvas's origin at the pixel (400, 310).
class Canvases : public ProbeStage {
protected:
    Canvases() { options_.size = {800, 620}; }

    // The text goes straight after a YAML key, so it must begin with a line break or, for an
    // inline list, a space.
    void Show(const std::string& children) {
        Start("- name: Gui\n  components: [Canvas, Probe]\n  children:" + children);
        Step();
    }
    static Rect Ink() { return InkBounds(Graphics::Screenshot()); }
    std::string Heard() { return Journal({"ring", "count"}); }

    // Presses in one frame, then moves by equal parts, one a frame. The finger stays down, so the
    // caller decides how the touch ends; frames must be above zero.
    void Drag(Vector2 from, Vector2 to, int frames) {
        driver_->Down(0, from);
        Step();
        for (int frame = 1; frame <= frames; ++frame) {
            driver_->Move(0, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
            Step();
        }
    }
};

TEST_F(Canvases, RectanglesKeepTheirDistanceFromTheirAnchorsAtAnyScreenShape) {
    Show(R"(
    - name: Dock
      children:
        - name: Corner
          at: [-20, 40]
          components: [GuiRect: {anchor: [1, 0], pivot: [1, 0], size: [200, 100]}, Image]
)");
    // The right edge lies 20 units, or 10 pixels, inside the 800, and 100 pixels of width put the
    // left edge at 690.
    EXPECT_EQ(Ink(), (Rect{690, 20, 100, 50}));
    SceneObject& corner = At("Gui/Dock/Corner");
    corner.SetLocalPosition(corner.LocalPosition() + Vector3(-100, 0, 0));
    const Ref<SceneObject> copy = Instantiate(corner, {.parent = corner.Parent()});
    DestroyNow(corner);

    // The copy was moved to 120 units from the right edge, so on the wider screen it spans 1240 to
    // 1340.
    driver_->Host().Resize({1400, 620});
    Step();
    EXPECT_EQ(copy->GetComponent<GuiRect>()->AnchoredPosition(), Vector3(-120, 40, 0));
    EXPECT_EQ(Ink(), (Rect{1240, 20, 100, 50}));
}

TEST_F(Canvases, AnImageTakesItsNativeSizeAndIsFilledInPart) {
    Show(" [{name: Bar, components: [GuiRect: {anchor: [0, 0], anchorMax: [1, 1]}, Image: {sprite: test/red}]}]");
    EXPECT_EQ(Ink(), (Rect{0, 0, 800, 620}));
    Image& bar = The<Image>("Gui/Bar");
    bar.SetNativeSize();
    bar.fillAmount = 0.4f;
    // The native size is 50 pixels square around the centre, and 0.4 of that width, filled from
    // the left, is 20.
    EXPECT_EQ(Ink(), (Rect{375, 285, 20, 50}));
}

// The picture is on the child, so its touches have to reach the button above it. Veil comes later
// in the list and so lies on top once it is active.
constexpr const char* kButtons = R"(
    - name: Button
      components:
        - Button: {onClick: [{to: .., call: Ring}]}
        - EventTrigger: {onDown: [{to: .., call: Count, with: 1}], onUp: [{to: .., call: Count, with: 2}]}
      children: [{name: Face, components: [Image: {sprite: test/disc}]}]
    - {name: Veil, active: false, components: [Image: {color: clear}]}
)";

TEST_F(Canvases, AButtonIsClickedOnlyByAFingerThatIsLiftedOverIt) {
    Show(kButtons);
    Tap({410, 320});
    EXPECT_EQ(Heard(), "Gui.count 1, Gui.count 2, Gui.ring");

    Drag({410, 320}, {500, 320}, 3);
    driver_->Up(0);
    driver_->Down(1, {400, 310});
    driver_->Cancel(1);
    // Two frames are needed, because the press and the cancel of finger 1 cannot share one. Both
    // touches give a down and an up, but no click.
    Step(2);
    EXPECT_EQ(Heard(), "Gui.count 1, Gui.count 2, Gui.count 1, Gui.count 2");

    The<Button>("Gui/Button").interactable = false;
    Tap({410, 320});
    EXPECT_EQ(Heard(), "Gui.count 1, Gui.count 2");

    // Scaled to nothing, the button is missed even at its centre. The clear veil then stops the
    // next tap, since invisible images take touches too until told otherwise.
    At("Gui/Button").SetLocalScale(Vector3(0));
    Tap({400, 310});
    At("Gui/Button").SetLocalScale(Vector3(1));
    At("Gui/Veil").SetActive(true);
    Tap({410, 320});
    EXPECT_EQ(Heard(), "");
    The<Image>("Gui/Veil").takesTouches = false;
    Tap({410, 320});
    EXPECT_NE(Heard(), "");
}

TEST_F(Canvases, TheWorldLearnsThatAFingerWasOnAButtonThatHasJustDestroyedItself) {
    Show(kButtons);
    Probe& probe = The<Probe>("Gui");
    // The button is gone before the frame ends, yet the finger must still count as over the
    // canvas, or the world would react to the same press.
    The<Button>("Gui/Button").pressed.Add({&probe, [] { DestroyNow(At("Gui/Button")); }});
    driver_->Down(0, {10, 10});
    driver_->Down(1, {400, 310});
    Step();
    EXPECT_FALSE(Gui::IsFingerOver(0));
    EXPECT_TRUE(Gui::IsFingerOver(1) && Gui::IsPointerOver());
    driver_->Up(1);
    Step();
    EXPECT_FALSE(Gui::IsPointerOver());
}

TEST_F(Canvases, AListIsStackedClippedAndScrolledWithoutClickingItsRows) {
    Write("templates/Row.yaml", "components: [GuiRect: {size: [400, 300], anchor: [0.5, 1]}, Image, Button]");
    Show(R"(
    - name: Window
      components: [GuiRect: {size: [400, 400]}, ScrollView: {content: List}]
      children:
        - name: List
          components: [GuiRect: {anchor: [0.5, 1], pivot: [0.5, 1], size: [400, 0]}, VerticalLayout: {spacing: 20, fitHeight: true}]
          children:
            - {use: Row, set: {Image.color: "#ff0000", Button.onClick: [{to: /Gui, call: Ring}]}}
            - {use: Row, active: false}
            - {use: Row, set: {Image.color: "#00ff00"}}
            - {use: Row, set: {Image.color: "#0000ff", Button.onClick: [{to: /Gui, call: Count, with: 3}]}}
)");
    const auto topAndBottom = [] {
        const Bitmap shot = Graphics::Screenshot();
        return std::pair(PixelAt(shot, {400, 405}), PixelAt(shot, {400, 215}));
    };
    // Three active rows of 300 and two gaps of 20 make 940; the inactive row takes no room.
    EXPECT_EQ(The<GuiRect>("Gui/Window/List").Area().height, 940);
    EXPECT_EQ(Ink(), (Rect{300, 210, 200, 200}));
    EXPECT_EQ(topAndBottom(), std::pair(kRed, kGreen));
    // The blue row reaches down to this pixel, but outside the window, which ends at 210, so it is
    // not clicked. The short drag after it still counts as a click on the red row.
    Tap({400, 30});
    Drag({400, 350}, {402, 355}, 2);
    driver_->Up(0);
    Step();
    EXPECT_EQ(Heard(), "Gui.ring");

    // The fling carries it on to the end, and no further.
    Drag({400, 300}, {400, 400}, 4);
    driver_->Up(0);
    Step(100);
    EXPECT_EQ(Heard(), "");
    // The end of the scroll is the content's height less the window's: 940 - 400.
    EXPECT_EQ(The<GuiRect>("Gui/Window/List").AnchoredPosition().y, 540);
    EXPECT_EQ(topAndBottom(), std::pair(kGreen, kBlue));
}

}  // namespace
}  // namespace topsy
