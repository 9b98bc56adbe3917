/*
 * Fades pictures over the screen by stepping an alpha once a frame. Starting a fade only records a
 * direction, a wait and an action; the per-frame update then calls StepFade, passes the alpha on
 * and runs the action at the end. Fader drives one replaceable FaderObjectBase in this way, while
 * SplashScreen keeps the same state itself and writes the alpha to its renderers.
 */
#include "services/screen/fader.h"

#include <algorithm>

#include "engine/core/time.h"

namespace topsy {
namespace {

enum class FadeEnd { NotYet, Covered, Cleared };

/// One frame of a fade: waits its frames out, then moves the alpha by the frame's share. A fade in is declared
/// complete one frame after the alpha first reaches 1.
FadeEnd StepFade(float& alpha, int& direction, int& wait, float speed) {
    if (direction == 0) return FadeEnd::NotYet;
    if (wait > 0) {
        --wait;
        return FadeEnd::NotYet;
    }
    const float old = alpha;
    alpha = old + Time::Delta() * static_cast<float>(direction) * speed;
    // The test is on the old alpha, so a frame at full cover is passed on before the action runs.
    // With speed 1 and frames of 0.25 s, alpha goes 0.25, 0.5, 0.75, 1, and the fifth moving frame
    // reports Covered.
    if (direction > 0 && old >= 1) {
        alpha = 1;
        direction = 0;
        return FadeEnd::Covered;
    }
    if (direction < 0 && old <= 0 && alpha <= 0) {
        alpha = 0;
        direction = 0;
        return FadeEnd::Cleared;
    }
    return FadeEnd::NotYet;
}

constexpr int kFaderWait = 5;
constexpr int kSplashWait = 2;

}  // namespace

void FaderObjectBase::StartOut(SceneObject& destination) {
    (void)destination;
    m_Alpha = 0;
    SetAlpha(0);
}

// Alpha is left where it stands, so a fade can turn round halfway. An action still pending from an
// earlier fade is overwritten and never runs.
void FaderObjectBase::FadeIn(Callback<> action) {
    m_Direction = 1;
    m_Wait = kFaderWait;
    m_Action = std::move(action);
}

void FaderObjectBase::FadeOut(Callback<> action) {
    m_Direction = -1;
    m_Wait = kFaderWait;
    m_Action = std::move(action);
}

void FaderObjectBase::Update() {
    // Read before the step, because StepFade clears the direction on the last frame and the final
    // alpha of exactly 0 or 1 must still reach SetAlpha.
    const bool fading = m_Direction != 0;
    const FadeEnd end = StepFade(m_Alpha, m_Direction, m_Wait, m_Speed);
    if (fading) SetAlpha(m_Alpha);
    if (end == FadeEnd::NotYet) return;
    if (end == FadeEnd::Cleared) EndOfFader();
    // The action is taken out of the member before it runs, so it can start another fade and store
    // a new action without losing it.
    std::exchange(m_Action, {})();
}

void Fader::FadeIn(std::shared_ptr<FaderObjectBase> fader, Callback<> action) {
    if (m_Fader) m_Fader->Destroy();
    m_Fader = std::move(fader);
    // StartOut resets the alpha to 0, so it has to come before FadeIn. The fader passed in must
    // not be null.
    m_Fader->StartOut(Object());
    m_Fader->FadeIn(std::move(action));
}

void Fader::FadeOut(Callback<> action) {
    // The picture stays in m_Fader after it has cleared, so the next FadeIn still calls Destroy on
    // it.
    if (m_Fader) m_Fader->FadeOut(std::move(action));
}

void SplashScreen::OnWake() {
    InstanceBehaviour::OnWake();
    if (m_Renderers.empty() && m_Fader) m_Renderers = m_Fader->GetComponentsInTree<Renderer>(Include::InactiveToo);
    if (_landscapeOnlyError) _landscapeOnlyError->SetActive(false);
}

void SplashScreen::StartSplash() {
    m_Alpha = 1;
    SetAlpha(1);
}

void SplashScreen::FadeInSplash(Callback<> action, bool logo) {
    (void)logo;
    m_Direction = 1;
    m_Wait = kSplashWait;
    m_Action = std::move(action);
}

void SplashScreen::FadeOutSplash(Callback<> action) {
    m_Direction = -1;
    m_Wait = kSplashWait;
    m_Action = std::move(action);
}

void SplashScreen::OnFrame() {
    const bool fading = m_Direction != 0;
    const FadeEnd end = StepFade(m_Alpha, m_Direction, m_Wait, m_FadeSpeed);
    if (fading) SetAlpha(m_Alpha);
    if (end != FadeEnd::NotYet) std::exchange(m_Action, {})();
}

void SplashScreen::SetAlpha(float alpha) {
    // StepFade may overshoot by part of a frame, for example to 1.02 or -0.02.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (const Ref<Renderer>& renderer : m_Renderers) {
        if (renderer) renderer->OwnMaterial()->color = Color{1, 1, 1, alpha};
    }
    // At or below this alpha the cover and its camera are switched off, which is also what IsOn
    // reports.
    const bool shown = alpha > 0.0001f;
    if (m_Fader) m_Fader->SetActive(shown);
    if (m_Camera) m_Camera->SetActive(shown);
}

}  // namespace topsy
