#include "app/interstitial_link.h"

#include "monetization/ads/interstitial_gate.h"

namespace topsy {
namespace {

/// The gate of the current manager; none while no working manager exists.
std::shared_ptr<ads::InterstitialAdsProvider> CurrentGate() {
    return std::dynamic_pointer_cast<ads::InterstitialAdsProvider>(
        ads::AdsManager::Instance()->interstitialAdsProvider());
}

}  // namespace

void InterstitialGateLink::OnWake() {
    Links().interstitial.Join(*this, *this);
}

void InterstitialGateLink::OnTeardown() {
    Links().interstitial.Leave();
}

void InterstitialGateLink::RegisterLevelChange() {
    if (const auto gate = CurrentGate()) {
        gate->RegisterLevelChange();
    } else {
        Log::Error("CameraControll: InterstitialAdsProvider was not set.");
    }
}

std::optional<std::string> InterstitialGateLink::TryShowInterstitial() {
    const auto gate = CurrentGate();
    if (!gate) return std::nullopt;
    const auto answer = gate->TryGetInterstitial();
    if (const auto canShow = ads::InterstitialAdsProviderExts::AsCanShow(answer)) {
        // The ride goes on; the show ends by itself.
        canShow->Show().Forget();
        return std::nullopt;
    }
    return answer->ToString();
}

}  // namespace topsy
