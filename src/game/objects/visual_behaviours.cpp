/*
 * Moves, turns, scales and labels scenery without player input. The classes do their set-up in
 * OnSetup or OnEnabled, and the lasting effects then run from OnFrame, a delayed routine or a
 * tween callback. CameraAlign and ScaleByAngle read the main camera afresh as they run, while
 * RandomLocalTween chains its moves, each finished one starting the next. Turning and growing are
 * scaled by the frame's time, so their speed does not hang on the frame rate.
 */
#include "game/objects/visual_behaviours.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"

namespace topsy {

namespace {

Ref<SceneObject> MainCameraObject() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? Ref<SceneObject>(camera->Object()) : nullptr;
}

Vector3 Forward(Quaternion rotation) {
    return rotation * Vector3(0, 0, 1);
}

}  // namespace

void CameraAlign::OnSetup() {
    m_Transform = Object();
    m_Position = Object().Position();
    m_Camera = MainCameraObject();
}

void CameraAlign::OnFrame() {
    // Looked up again while empty, so a camera that appears after set-up is still found.
    if (!m_Camera) m_Camera = MainCameraObject();
    if (!m_Camera || !App::Instance || !App::Instance->m_Camera) return;
    CameraControll& rig = *App::Instance->m_Camera;
    if (!rig.m_EnabledMovement) return;
    const Vector3 eye = m_Camera->Position();
    // Both tests work by exclusion: All passes both, X only this one, Y only the next.
    if (m_AllignType != AllignType::Y) m_Position.x = eye.x + m_OffsetX;
    if (m_AllignType != AllignType::X) m_Position.y = eye.y + m_OffsetY;
    const Rect floor = rig.GetCurrentFloorRect();
    // Applies to x whichever axis is followed: a floor at -10 with width 20 keeps x from -10 to
    // 10. std::clamp needs a width that is not negative.
    m_Position.x = std::clamp(m_Position.x, floor.x, floor.x + floor.width);
    Object().SetPosition(m_Position);
}

Routine DeactivateAfterDelay::Later() {
    co_await Seconds(m_Delay);
    Deactivate();
}

Routine DestroyAfterDelay::Later() {
    co_await Seconds(m_Delay);
    Destroy(Object());
}

void RandomLocalTween::OnSetup() {
    random_ = Random::SideStream(GetId());
    if (!m_Tween) m_Tween = Object().GetComponent<TweenLocalPosition>();
    if (!m_Tween) m_Tween = Object().AddComponent<TweenLocalPosition>();
    // Kept off until NextMove has set its ends and duration.
    m_Tween->SetEnabled(false);
    NextMove();
}

void RandomLocalTween::NextMove() {
    // With one place or none there is nowhere else to go.
    if (m_Positions.size() < 2 || !m_Tween) return;
    // Draws until the place differs from the last one, which ends because at least two places
    // exist. With the default index of 0, the first move never goes to place 0.
    int index = m_LastIndex;
    while (index == m_LastIndex) index = random_.Range(0, static_cast<int>(m_Positions.size()));
    m_LastIndex = index;
    const Vector3 from = Object().LocalPosition();
    const Vector3 to = m_Positions[static_cast<std::size_t>(index)];
    TweenLocalPosition& tween = *m_Tween;
    tween.from = from;
    tween.to = to;
    // A move from height 2 to height 5 takes 3 seconds, however far it goes sideways.
    tween.duration = std::abs(to.y - from.y) / kUnitsPerSecond;
    tween.onFinished = {this, [this] { NextMove(); }};
    tween.Reset();
    tween.SetEnabled(true);
}

// Clearing the callback breaks the chain; the tween itself is left running to its end.
void RandomLocalTween::StopAnimation() {
    if (m_Tween) m_Tween->onFinished = nullptr;
}

void Rotate::OnFrame() {
    m_Angle += Vector3(m_SpeedX, m_SpeedY, m_SpeedZ) * Time::Delta();
    Object().SetAngles(m_Angle);
}

void RotatingElement::OnFrame() {
    // Multiplying on the right makes the turn about the object's own z, not its parent's.
    Object().SetLocalRotation(Object().LocalRotation() *
                              glm::angleAxis(glm::radians(m_Speed * Time::Delta()), Vector3(0, 0, 1)));
}

float ScaleByAngle::ScaleFor(float degrees) {
    // The lower bound keeps full size up to 2 degrees and prevents a division by zero; 10 degrees
    // gives 1/5.
    const float c = std::clamp(degrees / 2, 1.0f, 180.0f);
    return 1 / c;
}

void ScaleByAngle::OnSetup() {
    RandomStream random = Random::SideStream(GetId());
    m_Offset = static_cast<float>(random.Range(-20, 20));
}

void ScaleByAngle::OnFrame() {
    const Ref<SceneObject> eye = MainCameraObject();
    if (!eye) return;
    const Vector3 own = glm::angleAxis(glm::radians(m_Offset), Vector3(0, 1, 0)) * Forward(Object().Rotation());
    const Vector3 look = Forward(eye->Rotation());
    float angle = 0;
    // A zero vector cannot be normalised, and rounding can push the cosine just past 1, where acos
    // gives NaN.
    if (glm::length(own) > 0 && glm::length(look) > 0) {
        const float cosine = std::clamp(glm::dot(glm::normalize(own), glm::normalize(look)), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
    }
    Object().SetLocalScale(Vector3(ScaleFor(angle)));
}

void SetRenderQueue::SetQueue(std::span<const Ref<Renderer>> renderers, int queue) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->OwnMaterial()->queue = queue;
    }
}

void SetRenderQueue::OnEnabled() {
    const std::vector<Ref<Renderer>> renderers = Object().GetComponentsInTree<Renderer>();
    SetQueue(renderers, queue);
}

void ShowFPS::OnFrame() {
    // Dividing by the time scale undoes slow motion; a scale of 0 is replaced by 1 to avoid
    // dividing by zero.
    const float scale = Time::Scale() > 0 ? Time::Scale() : 1;
    // Closes a tenth of the gap each frame: from 0.02 towards 0.03 gives 0.021.
    m_DeltaTime += (Time::Delta() / scale - m_DeltaTime) * 0.1f;
    m_MiliSec = m_DeltaTime * 1000;
    m_FPS = 1 / m_DeltaTime;
    Gui::Label({0, 0, 100, 30}, fmt::format("{:.1f} ms ({:.0f} fps)", m_MiliSec, m_FPS), {.color = {1, 0, 0, 1}});
}

void CreateMaterialInstance::OnSetup() {
    if (const Ref<SpriteRenderer> sprite = Object().GetComponent<SpriteRenderer>()) {
        sprite->OwnMaterial()->SetColor("_ColorUnder", m_Color);
    }
}

void ScaleTarget::OnFrame() {
    const Vector3 target(m_Target);
    const Vector3 now = Object().LocalScale();
    const Vector3 gap = target - now;
    const float step = m_Speed * Time::Delta();
    const float distance = glm::length(gap);
    // Snapping within one step stops overshoot and keeps a zero gap out of the division. The gap
    // is measured across all three axes, so going from 1 to 2 is 1.73 units, or 1.73 seconds at
    // speed 1.
    Object().SetLocalScale(distance <= step ? target : now + gap / distance * step);
}

}  // namespace topsy
