/*
 * Drives the game by simulated fingers, with time passing only as the driver steps its frames.
 * Helpers that act on an object first find its pixel through TouchPoint or the main camera, then
 * send a down, moves and an up with steps between them. Pixels hold only for the present view, so
 * the view is moved before a pixel is worked out. Failures are reported through the test
 * framework, and a failed ASSERT leaves only the helper it stands in, so the calling test runs on.
 */
#include "play.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app_setup.h"
#include "drive/reach.h"
#include "engine/gui/button.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"

namespace topsy {

Play::Play(PixelSize size, std::uint64_t seed, std::filesystem::path overlay) {
    Options options{.size = size, .seed = seed, .dataFolder = data_.Path()};
    if (!overlay.empty()) options.resourceFolders.insert(options.resourceFolders.begin(), overlay);
    driver_.emplace(TopsyTower(), std::move(options));
    if (const char* miss = std::getenv("TOPSY_DROP_OFFSET")) miss_ = std::strtof(miss, nullptr);
    if (const char* turn = std::getenv("TOPSY_DROP_TURN")) turn_ = std::strtof(turn, nullptr);
}

// The body runs before the members go, so the driver is still there to be asked, and a logged
// fault fails a test that never checks for one itself.
Play::~Play() {
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Fifty steps make a second, and a part of a step counts as a whole one: 0.25 s is 12.5, so 13
// steps.
void Play::Wait(float seconds) {
    driver_->Step(static_cast<int>(std::ceil(seconds * 50)));
}

std::optional<std::string> Play::State() const {
    return driver_->App().currentState();
}

void Play::WaitForState(std::string_view state, float seconds) {
    for (int frame = 0; frame < seconds * 50 && State() != state; ++frame) driver_->Step();
    ASSERT_EQ(State(), state);
}

// Floors count from 0 here and from 1 in the button names: floor 1 on the right taps "Floor2a".
// When the level screen already shows, as after GoHome, the title screen is skipped.
void Play::EnterFloor(int floor, bool right) {
    if (State() != "LevelState") {
        WaitForState("IntroState");
        Wait(0.5f);
        Tap("Intro/GUI/PlayButton/Play");
        WaitForState("LevelState");
    }
    Wait(1.2f);  // the floor buttons come a second later
    Tap(fmt::format("Intro/GUI/Levels/Floor{}{}", floor + 1, right ? "a" : ""));
    WaitForState("GameState");
    // The state can change before the floor does, so the floor gets up to 500 more steps to
    // arrive.
    for (int frame = 0; frame < 500 && driver_->App().currentFloor() != floor; ++frame) driver_->Step();
    ASSERT_EQ(driver_->App().currentFloor(), floor);
    Wait(1.5f);  // the screen uncovers
}

void Play::GoHome() {
    Tap("App/GUI/Dock/Home");
    WaitForState("LevelState");
    Wait(1.5f);
}

Ref<SceneObject> Play::Find(std::string_view path) {
    const Ref<SceneObject> found = World::Find(path);
    EXPECT_TRUE(found) << path;
    return found;
}

Vector2 Play::Reach(const Ref<SceneObject>& thing) {
    const std::optional<Vector2> pixel = thing ? TouchPoint(*thing) : std::nullopt;
    EXPECT_TRUE(pixel) << (thing ? thing->Path() : "a thing that is gone") << " cannot be reached";
    return pixel.value_or(Vector2(-1));
}

Vector2 Play::NextMiss() {
    if (miss_ == 0) return Vector2(0);
    // Turning by the golden angle, no two drops of a test miss the same way.
    const float angle = turn_ + static_cast<float>(drops_++) * 2.39996323f;
    const Vector3 off(miss_ * std::cos(angle), miss_ * std::sin(angle), 0);
    // Subtracting the origin's pixel leaves only the distance on the screen, free of where the
    // camera stands.
    return PixelOf(off) - PixelOf(Vector3(0));
}

void Play::Drag(const Ref<SceneObject>& thing, Vector2 aimed, int frames) {
    // Held still at the end, so that it does not slide on.
    Stroke(Reach(thing), aimed + NextMiss(), frames, 5);
    Wait(1.5f);
}

void Play::Stroke(Vector2 from, Vector2 to, int frames, int hold) {
    driver_->Down(0, from);
    driver_->Step(2);
    for (int frame = 1; frame <= frames; ++frame) {
        // Each point is worked out from the start, so no rounding adds up: with 20 frames the
        // first move covers a twentieth of the way and the last all of it.
        driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
        driver_->Step();
    }
    if (hold > 0) driver_->Step(hold);
    driver_->Up(0);
}

void Play::DragOnto(const Ref<SceneObject>& thing, const Ref<SceneObject>& target, float above) {
    Drag(thing, PixelOf(WorldOf(target) + Vector3(0, above, 0)));
}

Vector2 Play::PixelOf(Vector3 world) {
    return Camera::Main()->WorldToScreen(world);
}

Vector3 Play::WorldOf(const Ref<SceneObject>& thing) {
    // Zero would pass for a real place, the world's origin.
    return thing ? thing->Position() : Vector3(NAN);
}

void Play::Tap(std::string_view path) {
    // As a child does, wait a moment for the button to be there and to take a touch.
    std::optional<Vector2> pixel;
    for (int frame = 0; frame < 250; ++frame) {
        const Ref<SceneObject> object = World::Find(path);
        const Ref<Button> button = object ? object->GetComponent<Button>() : nullptr;
        pixel = object ? TouchPoint(*object) : std::nullopt;
        if (pixel && (!button || button->interactable)) break;
        // Without this, a button that can be reached but stays disabled to the last try would
        // leave its pixel set and be tapped after all.
        pixel.reset();
        driver_->Step();
    }
    ASSERT_TRUE(pixel) << path << " cannot be reached";
    TapPixel(*pixel);
}

void Play::BringIntoView(const Ref<SceneObject>& thing) {
    if (thing) BringIntoView(WorldOf(thing));
}

void Play::BringIntoView(Vector3 world) {
    const Vector2 screen = driver_->Host().ScreenSize().ToVector();
    for (int tries = 0; tries < 8; ++tries) {
        const float x = PixelOf(world).x;
        if (x > 0.1f * screen.x && x < 0.9f * screen.x) return;
        // Along the upper wall, which nothing there takes, and slowly, so that the view does not glide on.
        const float shift = std::clamp(screen.x / 2 - x, -0.4f * screen.x, 0.4f * screen.x);
        const Vector2 from(screen.x / 2 - shift / 2, screen.y * 0.7f);
        const float before = Camera::Main()->Object().Position().x;
        driver_->Down(0, from);
        driver_->Step();
        for (int frame = 1; frame <= 20; ++frame) {
            driver_->Move(0, from + Vector2(shift * static_cast<float>(frame) / 20, 0));
            driver_->Step();
        }
        driver_->Step(15);
        driver_->Up(0);
        Wait(0.6f);
        // At the end of the building the view goes no further.
        const float after = PixelOf(world).x;
        // A camera that did not move has met its end, so any place on the screen will do: x 60 of
        // 1280 passes here, though it lies outside the middle band.
        if (std::abs(Camera::Main()->Object().Position().x - before) < 0.01f && after > 0 && after < screen.x) return;
    }
    ADD_FAILURE() << "x " << world.x << " cannot be brought into view";
}

void Play::TapThing(const Ref<SceneObject>& thing) {
    BringIntoView(thing);
    TapPixel(Reach(thing));
}

void Play::Hold(const Ref<SceneObject>& thing, float seconds) {
    BringIntoView(thing);
    driver_->Down(0, Reach(thing));
    Wait(seconds);
    driver_->Up(0);
    driver_->Step(2);
}

void Play::TapPixel(Vector2 pixel) {
    driver_->Down(0, pixel);
    driver_->Step();
    driver_->Up(0);
    driver_->Step(2);
}

// The finger lifts while still moving, so the view may glide on, hence the long wait.
void Play::Pan(float pixels, Vector2 from) {
    driver_->Down(0, from);
    driver_->Step(2);
    for (int frame = 1; frame <= 12; ++frame) {
        driver_->Move(0, from + Vector2(pixels * static_cast<float>(frame) / 12, 0));
        driver_->Step();
    }
    driver_->Up(0);
    Wait(2);
}

void Play::PressBack() {
    driver_->Back();
    driver_->Step(2);
}

bool Play::Shows(std::string_view path) {
    const Ref<SceneObject> object = World::Find(path);
    return object && object->IsActive();
}

std::vector<std::string> Play::Heard() {
    return driver_->Host().TakeSounds();
}

std::vector<std::string> Play::Faults() {
    std::vector<std::string> faults;
    for (const LogLine& line : driver_->Host().Faults()) faults.push_back(line.ToString());
    return faults;
}

// The whole file is copied with one value changed, because it hides the shipped one entirely. Only
// the path is returned; the folder stays the caller's to keep alive.
std::filesystem::path WinterConfig(const TemporaryFolder& folder) {
    auto defaults = nlohmann::json::parse(*ReadFile(BundledResources().back() / "RemoteConfigData.json"));
    for (auto& entry : defaults["m_Data"]) {
        if (entry["Key"] == "SpecialEvent") entry["StringValue"] = "xmas";
    }
    EXPECT_FALSE(WriteFileAtomically(folder.Path() / "RemoteConfigData.json", defaults.dump()));
    return folder.Path();
}

}  // namespace topsy
