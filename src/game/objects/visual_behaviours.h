#pragma once

#include <span>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

// Decoration that moves on its own and takes no touches.

enum class AllignType { All, X, Y };

/// A background layer that follows the camera along one or both axes while the camera may move, and stays within the
/// current floor.
class CameraAlign final : public Component {
public:
    float m_OffsetX = 0;
    float m_OffsetY = 0;
    /// Where it stands; the axes it does not follow keep their first values.
    Vector3 m_Position{0};
    Ref<SceneObject> m_Transform;
    Ref<SceneObject> m_Camera;
    AllignType m_AllignType = AllignType::X;
    COMPONENT(CameraAlign, Component, m_OffsetX, m_OffsetY, m_Position, m_Transform, m_Camera, m_AllignType)

private:
    void OnSetup() override;
    void OnFrame() override;
};

/// Hides its object this many seconds after it first starts.
class DeactivateAfterDelay final : public Component {
public:
    float m_Delay = 0;
    COMPONENT(DeactivateAfterDelay, Component, m_Delay)

    void Deactivate() { Object().SetActive(false); }

private:
    void OnSetup() override { StartPausingRoutine(Later()); }
    Routine Later();
};

/// Removes its object this many seconds after it first starts.
class DestroyAfterDelay final : public Component {
public:
    float m_Delay = 1;
    COMPONENT(DestroyAfterDelay, Component, m_Delay)

private:
    void OnSetup() override { StartPausingRoutine(Later()); }
    Routine Later();
};

/// Drifts for ever from one of its places to another, at one unit of height a second, never to the same place twice
/// in a row. With fewer than two places it stays where it is.
class RandomLocalTween final : public Component {
public:
    int m_LastIndex = 0;
    /// Within its parent.
    std::vector<Vector3> m_Positions;
    Ref<TweenLocalPosition> m_Tween;
    COMPONENT(RandomLocalTween, Component, m_LastIndex, m_Positions, m_Tween)

    /// Only the rise or fall counts towards a move's time.
    static constexpr float kUnitsPerSecond = 1;

    /// The move under way is the last.
    void StopAnimation();

private:
    void OnSetup() override;
    void NextMove();

    /// Decoration draws from a stream of its own, and leaves the game's numbers alone.
    RandomStream random_;
};

/// Turns steadily in the world, in degrees a second about each axis.
class Rotate final : public Component {
public:
    Vector3 m_Angle{0};
    float m_SpeedY = 50;
    float m_SpeedX = 0;
    float m_SpeedZ = 0;
    COMPONENT(Rotate, Component, m_Angle, m_SpeedY, m_SpeedX, m_SpeedZ)

private:
    void OnSetup() override { m_Angle = Object().Angles(); }
    void OnFrame() override;
};

/// Turns about its own z, in degrees a second.
class RotatingElement final : public Component {
public:
    float m_Speed = 90;
    COMPONENT(RotatingElement, Component, m_Speed)

private:
    void OnFrame() override;
};

/// Full size while it faces the way the camera looks, and smaller as it turns away.
class ScaleByAngle final : public Component {
public:
    /// A turn of its own about y, in whole degrees.
    float m_Offset = 0;
    COMPONENT(ScaleByAngle, Component, m_Offset)

    /// The scale for an angle in degrees between the two directions.
    static float ScaleFor(float degrees);

private:
    void OnSetup() override;
    void OnFrame() override;
};

/// Draws the object and its children in a render queue of their own.
class SetRenderQueue final : public Component {
public:
    int queue = 2002;
    COMPONENT(SetRenderQueue, Component, queue)

    static void SetQueue(std::span<const Ref<Renderer>> renderers, int queue);

private:
    void OnEnabled() override;
};

/// A frame-time label in the corner, for testing.
class ShowFPS final : public Component {
public:
    /// Eased towards the real time of a frame.
    float m_DeltaTime = 0.02f;
    float m_MiliSec = 0;
    float m_FPS = 0;
    COMPONENT(ShowFPS, Component, m_DeltaTime, m_MiliSec, m_FPS)

private:
    void OnFrame() override;
};

/// Gives the sprite's own material a colour where its picture is clear.
class CreateMaterialInstance final : public Component {
public:
    Color m_Color = Color::White();
    COMPONENT(CreateMaterialInstance, Component, m_Color)

private:
    void OnSetup() override;
};

/// Grows or shrinks towards a uniform scale at a steady rate.
class ScaleTarget final : public Component {
public:
    float m_Target = 1;
    /// Scale units a second.
    float m_Speed = 1;
    COMPONENT(ScaleTarget, Component, m_Target, m_Speed)

private:
    void OnFrame() override;
};

namespace Extensions {
/// The elements from `start` on.
template <class T>
std::vector<T> Splice(const std::vector<T>& array, std::size_t start) {
    if (start >= array.size()) return {};
    return {array.begin() + static_cast<std::ptrdiff_t>(start), array.end()};
}
}  // namespace Extensions

}  // namespace topsy
