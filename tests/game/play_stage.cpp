/*
 * Assembles the scene text that play tests run in and turns points of the world into finger input.
 * The constructor leaves a callback in `app_` that registers the component classes. `StartPlay`
 * joins the fixed hub, the floors, the elevator and the test's own objects into one string, and
 * `Start` receives it whole. The finger methods look up the main camera of that scene, so they
 * come after `StartPlay`, and each steps frames after its event so that the game reacts to it.
 */
#include "play_stage.h"

#include <sstream>

#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "game/game_components.h"
#include "services/services_components.h"

namespace topsy {

namespace {

// Shifts each line by the same amount, which keeps the nesting inside `text` intact. Empty lines
// are dropped, so the newline that opens a raw string literal leaves no gap.
std::string Indented(std::string_view text, int spaces) {
    std::istringstream lines{std::string(text)};
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        result += std::string(static_cast<std::size_t>(spaces), ' ') + line + "\n";
    }
    return result;
}

// Floor 2, for example, stands at y = 13. The ground box is 0.9 high and centred at 0.45, so
// things come to rest 0.9 above the floor's origin.
std::string FloorOf(int k, std::string_view things) {
    std::string floor = "        - name: Floor" + std::to_string(k) + "\n";
    floor += "          at: [0, " + std::to_string(6.5 * k) + "]\n";
    floor += "          components: [Floor]\n";
    floor += "          children:\n";
    floor +=
        "            - {name: Ground, layer: Ground, at: [16, 0.45], components: [BoxCollider: {size: [32, 0.9]}]}\n";
    // Twelve spaces make the things siblings of `Ground`. The default "[]" is left out, since an
    // inline list can't stand among the dashed items.
    if (k == 0 && things != "[]") floor += Indented(things, 12);
    return floor;
}

}  // namespace

PlayStage::PlayStage() {
    app_.registerComponents = [](ComponentRegistry& classes) {
        RegisterServicesComponents(classes);
        RegisterGameComponents(classes);
    };
}

void PlayStage::StartPlay(std::string_view things, std::string_view extra) {
    std::string scene = R"(
- name: Rig
  at: [16, 0]
  children:
    - {name: Main Camera, tag: MainCamera, at: [-6, 3, -10], components: [Camera, MainCamera]}
- name: App
  components:
    - App: {m_Zorder: ., m_Camera: ., m_Inputs: ., m_Sounds: ., m_Gravity: ., m_Particles: ., m_Building: Building}
    - Zorder
    - CameraControll:
        m_Camera: "/Rig/Main Camera"
        m_FloorRects: [[0, 0, 32, 6], [0, 6.5, 32, 6], [0, 13, 32, 6], [0, 19.5, 32, 6]]
        m_FloorObjects: [Building/Floor0, Building/Floor1, Building/Floor2, Building/Floor3]
        m_ElevatorCollider: Building/Elevator/ElevatorCollider
        m_DoorTweens:
          - {d1: Building/Elevator/Door0}
          - {d1: Building/Elevator/Door1}
          - {d1: Building/Elevator/Door2}
          - {d1: Building/Elevator/Door3}
    - InputProcess
    - SoundManager: {m_Sounds: [test/Ding, test/Ding, null, test/Ding]}
    - GravityManager
    - Particles
  children:
    - name: Building
      children:
)";
    for (int k = 0; k < 4; ++k) scene += FloorOf(k, things);
    scene += R"(        - name: Elevator
          at: [16, 0]
          children:
            - name: ElevatorCollider
              layer: Ground
              components:
                - BoxCollider: {size: [2.6, 0.2], offset: [0, 1.3]}
                - TweenLocalPosition: {duration: 1, enabled: false}
)";
    for (int k = 0; k < 4; ++k) {
        scene += "            - {name: Door" + std::to_string(k) + ", at: [0, " + std::to_string(6.5 * k) +
                 "], components: [TweenLocalPosition: {from: [0, " + std::to_string(6.5 * k) + "], to: [1, " +
                 std::to_string(6.5 * k) + "], duration: 0.5, enabled: false}]}\n";
    }
    // Four spaces put these beside `Building`, so a test must fill `hubChildren_` before it calls
    // `StartPlay`.
    scene += Indented(hubChildren_, 4);
    scene += extra;
    Start(scene);
}

Vector2 PlayStage::PixelOf(Vector3 world) {
    return Camera::Main()->WorldToScreen(world);
}

void PlayStage::Press(int finger, Vector3 world) {
    driver_->Down(finger, PixelOf(world));
    Step();
}

// The pixel is worked out once, before the frames run: if the camera scrolls meanwhile, the finger
// stays put on the screen, not in the world.
void PlayStage::MoveTo(int finger, Vector3 world, int frames) {
    driver_->Move(finger, PixelOf(world));
    Step(frames);
}

void PlayStage::Lift(int finger, int frames) {
    driver_->Up(finger);
    Step(frames);
}

void PlayStage::Drag(Vector3 from, Vector3 to) {
    Press(0, from);
    // From x = 0 to x = 10 the finger visits 2, 4, 6, 8 and 10, so it is exactly at `to` before it
    // lifts.
    for (int i = 1; i <= 5; ++i) MoveTo(0, from + (to - from) * (static_cast<float>(i) / 5));
    Lift(0);
}

}  // namespace topsy
