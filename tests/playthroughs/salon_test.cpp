/*
 * Tries the salon's tools on a character from the strip: hood, tint, scissors, shaver, perfume and
 * dryer. A visit runs in a fixed order, since each step needs what the one before left: the
 * character is dragged out, the strip is shut, the character is set in the chair, and then tools
 * are held at its head. Holding works by feedback from the tool's real position, and hair is
 * judged by which style object is active and by its sprite's colour. Each test ends by asking that
 * no faults were recorded.
 */
#include <cstdlib>
#include <functional>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/characters/char_selection.h"
#include "game/core/characters/character.h"

#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "play.h"

namespace topsy {
namespace {

class SalonToolsPlay : public Play {
protected:
    void SetUp() override { EnterFloor(2, true); }
    static std::string Salon(std::string_view path) { return "App/Building/Floor2/Salon/" + std::string(path); }
    // Writes a screenshot to the path held in the named environment variable and does nothing when
    // it is unset. A failed write is ignored, so it can't decide a test's result.
    void Shot(const char* variable) {
        if (const char* picture = std::getenv(variable)) {
            (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
        }
    }
};

TEST_F(SalonToolsPlay, TheHoodComesDownAtATapAndGoesUpAtTheNext) {
    const Ref<SceneObject> hood = Find(Salon("DryerChair/Hood"));
    ASSERT_TRUE(hood);
    const float up = WorldOf(hood).y;
    Shot("TOPSY_SALON_SHOT");
    Tap(Salon("DryerChair/Hood"));
    Wait(1);
    EXPECT_NEAR(WorldOf(hood).y, up - 1.2f, 0.01f);
    Tap(Salon("DryerChair/Hood"));
    Wait(1);
    EXPECT_NEAR(WorldOf(hood).y, up, 0.01f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(SalonToolsPlay, ToolsSoundWhileAFingerHoldsThem) {
    const Ref<SceneObject> perfume = Find(Salon("Perfume"));
    const Vector2 at = Reach(perfume);
    Heard();
    driver_->Down(0, at);
    Wait(0.3f);
    driver_->Move(0, at + Vector2(-60, 40));
    Wait(0.3f);
    EXPECT_THAT(Heard(), testing::Contains("game/Spray"));
    driver_->Up(0);
    Wait(1.5f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

/// A character in the salon's chair, and the tools at its head.
class SalonVisitPlay : public SalonToolsPlay {
protected:
    static constexpr std::string_view kHair = "Body1/Spine1/Spine2/Spine3/Head 1/Hair";
    static constexpr std::string_view kHead = "Body1/Spine1/Spine2/Spine3/Head 1";

    /// Takes a character out of the strip, which then closes, and lets it go with its origin at `target`. The chair
    /// is low, where the open strip would take the character back.
    Ref<SceneObject> FromStrip(std::string_view name, Vector3 target) {
        if (!CharSelectionRefactor::Instance->IsOpened()) Tap("App/GUI/Selection/Dock/Button");
        Wait(0.8f);
        const Ref<SceneObject> kid = Find("App/Building/CharSelection/Rig/" + std::string(name));
        Drag(kid, Reach(kid) + Vector2(0, 330));
        // The same button opens and shuts the strip, so it is tapped only if the strip is still
        // open; a blind tap could open it again.
        if (CharSelectionRefactor::Instance->IsOpened()) Tap("App/GUI/Selection/Dock/Button");
        Wait(0.8f);
        Put(kid, target);
        return kid;
    }
    /// Carries a thing so that its origin is let go at `target`, the finger keeping its grip.
    void Put(const Ref<SceneObject>& thing, Vector3 target) {
        // Nothing here moves the camera, so both the thing and the target must already be in view.
        const Vector2 from = Reach(thing);
        const Vector3 grip = Camera::Main()->ScreenToWorld(from) - thing->Position();
        Drag(thing, PixelOf(target + grip - Vector3(0, 0.4f, 0)));
    }
    /// A finger picks the tool up and keeps its origin at `at`, given by the head, for `seconds`; then lets it go
    /// somewhere free on the console.
    void HoldAt(const Ref<SceneObject>& tool, const std::function<Vector3()>& at, float seconds) {
        const Vector2 from = Reach(tool);
        Vector3 finger = Camera::Main()->ScreenToWorld(from);
        driver_->Down(0, from);
        driver_->Step(12);
        const int frames = static_cast<int>(seconds / 0.02f);
        // The first 30 frames, 0.6 s, are for the way to the head; the rest are the hold, about
        // 150 frames for 3 s.
        for (int frame = 0; frame < 30 + frames; ++frame) {
            // Half of the remaining error is added each frame, so the tool closes in without its
            // offset from the finger being known: if it follows the finger at once, a gap of 0.8
            // becomes 0.4, then 0.2. Asking at() anew each time keeps up with a moving head.
            finger += (at() - tool->Position()) * 0.5f;
            driver_->Move(0, PixelOf(finger));
            driver_->Step();
        }
        driver_->Up(0);
        Wait(1.5f);
    }
    // Names of the active styles, joined by commas in child order; a shaved head gives an empty
    // string.
    std::string Shown(const Ref<SceneObject>& kid) const {
        std::string shown;
        for (const Ref<SceneObject>& style : kid->Find(kHair)->Children()) {
            if (style->IsActiveSelf()) shown += (shown.empty() ? "" : ",") + style->name;
        }
        return shown;
    }
    // The first active style gives the colour. A shaved head has none and yields a default Color,
    // so colours can be compared only while hair is shown.
    Color ColorOf(const Ref<SceneObject>& kid) const {
        for (const Ref<SceneObject>& style : kid->Find(kHair)->Children()) {
            if (style->IsActiveSelf()) return style->GetComponent<SpriteRenderer>()->color;
        }
        return {};
    }
};

TEST_F(SalonVisitPlay, AnAfroACutATintThatStaysAndAShave) {
    const Ref<SceneObject> chair = Find(Salon("DryerChair/Chair"));
    const Ref<SceneObject> rose = FromStrip("Sam", chair->Position() + Vector3(0.1f, 0.3f, 0));
    Shot("TOPSY_SALON_AFRO_SHOT");
    ASSERT_TRUE(rose->IsWithin(*chair)) << "she sits under the hood";
    const Color grey = ColorOf(rose);
    EXPECT_EQ(Shown(rose), "Curly");

    Heard();
    Tap(Salon("DryerChair/Hood"));
    EXPECT_THAT(Heard(), testing::Contains("game/HairAfro"));
    Wait(3.5f);
    const std::string afro = Shown(rose);
    EXPECT_NE(afro.find("Afro"), std::string::npos) << afro;
    EXPECT_EQ(ColorOf(rose).r, grey.r) << "in the colour she had";
    Shot("TOPSY_SALON_AFRO_SHOT");

    // Out of the chair, so that the tools reach her head from the side.
    const Vector3 head = [&] { return rose->Find(kHead)->Position(); }();
    const Ref<SceneObject> spray = Find(Salon("SprayPink"));
    // HoldAt doesn't move the view, so it is panned here before the tool is reached for.
    Pan(-700);
    HoldAt(
        spray, [&] { return rose->Find(kHead)->Position() + Vector3(-0.9f, 0.1f, 0); }, 3);
    const Color tinted = ColorOf(rose);
    EXPECT_GT(tinted.r - tinted.g, 0.05f) << "pinker";
    (void)head;

    const Ref<SceneObject> scissors = Find(Salon("Scissors"));
    HoldAt(
        scissors, [&] { return rose->Find(kHead)->Position() + Vector3(0, 0.1f, 0); }, 2.2f);
    const std::string cut = Shown(rose);
    // Which style the scissors choose is left open; only an afro is ruled out.
    EXPECT_EQ(cut.find("Afro"), std::string::npos) << "cut to a style that is no afro: " << cut;
    // Compared without a margin: the colour has to be handed on unchanged from one style to the
    // next.
    EXPECT_EQ(ColorOf(rose).r, tinted.r) << "the tint survives the cut";
    EXPECT_EQ(ColorOf(rose).g, tinted.g);

    const Ref<SceneObject> shaver = Find(Salon("Shaver"));
    HoldAt(
        shaver, [&] { return rose->Find(kHead)->Position() + Vector3(0, 0.45f, 0); }, 1.4f);
    Wait(1.2f);
    EXPECT_EQ(Shown(rose), "") << "shaved";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(SalonVisitPlay, TheShaverSendsABeardToTheShelvesAndThePerfumeAndTheDryerReach) {
    const Ref<SceneObject> chair = Find(Salon("DryerChair/Chair"));
    const Ref<SceneObject> sam = FromStrip("Sam", chair->Position() + Vector3(0.1f, 0.3f, 0));
    ASSERT_TRUE(sam->IsWithin(*chair));
    const auto head = [&] { return sam->Find(kHead)->Position(); };

    const Ref<SceneObject> shelves = Find(Salon("BeardShelves"));
    const Ref<SceneObject> moustache = Find(Salon("BeardShelves/ShelfMustashes1/Moustache"));
    Put(moustache, sam->Find(fmt::format("{}/Mouth", kHead))->Position());
    ASSERT_TRUE(moustache->IsWithin(*sam)) << "he wears it";
    // Only the sign matters later: the product with the new scale is negative when the two differ
    // in sign, such as 1 and -1.
    const float scale = moustache->LocalScale().x;
    // Aimed just below the head's origin, towards the moustache; the shave of the hair in the
    // other test aims 0.45 above it.
    HoldAt(
        Find(Salon("Shaver")), [&] { return head() + Vector3(0, -0.1f, 0); }, 1.4f);
    Wait(1.2f);
    EXPECT_TRUE(moustache->IsWithin(*shelves)) << "back on a shelf";
    EXPECT_LT(moustache->LocalScale().x * scale, 0) << "mirrored";

    Heard();
    HoldAt(
        Find(Salon("Perfume")), [&] { return head() + Vector3(-1.2f, -0.6f, 0); }, 0.6f);
    const std::vector<std::string> heard = Heard();
    EXPECT_THAT(heard, testing::Contains("game/Spray"));
    EXPECT_THAT(heard, testing::Contains(testing::StartsWith("voices/Smile"))) << "the perfume reached him";

    Pan(-700);
    const Ref<SceneObject> dryer = Find(Salon("HandDryer"));
    const Ref<Animator> eyes = sam->Find(fmt::format("{}/Eyes", kHead))->GetComponent<Animator>();
    bool closed = false;
    const Vector2 from = Reach(dryer);
    Vector3 finger = Camera::Main()->ScreenToWorld(from);
    driver_->Down(0, from);
    driver_->Step(12);
    // The hold is written out here instead of calling HoldAt, because the eyes have to be watched
    // while the finger is still down. One frame with them closed is enough.
    for (int frame = 0; frame < 60; ++frame) {
        finger += (head() + Vector3(-1.4f, 0.15f, 0) - dryer->Position()) * 0.5f;
        driver_->Move(0, PixelOf(finger));
        driver_->Step();
        closed = closed || eyes->GetBool("Close");
    }
    EXPECT_TRUE(closed) << "the warm air shuts his eyes";
    driver_->Up(0);
    Wait(1);
    EXPECT_FALSE(eyes->GetBool("Close")) << "and they open when it is let go";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
