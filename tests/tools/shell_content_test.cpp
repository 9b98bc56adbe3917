/*
 * Shows the shell's dialogs, loader, popups and splash one at a time and checks them by geometry
 * and by asking the GUI what a touch would reach. Templates are put on a canvas of their own, the
 * screen is resized through the driver, and a few frames pass before anything is measured. Canvas
 * units and screen pixels are different measures here, and the fixture's helpers convert between
 * them. The splash alone is built without a canvas.
 */
#include "app/app_setup.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui.h"
#include "engine/host/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

// Screens 300 pixels high at 4:3, 16:9 and 21:9.
constexpr int kWidths[] = {400, 533, 700};

/// The shell's own templates, each shown by itself over the café.
class ShellTemplates : public Stage {
protected:
    ShellTemplates() { driver_.emplace(TopsyTower()); }

    // Returns the template's root, not the canvas. To clear everything away a test destroys the
    // parent of the result.
    Ref<SceneObject> OnCanvas(const std::string& name) {
        const Ref<SceneObject> gui = SceneObject::Create("Shell");
        gui->AddComponent<Canvas>();
        return Instantiate(Resources::Load<Template>(name), {.parent = gui});
    }

    void Resize(int width) {
        driver_->Host().Resize({width, 300});
        // The frames let the layout follow the new screen size; measured earlier, the areas could
        // still be those of the old one.
        Step(2);
    }

    // Goes by way of the fraction of the canvas, so it holds at any shape: a point half way across
    // and up becomes (200, 150) on a 400 by 300 screen.
    static Vector2 Pixel(Vector2 point) {
        return Canvas::Area().FractionOf(point) * Application::ScreenSize().ToVector();
    }

    // The area is relative to the object, so its centre is moved by the object's position. The
    // size is taken as it is, without regard to scale.
    static Rect OnScreen(SceneObject& object) {
        const Rect area = object.GetComponent<GuiRect>()->Area();
        return Rect::Around(area.Center() + Vector2(object.Position()), area.Size());
    }
};

TEST_F(ShellTemplates, TheirShadesCoverTheWholeScreenAndTakeEveryTouch) {
    const std::pair<const char*, const char*> shades[] = {{"gui/ExitDialog", "Shade"},
                                                          {"gui/ResetDialog", "Shade"},
                                                          {"gui/Loader", "Shade"},
                                                          {"gui/Popups", "Background"}};
    for (const auto& [name, shade] : shades) {
        const Ref<SceneObject> shown = OnCanvas(name);
        for (const int width : kWidths) {
            Resize(width);
            // One pixel inside each corner of a screen 300 high, where a shade that is slightly
            // too small shows first.
            for (const Vector2 corner :
                 {Vector2(1, 1), Vector2(width - 2, 1), Vector2(1, 298), Vector2(width - 2, 298)}) {
                // This asks for the topmost object itself; TargetAt, used further down, asks for
                // the one that handles the touch.
                const Ref<SceneObject> touched = Gui::ObjectAt(corner);
                ASSERT_TRUE(touched) << name << " at " << width;
                EXPECT_EQ(touched->name, shade) << name << " at " << width;
            }
        }
        // The canvas goes together with its template, and a frame passes, so that this shade can't
        // take the touches meant for the next one.
        Destroy(shown->Parent());
        Step();
    }
}

TEST_F(ShellTemplates, TheirAnswersAreLargeButtonsWithinTheScreen) {
    const std::pair<const char*, std::vector<const char*>> answers[] = {{"gui/ExitDialog", {"Close", "Confirm"}},
                                                                        {"gui/ResetDialog", {"Cancel", "Confirm"}}};
    // In canvas units, and for the shorter side, so a long but flat button fails.
    constexpr float kSmallestButton = 136;
    for (const auto& [name, buttons] : answers) {
        const Ref<SceneObject> shown = OnCanvas(name);
        for (const int width : kWidths) {
            Resize(width);
            for (const char* path : buttons) {
                SceneObject& button = *shown->Find(path);
                const Rect area = OnScreen(button);
                EXPECT_TRUE(button.GetComponent<Button>()) << name << '/' << path;
                EXPECT_GE(std::min(area.width, area.height), kSmallestButton) << name << '/' << path;
                EXPECT_TRUE(Canvas::Area().Contains(area.Min()) && Canvas::Area().Contains(area.Max()))
                    << name << '/' << path << " at " << width;
                // Being in the right place is not enough: nothing may lie over the button's centre
                // and take the touch instead.
                EXPECT_EQ(Gui::TargetAt(Pixel(area.Center())), button) << name << '/' << path << " at " << width;
            }
        }
        Destroy(shown->Parent());
        Step();
    }
}

TEST_F(ShellTemplates, APopupHearsATouchOnItsCardAsOneBesideIt) {
    const Ref<SceneObject> popups = OnCanvas("gui/Popups");
    for (const char* card : {"NoInternet", "NoAdAvailable"}) {
        popups->Find(card)->SetActive(true);
        Step();
        // The cards lie over the middle of the canvas, yet the touch has to reach the background
        // behind them, so that it closes a popup wherever the finger lands.
        EXPECT_EQ(Gui::TargetAt(Pixel({0, 0})), popups->Find("Background")) << card;
        // Hidden again, so that the next card is tried alone.
        popups->Find(card)->SetActive(false);
    }
}

TEST_F(ShellTemplates, TheLoaderTurnsOnItsOwn) {
    SceneObject& spinner = *OnCanvas("gui/Loader")->Find("Spinner");
    Step(15);
    // No input or parameter is given, so the 90 degrees in 15 frames come from the template's own
    // animation.
    EXPECT_NEAR(spinner.LocalAngles().z, 90, 5);
}

TEST_F(ShellTemplates, TheSplashCoversItsViewAndKeepsItsLogoInTheNarrowestOne) {
    const Ref<SceneObject> splash = Instantiate(Resources::Load<Template>("gui/Splash"));
    // Inactive renderers are included, since the landscape picture is switched off at first and
    // would be missed otherwise.
    for (const Ref<Renderer> renderer : splash->GetComponentsInTree<Renderer>(Include::InactiveToo)) {
        EXPECT_TRUE(renderer.template As<SpriteRenderer>()) << renderer->Object().name;
    }
    const Rect backdrop = splash->Find("Backdrop")->GetComponent<SpriteRenderer>()->Bounds();
    // A view 6 units high at 21:9 is 14 wide, so the backdrop must reach 7 to each side. The upper
    // corner is tested just inside, so that the result doesn't depend on whether the far edge
    // itself counts.
    EXPECT_TRUE(backdrop.Contains({-7, -3}) && backdrop.Contains({6.99f, 2.99f}));

    const Rect logo = splash->Find("Logo")->GetComponent<SpriteRenderer>()->Bounds();
    // The narrowest view, 4:3, is 8 by 6 units around the origin; both corners inside it mean that
    // the whole logo is.
    EXPECT_TRUE(Rect::Around({0, 0}, {8, 6}).Contains(logo.Min()) && Rect::Around({0, 0}, {8, 6}).Contains(logo.Max()));
    EXPECT_FALSE(splash->Find("Landscape")->IsActiveSelf());
}

}  // namespace
}  // namespace topsy
