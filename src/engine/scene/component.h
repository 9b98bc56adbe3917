#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/data/fields.h"
#include "engine/tasks/routine.h"

namespace topsy {

class Collider;
class SceneObject;
struct ComponentType;

/// Numbers objects and components in the order they were made. Never reused within a run.
using Id = std::uint32_t;

/// A piece of behaviour on a scene object, which owns it. A subclass names itself and its fields with COMPONENT and
/// overrides the steps it needs. Whatever a step throws is logged, and the game carries on.
class Component : public Referent, public LogOrigin {
public:
    /// Not yet known in the constructor.
    SceneObject& Object() const { return *object_; }
    const ComponentType& Type() const { return *type_; }
    Id GetId() const { return id_; }
    std::string Describe() const final;
    FieldList Fields();

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy: the time between OnEnabled and OnDisabled.
    bool IsRunning() const { return running_; }
    bool IsAwake() const { return awake_; }
    /// Destroy has been called on it, or on an object above it, and it will be gone when the frame ends.
    bool IsDoomed() const;

    /// Runs the routine at once, up to its first wait. It ends when the object is deactivated or the component is
    /// destroyed; disabling the component does not affect it.
    RoutineHandle StartRoutine(Routine routine);
    /// The same, but while the object is inactive the routine and its timers only stand still.
    RoutineHandle StartPausingRoutine(Routine routine);
    /// Ends the routines of both kinds, but not the delayed calls.
    void StopRoutines();
    /// Sends this component one of its MESSAGES after `seconds` of game time, not counting time spent inactive.
    void CallAfter(std::string_view message, float seconds);
    /// False when the class has no such message.
    bool Receive(std::string_view message, const std::any& argument = {});

    /// Checks the fields that a file gave. What it throws stops the load, and is reported with the file and line.
    virtual void Validate() const {}
    /// Once, active or not, when the whole tree stands with its fields and before any of it wakes.
    virtual void OnBuilt() {}
    /// Once, when the object is first active, even if the component is disabled.
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    /// The start step: once, after the whole scene has woken and before the component's first step of any kind.
    virtual void OnSetup() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After the routines and the animation of the frame.
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    /// Once, if it ever woke, while it and everything destroyed with it can still be reached.
    virtual void OnTeardown() {}

    /// Zone notices reach every woken component of both objects, enabled or not.
    virtual void OnZoneEnter(Collider& /*other*/) {}
    virtual void OnZoneStay(Collider& /*other*/) {}
    virtual void OnZoneExit(Collider& /*other*/) {}

    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// For the engine's own components: the object's world pose has changed since it was last read. This runs in the
    /// middle of the change, so it may do no more than take a note.
    virtual void OnMoved() {}

    using Self = Component;
    static constexpr std::string_view kClassName = "Component";
    template <class List>
    void DeclareFields(List&) {}
    template <class List>
    static void DeclareMessages(List&) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    Id id_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool doomed_ = false;
    bool tornDown_ = false;
};

}  // namespace topsy

/// Names a component class, its base, and the fields that are loaded, copied and dumped. It goes in a public section.
///
///     COMPONENT(Lamp, InteractableObject, m_Glow, m_SoundOn)
#define COMPONENT(Class, Parent, ...)                        \
    using Self = Class;                                      \
    using Base = Parent;                                     \
    static constexpr std::string_view kClassName = #Class;   \
    template <class List>                                    \
    void DeclareFields(List& fields) {                       \
        Base::DeclareFields(fields);                         \
        fields.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

/// Lists up to 16 member functions, of no argument or one, that can be called by name. It follows COMPONENT.
#define MESSAGES(...)                                               \
    template <class List>                                           \
    static void DeclareMessages(List& messages) {                   \
        Base::DeclareMessages(messages);                            \
        TOPSY_RESCAN(TOPSY_RESCAN(TOPSY_ADD_MESSAGES(__VA_ARGS__))) \
    }

// A macro cannot call itself, so each step leaves the next one for a later scan to expand.
#define TOPSY_ADD_MESSAGES(name, ...) \
    messages.Add(#name, &Self::name); \
    __VA_OPT__(TOPSY_ADD_MORE TOPSY_PARENTHESES(__VA_ARGS__))
#define TOPSY_ADD_MORE() TOPSY_ADD_MESSAGES
#define TOPSY_PARENTHESES ()
#define TOPSY_RESCAN(...) \
    TOPSY_SCAN(TOPSY_SCAN(TOPSY_SCAN(TOPSY_SCAN(TOPSY_SCAN(TOPSY_SCAN(TOPSY_SCAN(__VA_ARGS__)))))))
#define TOPSY_SCAN(...) __VA_ARGS__
