#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/links.h"
#include "play_stage.h"

namespace topsy {

/// Stands in for a character: it records the faces it is asked to show.
class FaceProbe final : public Component, public CharacterFace {
public:
    COMPONENT(FaceProbe, Component)

    void ShowFace(FoodFace face, Color crumbs) override {
        faces.push_back(face);
        lastCrumbs = crumbs;
    }
    void CloseEyesOneTime() override { ++eyesShut; }
    bool IsPlayingSound() const override { return speaking; }
    void StopSound() override { speaking = false; }

    std::vector<FoodFace> faces;
    Color lastCrumbs;
    int eyesShut = 0;
    bool speaking = false;
};

/// A play stage for props, with things found by name on floor 0 and carried by a finger.
class PropsStage : public PlayStage {
protected:
    PropsStage();

    /// The parts of a list of things, one after another.
    static std::string Scene(std::initializer_list<std::string_view> parts) {
        std::string joined;
        for (const std::string_view part : parts) joined += part;
        return joined;
    }
    void StartWith(std::string_view things, std::string_view extra = "") {
        StartPlay(things, extra);
        Step();
    }
    static Ref<SceneObject> Thing(std::string_view path) {
        return World::Find("App/Building/Floor0/" + std::string(path));
    }
    template <class T>
    static T& Of(std::string_view path) {
        return *Thing(path)->GetComponent<T>();
    }
    /// Picks the thing up by its origin, carries it until its origin stands at `to`, and holds it there. Answers the
    /// finger's place less the thing's.
    Vector3 PickAndHold(Ref<SceneObject> thing, Vector3 to, int frames = 5);
    /// The same, then lets go.
    void Carry(Ref<SceneObject> thing, Vector3 to) {
        PickAndHold(thing, to);
        Lift(0);
    }
    void Wait(float seconds) { Step(static_cast<int>(seconds * 50 + 0.5f)); }
};

}  // namespace topsy
