#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"

namespace topsy {

class TweenAdaptive;

/// One channel of an adaptive tween: what it moves, and how it eases.
class TweenAdaptiveEntityBase {
public:
    virtual ~TweenAdaptiveEntityBase() = default;

    virtual void Reset() {}
    /// The step of each frame while the tween runs.
    virtual void Update() {}
    virtual void OnFirstFrameAfterGo() {}
    virtual void RunUpdateMethod() {}
    virtual void RunStartMethod() {}
    virtual bool IsCompleted() const { return true; }
    virtual Callback<> GetFinishMethod() const { return {}; }

    void SetParent(TweenAdaptive& parent) { m_Parent = &parent; }
    /// Goes back to the tween, to go on setting it up.
    TweenAdaptive& Next() const { return *m_Parent; }

protected:
    SceneObject& Target() const;
    float DeltaTime() const;

    TweenAdaptive* m_Parent = nullptr;
};

/// The easing that all channels share. Each frame a channel covers the frame's share of the time left, and it uses up
/// that time more slowly than it passes when its ease-out factor is below 1, so that it nears the target
/// exponentially. An ease-in factor starts it from standstill: full speed comes after 10 / factor seconds.
template <class T>
class TweenAdaptiveEntity : public TweenAdaptiveEntityBase {
public:
    T& SmoothOut(float f) {
        m_SmoothOut = f;
        return Self();
    }
    /// Restarts the ease-in from standstill.
    T& SmoothIn(float f) {
        m_SmoothIn = f;
        m_SmoothMul = 0;
        return Self();
    }
    T& StartMethod(Callback<> callback) {
        m_StartMethod = std::move(callback);
        return Self();
    }
    T& UpdateMethod(Callback<> callback) {
        m_UpdateMethod = std::move(callback);
        return Self();
    }
    T& FinishMethod(Callback<> callback) {
        m_FinishMethod = std::move(callback);
        return Self();
    }

    void Reset() override {
        m_SmoothOut = 1;
        m_SmoothIn = 0;
        m_SmoothMul = 1;
        m_FinishMethod = {};
        m_StartMethod = {};
        m_UpdateMethod = {};
    }
    void Update() override {
        if (m_SmoothMul < 1) m_SmoothMul = std::clamp(m_SmoothMul + DeltaTime() * m_SmoothIn * 0.1f, 0.0f, 1.0f);
    }
    void RunStartMethod() override { m_StartMethod(); }
    void RunUpdateMethod() override { m_UpdateMethod(); }
    Callback<> GetFinishMethod() const override { return m_FinishMethod; }

    float m_SmoothOut = 1;
    float m_SmoothIn = 0;
    float m_SmoothMul = 1;
    Callback<> m_FinishMethod;
    Callback<> m_StartMethod;
    Callback<> m_UpdateMethod;

protected:
    /// True once the value has arrived.
    bool MoveVector3(Vector3& current, Vector3 target, float& timeLeft, float delta) const {
        if (timeLeft <= 0.0001f || glm::distance(current, target) < 0.003f) {
            current = target;
            timeLeft = 0;
            return true;
        }
        const float k = std::min(delta / timeLeft, 1.0f);
        current += (target - current) * (k * m_SmoothMul * m_SmoothMul);
        timeLeft -= std::max(m_SmoothOut * delta * m_SmoothMul, 0.0001f);
        return false;
    }
    bool MoveFloat(float& current, float target, float& timeLeft) const {
        if (timeLeft <= 0.0001f || std::abs(current - target) < 0.0001f) {
            current = target;
            return true;
        }
        current += (target - current) * std::min(DeltaTime() / timeLeft, 1.0f);
        timeLeft -= DeltaTime();
        return false;
    }
    /// Disables the channel and runs its own finish callback.
    void Arrive(bool& enabled) {
        enabled = false;
        m_FinishMethod();
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};

class LocalPositionTA final : public TweenAdaptiveEntity<LocalPositionTA> {
public:
    LocalPositionTA& Set(Vector3 target, float time);
    void Reset() override;
    void Update() override;
    bool IsCompleted() const override { return !m_ToPositionEnabled; }

