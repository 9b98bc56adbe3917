#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "game/core/main_component.h"
#include "game/core/objects/interactable_object.h"

namespace topsy {

/// Hands the touches to the things under them. Each finger that comes down on a touchable thing holds it until it is
/// lifted and sends it the pointer actions meanwhile; a finger on nothing pans the camera.
class InputProcess final : public MainComponent {
public:
    static constexpr int kFingers = 25;

    bool m_InputsEnabled = true;
    COMPONENT(InputProcess, MainComponent, m_InputsEnabled)

    void CaptureMouseStates();
    bool MouseDown(int finger);
    bool MouseHold(int finger);
    bool MouseUp(int finger);
    /// Whether the pointer is in the lowest 30 % of the screen, where the strip is.
    static bool IsInGUIArea();
    /// The same for a point of the world, seen through the strip's camera or the building's.
    static bool IsInGUIArea(Vector3 worldPos, bool inGUI);
    /// The index among the touches of the first one over `g`; 0 when none is.
    static int GetDraggID(Ref<SceneObject> g);
    /// The finger whose action is running takes `g`, as when a garment is pulled off its hanger.
    void ForceObjectDown(Ref<SceneObject> g);
    /// Every finger lets go of what it holds.
    void ForceUpAll();
    void EnableInputs(bool enable) { m_InputsEnabled = enable; }

    Ref<SceneObject> HeldBy(int finger) const;

private:
    struct Slot {
        /// The touchable components of what the finger holds; empty when it holds nothing, none after a release.
        std::optional<std::vector<Ref<InteractableObject>>> components = std::vector<Ref<InteractableObject>>();
        Ref<SceneObject> current;
        Vector3 position{0};
        bool down = false;
        bool hold = false;
        bool up = false;
    };

    void OnFrame() override;
    bool Holds(const Slot& slot) const { return slot.current && slot.components && !slot.components->empty(); }

    Ray m_Ray;
    RayHit m_Hit;
    std::array<Slot, kFingers> slots_;
    /// The finger whose pointer action is running, or -1.
    int dispatching_ = -1;
};

}  // namespace topsy
