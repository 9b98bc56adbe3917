#include "engine/physics/collider.h"
#include "game/core/objects/interactable_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Events : public PlayStage {
protected:
    Events() {
        StartPlay(R"(
- {name: Thing, at: [8, 3], components: [BoxCollider: {size: [0.6, 0.6]}, InteractableObject: {m_CanOrder: false}]}
- {name: A, at: [8.6, 3], components: [InteractableObject: {m_CanOrder: false}]}
- {name: B, at: [8, 3.4], components: [InteractableObject: {m_CanOrder: false}]}
- {name: C, at: [9, 3], components: [InteractableObject: {m_CanOrder: false}]}
- {name: D, at: [8, 2.4], components: [InteractableObject: {m_CanOrder: false}]}
)");
        Step();
    }

    InteractableObject& Thing() { return The<InteractableObject>("App/Building/Floor0/Thing"); }

    /// Registers an event of `registrant` that notes its name.
    void Offer(ActionType type, std::string_view registrant, float reach = 1) {
        SceneObject& key = At("App/Building/Floor0/" + std::string(registrant));
        const std::string name = key.name;
        Thing().AddEvent(type, key, {key.GetComponent<InteractableObject>().Get(), [this, name] { heard_ += name; }},
                         reach);
    }

    std::string Heard() { return std::exchange(heard_, ""); }

    std::string heard_;
};

TEST_F(Events, OnlyTheNearestRegistrantInReachRuns) {
    Offer(ActionType::Up, "A");
    Offer(ActionType::Up, "B");
    Thing().ActionUp(Vector3(0));
    EXPECT_EQ(Heard(), "B");

    Thing().RemoveAllEvents();
    Offer(ActionType::Up, "A");
    Offer(ActionType::Up, "C");
    Thing().ActionUp(Vector3(0));
    EXPECT_EQ(Heard(), "A") << "C stands exactly at its reach";

    Thing().RemoveEvent(ActionType::Up, At("App/Building/Floor0/A"));
    Offer(ActionType::Up, "D");
    Thing().ActionUp(Vector3(0));
    EXPECT_EQ(Heard(), "D");
}

TEST_F(Events, TheNearestIsFoundInThePlaneWhateverTheDepths) {
    // B is nearer in the plane, but stands at another depth: further back, or nearer to the eye.
    for (const float depth : {-6.0f, 6.0f}) {
        At("App/Building/Floor0/B").SetPosition({8, 3.4f, Thing().Object().Position().z + depth});
        Offer(ActionType::Up, "A");
        Offer(ActionType::Up, "B");
        Thing().ActionUp(Vector3(0));
        EXPECT_EQ(Heard(), "B") << depth;
        Thing().RemoveAllEvents();
    }
}

TEST_F(Events, AnEqualDistanceGoesToTheEarlierAndAKeyIsNotReplaced) {
    Offer(ActionType::Click, "D");
    Offer(ActionType::Click, "A");
    Offer(ActionType::Click, "A", 0.1f);
    Thing().ActionClick(Vector3(0));
    EXPECT_EQ(Heard(), "D");
    EXPECT_TRUE(Thing().IsKeyExists(ActionType::Click, At("App/Building/Floor0/A")));
    EXPECT_FALSE(Thing().IsKeyExists(ActionType::Up, At("App/Building/Floor0/A")));
}

TEST_F(Events, ABlockedLineStopsOnlyTheUpEvent) {
    At("App/Building/Floor0/B").AddComponent<SightBlocker>()->size = Vector3(0.2f);
    SceneObject& wall = *SceneObject::Create("Wall");
    wall.SetPosition({8, 3.2f, 0});
    wall.AddComponent<SightBlocker>()->size = {1, 0.1f, 1};
    Offer(ActionType::Up, "B");
    Offer(ActionType::Up, "A");
    Thing().ActionUp(Vector3(0));
    EXPECT_EQ(Heard(), "A");
    // A Down event ignores both the line and the reach.
    Offer(ActionType::Down, "B", 0.1f);
    Thing().ActionDown(Vector3(0));
    EXPECT_EQ(Heard(), "B");
}

TEST_F(Events, ARegistrantThatIsGoneIsDropped) {
    Offer(ActionType::Up, "B");
    Offer(ActionType::Up, "A");
    Destroy(At("App/Building/Floor0/B"));
    Step();
    Thing().ActionUp(Vector3(0));
    EXPECT_EQ(Heard(), "A");
    EXPECT_EQ(Thing().Table(ActionType::Up).size(), 1u);
}

TEST_F(Events, AQuickReleaseIsAlsoAClick) {
    Offer(ActionType::Click, "A");
    Offer(ActionType::Up, "B");
    for (const auto& [frames, heard] : {std::pair{24, "AB"}, std::pair{26, "B"}}) {
        Press(0, {8, 3, 0});
        EXPECT_TRUE(Thing().m_Pressed);
        Step(frames - 1);
        Lift(0);
        EXPECT_EQ(Heard(), heard) << frames << " frames";
        EXPECT_FALSE(Thing().m_Pressed);
        EXPECT_EQ(Thing().m_PressedTime, 0);
    }
}

TEST_F(Events, AThingThatCannotInteractIgnoresEveryAction) {
    Offer(ActionType::Down, "A");
    Thing().EnableInteraction(false);
    EXPECT_FALSE(Thing().Object().GetComponent<Collider>()->IsEnabled());
    Thing().ActionDown(Vector3(0));
    EXPECT_FALSE(Thing().m_Pressed);
    EXPECT_EQ(Heard(), "");
}

TEST_F(Events, TheFirstComponentKeepsTheTables) {
    SceneObject& thing = Thing().Object();
    const Ref<InteractableObject> second = thing.AddComponent<InteractableObject>();
    SceneObject& key = At("App/Building/Floor0/A");
    second->AddEvent(ActionType::Down, key, {&*second, [this] { heard_ += "A"; }}, 1);
    EXPECT_TRUE(Thing().IsKeyExists(ActionType::Down, key));
    EXPECT_TRUE(second->Table(ActionType::Down).empty());
    second->ActionDown(Vector3(0));
    EXPECT_EQ(Heard(), "");
    Thing().ActionDown(Vector3(0));
    EXPECT_EQ(Heard(), "A");
}

}  // namespace
}  // namespace topsy
