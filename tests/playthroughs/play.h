#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>

#include "drive/driver.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/temporary_folder.h"

namespace topsy {

/// A folder of resources that lays the winter event over the shipped remote-config defaults.
std::filesystem::path WinterConfig(const TemporaryFolder& folder);

/// Plays the shipped game as a child would, with touches and the back key only, and reads the screen back.
class Play : public testing::Test {
protected:
    /// `overlay` holds resources that hide the shipped ones of the same name.
    explicit Play(PixelSize size = {1280, 720}, std::uint64_t seed = 1, std::filesystem::path overlay = {});
    ~Play() override;

    void Wait(float seconds);
    /// Waits until the app's state is of this class, and fails after `seconds`.
    void WaitForState(std::string_view state, float seconds = 10);
    std::optional<std::string> State() const;

    /// From the title screen, by the play button and a floor button, into the building.
    void EnterFloor(int floor, bool right);

    void GoHome();

    /// The object at a path, which stays the same object wherever it is carried.
    static Ref<SceneObject> Find(std::string_view path);
    /// Where a finger would reach the object now; fails when none can.
    Vector2 Reach(const Ref<SceneObject>& thing);
    /// A finger picks the thing up, carries it to the pixel over `frames` frames and lets it go; then the world
    /// settles. The drop misses the pixel as the offset set below says.
    void Drag(const Ref<SceneObject>& thing, Vector2 to, int frames = 20);
    /// A finger comes down on `from`, moves in a line to `to` over `frames` frames, holds still there for `hold`
    /// frames and is lifted. Nothing waits after it.
    void Stroke(Vector2 from, Vector2 to, int frames, int hold = 0);
    /// The same, onto another thing, `above` world units over its origin.
    void DragOnto(const Ref<SceneObject>& thing, const Ref<SceneObject>& target, float above = 0);
    /// The pixel of a point of the world, through the main camera.
    static Vector2 PixelOf(Vector3 world);
    static Vector3 WorldOf(const Ref<SceneObject>& thing);

    /// A finger on the wall drags the view sideways by that many pixels and lets go; then the view settles.
    void Pan(float pixels, Vector2 from = {640, 640});
    /// A finger on the wall drags the view along until the thing stands in the middle part of the screen.
    void BringIntoView(const Ref<SceneObject>& thing);
    /// The same for a point of the world, which the view then has in its middle part.
    void BringIntoView(Vector3 world);
    /// Brings the thing into view, and a finger comes down on it and is lifted.
    void TapThing(const Ref<SceneObject>& thing);
    /// Brings the thing into view, and a finger holds it still for that long before it lets go.
    void Hold(const Ref<SceneObject>& thing, float seconds);

    /// A finger comes down on the object at that path and is lifted.
    void Tap(std::string_view path);
    void TapPixel(Vector2 pixel);
    void PressBack();
    /// Whether the object at that path is active in the hierarchy.
    static bool Shows(std::string_view path);

    /// The sounds heard since last asked.
    std::vector<std::string> Heard();
    /// The errors and exceptions logged so far.
    std::vector<std::string> Faults();

    /// Where the next drop lets go, in pixels from the aimed one. Set TOPSY_DROP_OFFSET to a number of world units,
    /// and each drop misses by that much, every time in another direction, as an unsteady finger does. A test that
    /// drops by its own fingers adds it to where it lets go. TOPSY_DROP_TURN, in radians, turns every miss by that
    /// much more, so that the first drop need not always miss to the right.
    Vector2 NextMiss();

    TemporaryFolder data_;
    std::optional<Driver> driver_;

private:
    float miss_ = 0;
    float turn_ = 0;
    int drops_ = 0;
};

}  // namespace topsy
