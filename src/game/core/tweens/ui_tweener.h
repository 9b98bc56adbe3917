#pragma once

#include <cmath>
#include <string>

#include "engine/animation/curve.h"
#include "engine/core/callback.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// A clock of real time for the tweens that ignore the game's time scale. It hands out whole milliseconds, carries the
/// rest over, and never more than a second at once, so a pause does not make a tween jump.
class IgnoreTimeScale : public Component {
public:
    COMPONENT(IgnoreTimeScale, Component)

    float realTime() const { return mRt; }
    float realTimeDelta() const { return mTimeDelta; }

protected:
    void OnEnabled() override;
    /// Advances the clock and answers the delta of this step.
    float UpdateRealTimeDelta();

    float mRt = 0;
    float mTimeStart = 0;
    float mTimeDelta = 0;
    float mActual = 0;
    bool mTimeStarted = false;
};

/// Moves a factor from 0 to 1 over a duration, eases it and writes a value for it every frame. Each concrete tween
/// writes one property; its static Begin functions reuse the tween already on the object.
class UITweener : public IgnoreTimeScale {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    using OnFinished = Callback<>;

    OnFinished onFinished;
    Method method = Method::Linear;
    Style style = Style::Once;
    /// Applied after the easing; none maps every factor onto itself.
    std::optional<Curve> animationCurve;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;
    /// Gets the message `callWhenFinished`, with the tween as its argument, when a Once tween ends.
    Ref<SceneObject> eventReceiver;
    std::string callWhenFinished;
    COMPONENT(UITweener, IgnoreTimeScale, method, style, animationCurve, ignoreTimeScale, delay, duration,
              steeperCurves, tweenGroup, eventReceiver, callWhenFinished)

    /// The signed rate, in factor units a second.
    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    int direction() const { return mAmountPerDelta < 0 ? -1 : 1; }

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Reset();
    /// Runs again from its start, as set up now.
    void Restart() {
        Reset();
        SetEnabled(true);
    }
    void Toggle();
    void Sample(float factor, bool isFinished);
    /// One step of the tween's clock.
    void Step();

    /// The object's tween of this class, reused or added, set to run once from its start over `duration`.
    template <class T>
    static T& Begin(SceneObject& go, float duration) {
        T* tween = nullptr;
        go.ForEach<T>([&](T& each) {
            if (!tween && !each.IsDoomed()) tween = &each;
        });
        if (!tween) tween = go.AddComponent<T>().Get();
        tween->Restart(duration);
        return *tween;
    }

    /// Where the shortcut of a factory applies: with no duration the end value is written at once, and nothing is
    /// called back.
    bool FinishAtOnce();

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void OnSetup() override;
    void OnFrame() override;
    void OnDisabled() override { mStarted = false; }

    bool mStarted = false;
    float mStartTime = 0;
    /// The duration that the rate was last worked out for; none at first.
    float mDuration = -1;
    float mAmountPerDelta = 1;
    float mFactor = 0;

private:
    void Restart(float newDuration);

    std::int64_t steppedInFrame_ = -1;
};

/// The easings, on a factor from 0 to 1.
float EaseFactor(float factor, UITweener::Method method, bool steeper);
float BounceLogic(float value);

}  // namespace topsy
