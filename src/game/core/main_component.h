#pragma once

#include "engine/scene/component.h"

namespace topsy {

/// The base of the building's managers. The hub initialises each of them once, in a fixed order, when the building's
/// scene wakes, so that a manager may rely on those before it.
class MainComponent : public Component {
public:
    COMPONENT(MainComponent, Component)

    virtual void Init() {}
    virtual void LateInit() {}
};

}  // namespace topsy
