#pragma once

#include "engine/animation/poser.h"
#include "engine/core/run_service.h"
#include "engine/scene/roster.h"

namespace topsy {

/// The base of the components that play clips. They advance after the frame's routines and before its late steps, and
/// stand still while they are not running.
class Animation : public Component {
public:
    COMPONENT(Animation, Component)

    /// Moves on by `seconds` of game time and poses the objects. With 0 it only shows the present moment.
    virtual void Advance(float seconds) = 0;

protected:
    void OnEnabled() override;

    Poser poser_;
};

class Animations : public RunService<Animations> {
public:
    void Join(Animation& animation) { running_.Join(animation); }
    void Advance(float seconds);

private:
    Roster<Animation> running_;
};

}  // namespace topsy
