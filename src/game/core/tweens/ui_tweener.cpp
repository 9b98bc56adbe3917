/*
 * Turns elapsed time into an eased factor and passes it to OnUpdate. Step takes a delta from the
 * real or the scaled clock, moves mFactor by the signed rate, and wraps, reflects or ends it
 * according to style; Sample then shapes the factor through EaseFactor and the optional curve.
 * Step also notes the frame it ran in, which OnSetup and OnFrame check so that a tween started by
 * Play does not advance twice in one frame.
 */
#include "game/core/tweens/ui_tweener.h"

#include <numbers>

#include "engine/core/time.h"

namespace topsy {

void IgnoreTimeScale::OnEnabled() {
    mTimeStarted = true;
    mTimeDelta = 0;
    mTimeStart = Time::RealNow();
}

float IgnoreTimeScale::UpdateRealTimeDelta() {
    mRt = Time::RealNow();
    if (mTimeStarted) {
        // The rounding rest stays in mActual and may be negative: 16.6 ms hands out 17 and carries
        // -0.4, so the next 16.6 ms hands out 16. The cap comes after the subtraction, so time
        // beyond one second is dropped and not paid out later.
        mActual += std::max(mRt - mTimeStart, 0.0f);
        mTimeDelta = std::nearbyint(mActual * 1000) / 1000;
        mActual -= mTimeDelta;
        mTimeDelta = std::min(mTimeDelta, 1.0f);
        mTimeStart = mRt;
    } else {
        mTimeStarted = true;
        mTimeStart = mRt;
        mTimeDelta = 0;
    }
    return mTimeDelta;
}

float BounceLogic(float v) {
    if (v < 0.363636f) return 7.5685f * v * v;
    if (v < 0.727272f) return 7.5625f * (v - 0.545454f) * (v - 0.545454f) + 0.75f;
    if (v < 0.90909f) return 7.5625f * (v - 0.818181f) * (v - 0.818181f) + 0.9375f;
    return 7.5625f * (v - 0.9545454f) * (v - 0.9545454f) + 0.984375f;
}

float EaseFactor(float v, UITweener::Method method, bool steeper) {
    constexpr float kPi = std::numbers::pi_v<float>;
    v = std::clamp(v, 0.0f, 1.0f);
    switch (method) {
        case UITweener::Method::EaseIn:
            v = 1 - std::sin(kPi / 2 * (1 - v));
            return steeper ? v * v : v;
        case UITweener::Method::EaseOut:
            v = std::sin(kPi / 2 * v);
            return steeper ? 1 - (1 - v) * (1 - v) : v;
        case UITweener::Method::EaseInOut: {
            v = v - std::sin(2 * kPi * v) / (2 * kPi);
            if (!steeper) return v;
            // Works on the distance from the middle: v = 0.25 has become about 0.091 above, so w
            // is about -0.818, rest 0.182 and the result 0.017.
            const float w = 2 * v - 1;
            const float sign = w >= 0 ? 1.0f : -1.0f;
            const float rest = 1 - std::abs(w);
            return 0.5f + 0.5f * sign * (1 - rest * rest);
        }
        case UITweener::Method::BounceIn:
            return BounceLogic(v);
        case UITweener::Method::BounceOut:
            return 1 - BounceLogic(1 - v);
        default:
            return v;
    }
}

float UITweener::amountPerDelta() {
    // A new duration yields a positive rate, so Play and Toggle set the direction after this call.
    // Without a duration, the rate of 1000 crosses the whole range in about a millisecond.
    if (mDuration != duration) {
        mDuration = duration;
        mAmountPerDelta = duration > 0 ? std::abs(1 / duration) : 1000;
    }
    return mAmountPerDelta;
}

void UITweener::Play(bool forward) {
    mAmountPerDelta = std::abs(amountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    Step();
}

void UITweener::Reset() {
    mStarted = false;
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Toggle() {
    const float rate = amountPerDelta();
    mAmountPerDelta = mFactor > 0 ? -rate : std::abs(rate);
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    float v = EaseFactor(factor, method, steeperCurves);
    if (animationCurve) v = animationCurve->Evaluate(v);
    OnUpdate(v, isFinished);
}

// The abs matters because a reused tween with an unchanged duration still has its cached rate,
// which is negative after a reverse run. The method, delay, ignoreTimeScale and steeperCurves keep
// the values of the earlier run.
void UITweener::Restart(float newDuration) {
    mStarted = false;
    duration = newDuration;
    mFactor = 0;
    mAmountPerDelta = std::abs(amountPerDelta());
    style = Style::Once;
    animationCurve.reset();
    onFinished = nullptr;
    eventReceiver = nullptr;
    callWhenFinished.clear();
    SetEnabled(true);
}

bool UITweener::FinishAtOnce() {
    if (duration > 0) return false;
    Sample(1, true);
    SetEnabled(false);
    return true;
}

void UITweener::OnSetup() {
    // A tween that Play has just stepped has had this frame's time.
    if (steppedInFrame_ != Time::Frame()) Step();
}

void UITweener::OnFrame() {
    // The start step has already taken this frame's time.
    if (steppedInFrame_ == Time::Frame()) return;
    Step();
}

void UITweener::Step() {
    steppedInFrame_ = Time::Frame();
    // The delta comes first because UpdateRealTimeDelta also refreshes mRt, read next. It is taken
    // even while the delay runs, so the wait does not pile up into one jump.
    const float delta = ignoreTimeScale ? UpdateRealTimeDelta() : Time::Delta();
    const float now = ignoreTimeScale ? mRt : Time::Now();
    if (!mStarted) {
        mStarted = true;
        mStartTime = now + delay;
    }
    if (now < mStartTime) return;

    mFactor += amountPerDelta() * delta;
    if (style == Style::Loop) {
        if (mFactor > 1) mFactor -= std::floor(mFactor);
        Sample(mFactor, false);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
        Sample(mFactor, false);
    } else if (mFactor >= 0 && mFactor <= 1) {
        Sample(mFactor, false);
    } else {
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
        // Either may start the tween again, or end it along with its object.
        const OnFinished finished = onFinished;
        finished();
        if (eventReceiver && !callWhenFinished.empty()) eventReceiver->SendMessage(callWhenFinished, this);
        // Checked after the callbacks: one that calls PlayReverse or Restart leaves a factor and
        // rate that no longer match an end, and the tween stays enabled.
        if ((mFactor == 1 && mAmountPerDelta > 0) || (mFactor == 0 && mAmountPerDelta < 0)) SetEnabled(false);
    }
}

}  // namespace topsy
