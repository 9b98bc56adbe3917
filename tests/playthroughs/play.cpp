#include "play.h"

#include <fmt/core.h>

#include <cmath>

#include "app/app_setup.h"
#include "drive/reach.h"
#include "engine/scene/world.h"

namespace topsy {

Play::Play(PixelSize size, std::uint64_t seed) {
    driver_.emplace(TopsyTower(), Options{.size = size, .seed = seed, .dataFolder = data_.Path()});
}

Play::~Play() {
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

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

void Play::EnterFloor(int floor, bool right) {
    WaitForState("IntroState");
    Wait(0.5f);
    Tap("Intro/GUI/PlayButton/Play");
    WaitForState("LevelState");
    Wait(1.2f);  // the floor buttons come a second later
    Tap(fmt::format("Intro/GUI/Levels/Floor{}{}", floor + 1, right ? "a" : ""));
    WaitForState("GameState");
    for (int frame = 0; frame < 500 && driver_->App().currentFloor() != floor; ++frame) driver_->Step();
    ASSERT_EQ(driver_->App().currentFloor(), floor);
    Wait(1.5f);  // the screen uncovers
}

void Play::Tap(std::string_view path) {
    const Ref<SceneObject> object = World::Find(path);
    ASSERT_TRUE(object) << path;
    const std::optional<Vector2> pixel = TouchPoint(*object);
    ASSERT_TRUE(pixel) << path << " cannot be reached";
    TapPixel(*pixel);
}

void Play::TapPixel(Vector2 pixel) {
    driver_->Down(0, pixel);
    driver_->Step();
    driver_->Up(0);
    driver_->Step(2);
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

}  // namespace topsy