    bool m_ToPositionEnabled = false;
    float m_ToPositionTime = 0;  ///< Seconds left.
    Vector3 m_ToPosition{0};
};

class LocalScaleTA final : public TweenAdaptiveEntity<LocalScaleTA> {
public:
    LocalScaleTA& Set(Vector3 target, float time);
    void Reset() override;
    void Update() override;
    /// A mirrored axis that is to end up the other way round flips at once.
    void OnFirstFrameAfterGo() override;
    bool IsCompleted() const override { return !m_ToScaleEnabled; }

    bool m_ToScaleEnabled = false;
    float m_ToScaleTime = 0;
    Vector3 m_ToScale{0};
};

/// Turns each axis the short way round, within 180 degrees of its target.
class LocalRotationTA final : public TweenAdaptiveEntity<LocalRotationTA> {
public:
    LocalRotationTA& Set(Vector3 target, float time);
    LocalRotationTA& NoValidateRotation() {
        m_ValidateRotation = false;
        return *this;
    }
    void Reset() override;
    void Update() override;
    void OnFirstFrameAfterGo() override;
    bool IsCompleted() const override { return !m_ToRotationEnabled; }

    float ValidateAngle(float angle) const;
    /// target - current, brought into -180 to 180.
    float GetAngleDifference(float current, float target) const;

    bool m_ToRotationEnabled = false;
    float m_ToRotationTime = 0;
    Vector3 m_ToRotation{0};
    bool m_ValidateRotation = true;
    Vector3 m_Rotation{0};
};

/// Moves in world space.
class PositionTA final : public TweenAdaptiveEntity<PositionTA> {
public:
    PositionTA& Set(Vector3 target, float time);
    void Reset() override;
    void Update() override;
    void OnFirstFrameAfterGo() override;
    bool IsCompleted() const override { return !m_ToPositionEnabled; }

    bool m_ToPositionEnabled = false;
    float m_ToPositionTime = 0;
    Vector3 m_ToPosition{0};
    Vector3 m_Position{0};
};

/// A tween driven from code, of one object's pose: ask it for the channels you need, set them, and Go. Late in each
/// frame it steps them; once all have arrived it resets and disables itself and then runs its finish callback, which
/// may start it again. Channels are kept and reused, so a running tween allocates nothing.
class TweenAdaptive final : public Component {
public:
    COMPONENT(TweenAdaptive, Component)

    /// The object's tween, added if it has none.
    static TweenAdaptive& Begin(SceneObject& object);

    /// The channel of that kind, made on first use; it keeps its settings.
    template <class T>
    T& New() {
        for (const auto& entity : m_Entities) {
            if (typeid(*entity) == typeid(T)) return static_cast<T&>(*entity);
        }
        auto made = std::make_unique<T>();
        made->SetParent(*this);
        made->Reset();
        T& channel = *made;
        m_Entities.push_back(std::move(made));
        return channel;
    }

    TweenAdaptive& Delay(float seconds);
    TweenAdaptive& DelayUpdateFrames(int frames);
    TweenAdaptive& DelayFixedUpdateFrames(int steps);
    TweenAdaptive& FinishMethod(Callback<> callback);
    TweenAdaptive& StartMethod(Callback<> callback);
    TweenAdaptive& UpdateMethod(Callback<> callback);
    TweenAdaptive& Go();
    /// Resets everything and disables the tween; no callback runs.
    TweenAdaptive& Stop();

    float m_Delay = 0;  ///< Seconds of game time.
    int m_DelayUpdateFrames = 0;
    int m_DelayFixedUpdateFrames = 0;
    Callback<> m_FinishMethod;
    Callback<> m_StartMethod;
    Callback<> m_UpdateMethod;
    bool m_FirstFrameAfterGo = false;
    std::vector<std::unique_ptr<TweenAdaptiveEntityBase>> m_Entities;

private:
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void Reset();

    /// Callbacks may add channels, so the walk goes by index.
    template <class Step>
    void ForEachEntity(Step&& step) {
        for (std::size_t i = 0; i < m_Entities.size(); ++i) step(*m_Entities[i]);
    }
};

}  // namespace topsy
