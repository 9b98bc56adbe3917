#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "game/core/objects/ordered_object.h"

namespace topsy {

using ActionDelegate = Callback<>;

enum class ActionType { Down, Up, Click, Hold };

/// The extra events that one registrant makes for the things that come near it, one for each thing, kept while the
/// thing lasts. A finger may carry the same thing in and out of reach again and again, and nothing is made anew each
/// time.
template <class Thing>
class ActionsByThing {
public:
    // Room for the things that are likely to come near, made with the registrant rather than while one is carried.
    ActionsByThing() { actions_.reserve(8); }

    template <class Make>
    ActionDelegate For(Thing& thing, Make&& make) {
        std::erase_if(actions_, [](const auto& entry) { return !entry.first; });
        for (const auto& [known, action] : actions_) {
            if (known == thing) return action;
        }
        return actions_.emplace_back(thing, make()).second;
    }

private:
    std::vector<std::pair<Ref<Thing>, ActionDelegate>> actions_;
};

/// An extra event and its reach: the largest distance in the plane, between the registrant and the thing, at which it
/// may run.
struct ActionAndDistance {
    ActionDelegate m_Action;
    float m_Distance = 0;
};

/// A thing that takes touches. Others may register extra events on it, one table for each pointer action, keyed by
/// their own object; when the action happens only the nearest registrant in reach is called. That is how a thing that
/// is let go lands in whatever it is let go over without knowing its targets.
class InteractableObject : public OrderedObject {
public:
    /// A holder holds it.
    bool m_IsHolding = false;
    /// When false the pointer actions do nothing.
    bool m_CanInteract = true;
    bool m_Pressed = false;
    /// Game time of the last press; 0 after a release.
    float m_PressedTime = 0;
    Vector3 m_EventPivot{0};
    bool m_AutoDestructExtraEvent = true;
    COMPONENT(InteractableObject, OrderedObject, m_IsHolding, m_CanInteract, m_Pressed, m_PressedTime, m_EventPivot,
              m_AutoDestructExtraEvent)

    /// A release within this many seconds of the press is also a click.
    static constexpr float kClickSeconds = 0.5f;

    using EventTable = std::vector<std::pair<Ref<SceneObject>, ActionAndDistance>>;

    // The pointer actions, with the touch's screen position.
    virtual void ActionDown(Vector3 mousePosition);
    virtual void ActionUp(Vector3 mousePosition);
    virtual void ActionStay(Vector3 mousePosition);
    virtual void ActionClick(Vector3 mousePosition);

    /// Into the table of the object's first interactable component. A key that is there already keeps its event.
    void AddEvent(ActionType type, Ref<SceneObject> key, ActionDelegate action, float distance);
    void RemoveEvent(ActionType type, Ref<SceneObject> key);
    bool IsKeyExists(ActionType type, Ref<SceneObject> key);
    void RemoveAllEvents(ActionType type);
    void RemoveAllEvents();
    EventTable& Table(ActionType type) { return tables_[static_cast<std::size_t>(type)]; }
    /// The nearest registrant's action, optionally only among those in reach and in clear sight. It calls nothing.
    ActionDelegate GetClosestEvent(EventTable& table, bool ignoreDistance, bool useRaycast);

    void SetPressed(bool pressed);
    /// Also switches the object's colliders, so that the touch ray passes through a thing that cannot be touched.
    void EnableInteraction(bool enable);

protected:
    /// The first interactable component of the object, which keeps the tables for all of them.
    InteractableObject& First();
    void RunClosest(ActionType type, bool ignoreDistance, bool useRaycast);

private:
    static constexpr std::size_t kTypes = 4;

    std::array<EventTable, kTypes> tables_;
};

}  // namespace topsy
