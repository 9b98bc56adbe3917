#pragma once

#include "engine/scene/component.h"

namespace topsy {

/// Starts the game once every service has woken: the frame rate, the log's traces, and the first state.
class LevelLoader final : public Component {
public:
    COMPONENT(LevelLoader, Component)

private:
    void OnSetup() override;
};

}  // namespace topsy
