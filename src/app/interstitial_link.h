#pragma once

#include "engine/scene/component.h"
#include "game/core/links.h"

namespace topsy {

/// Lets the camera's rides reach the ads' interstitial gate, through whatever manager is current.
class InterstitialGateLink final : public Component, public InterstitialGate {
public:
    COMPONENT(InterstitialGateLink, Component)

    void RegisterLevelChange() override;
    std::optional<std::string> TryShowInterstitial() override;

private:
    void OnWake() override;
    void OnTeardown() override;
};

}  // namespace topsy
