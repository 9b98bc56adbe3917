#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "support/stage.h"

namespace topsy {

/// Writes each of its steps into a shared journal, as "<label>.<step>", and then does what the test has planned for
/// that entry. The label is its object's name unless one is given.
class Probe : public Component {
public:
    std::string label;
    Ref<SceneObject> other;
    COMPONENT(Probe, Component, label, other)
    MESSAGES(Ring, Count)

    static inline std::vector<std::string> journal;
    static inline std::map<std::string, std::function<void(Probe&)>> plans;

    void Note(const std::string& step);
    void Ring() { Note("ring"); }
    void Count(int number) { Note("count " + std::to_string(number)); }

private:
    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("on"); }
    void OnSetup() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("off"); }
    void OnTeardown() override { Note("end"); }
    void OnZoneEnter(Collider& collider) override { Note("enter " + collider.Object().name); }
    void OnZoneStay(Collider& collider) override { Note("stay " + collider.Object().name); }
    void OnZoneExit(Collider& collider) override { Note("exit " + collider.Object().name); }
    void OnFocusChanged(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnPauseChanged(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
};

/// A stage whose scenes can hold probes.
class ProbeStage : public Stage {
protected:
    ProbeStage() { Register<Probe>(); }
    ~ProbeStage() override;

    /// Empties the journal, and gives its entries joined by ", ". With `steps`, only those whose step begins with one.
    static std::string Journal(std::initializer_list<std::string_view> steps = {});
};

}  // namespace topsy
