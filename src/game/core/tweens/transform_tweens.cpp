/*
 * Implements the tweens of an object's position, rotation and scale, and one that carries it
 * towards another object's pose. Begin stores the ends and options in the tween that
 * UITweener::Begin returns, and OnUpdate blends the ends by the factor and writes the result to
 * the object. Shorter Begin overloads mostly forward to fuller ones. Callbacks are stored as
 * given, without a wrapper that removes the tween.
 */
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

void TweenPosition::OnUpdate(float factor, bool) {
    // Writes the world position, so a parent's movement does not shift the path.
    Object().SetPosition(from * (1 - factor) + to * factor);
}

// The target `pos` comes before the start `from`; TweenScale takes them the other way round.
TweenPosition& TweenPosition::Begin(SceneObject& go, float duration, Vector3 pos, Vector3 from) {
    auto& tween = UITweener::Begin<TweenPosition>(go, duration);
    tween.from = from;
    tween.to = pos;
    tween.FinishAtOnce();
    return tween;
}

TweenPosition& TweenPosition::Begin(SceneObject& go, float duration, Vector3 pos, Vector3 from, OnFinished onFinished,
                                    Method method) {
    return Begin(go, 0, duration, pos, from, std::move(onFinished), method);
}

// Here the delay stands before the duration, so swapping the two numbers still compiles.
TweenPosition& TweenPosition::Begin(SceneObject& go, float delay, float duration, Vector3 pos, Vector3 from,
                                    OnFinished onFinished, Method method) {
    auto& tween = UITweener::Begin<TweenPosition>(go, duration);
    tween.delay = delay;
    tween.from = from;
    tween.to = pos;
    tween.onFinished = std::move(onFinished);
    tween.method = method;
    tween.FinishAtOnce();
    return tween;
}

void TweenLocalPosition::OnUpdate(float factor, bool) {
    Object().SetLocalPosition(from * (1 - factor) + to * factor);
}

TweenLocalPosition& TweenLocalPosition::Begin(SceneObject& go, float duration, Vector3 pos) {
    auto& tween = UITweener::Begin<TweenLocalPosition>(go, duration);
    // The start is where the object is at this call, in its parent's space.
    tween.from = go.LocalPosition();
    tween.to = pos;
    tween.FinishAtOnce();
    return tween;
}

TweenLocalPosition& TweenLocalPosition::Begin(SceneObject& go, float duration, Vector3 pos, Method method) {
    return Begin(go, duration, pos, nullptr, method);
}

TweenLocalPosition& TweenLocalPosition::Begin(SceneObject& go, float duration, Vector3 pos, OnFinished onFinished,
                                              Method method) {
    auto& tween = UITweener::Begin<TweenLocalPosition>(go, duration);
    tween.from = go.LocalPosition();
    tween.to = pos;
    tween.onFinished = std::move(onFinished);
    tween.method = method;
    tween.FinishAtOnce();
    return tween;
}

void TweenRotation::OnUpdate(float factor, bool) {
    // Slerp takes the shorter way round: three quarters of a turn forward plays as a quarter turn
    // back, and ends a full turn apart give no motion.
    Object().SetLocalRotation(glm::slerp(FromEuler(from), FromEuler(to), factor));
}

TweenRotation& TweenRotation::Begin(SceneObject& go, float duration, Quaternion rot) {
    return Begin(go, duration, ToEuler(rot));
}

TweenRotation& TweenRotation::Begin(SceneObject& go, float duration, Vector3 euler) {
    auto& tween = UITweener::Begin<TweenRotation>(go, duration);
    tween.from = go.LocalAngles();
    tween.to = euler;
    tween.FinishAtOnce();
    return tween;
}

void TweenScale::OnUpdate(float factor, bool) {
    // Blends each axis by itself: from 1 to 0.6 at factor 0.5 gives 0.8.
    Object().SetLocalScale(from * (1 - factor) + to * factor);
}

TweenScale& TweenScale::Begin(SceneObject& go, float duration, Vector3 from, Vector3 to, float delay, Method method) {
    auto& tween = UITweener::Begin<TweenScale>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.delay = delay;
    tween.method = method;
    return tween;
}

TweenScale& TweenScale::Begin(SceneObject& go, float duration, Vector3 scale, OnFinished onFinished) {
    // Reads the present scale as the start, which lets SwallowInto's second step shrink on from
    // where the first left off.
    return Begin(go, duration, go.LocalScale(), scale, std::move(onFinished));
}

TweenScale& TweenScale::Begin(SceneObject& go, float duration, Vector3 from, Vector3 to, OnFinished onFinished) {
    auto& tween = UITweener::Begin<TweenScale>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.onFinished = std::move(onFinished);
    return tween;
}

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    // Without a target nothing moves, and the parent is not changed either.
    if (!to) return;
    SceneObject& self = Object();
    // An empty mPos marks that the start pose is not yet taken. It is captured at the first update
    // rather than in Begin, and stands in whenever `from` is empty.
    if (!mPos) {
        mPos = self.Position();
        mRot = self.Rotation();
        mScale = self.LocalScale();
    }
    const Vector3 fromPosition = from ? from->Position() : *mPos;
    const Quaternion fromRotation = from ? from->Rotation() : mRot;
    const Vector3 fromScale = from ? from->LocalScale() : mScale;
    // Both ends are read live, so the path follows a moving target. Position and rotation are in
    // world space, but scale is local.
    self.SetPosition(Lerp(fromPosition, to->Position(), factor));
    self.SetLocalScale(Lerp(fromScale, to->LocalScale(), factor));
    self.SetRotation(glm::slerp(fromRotation, to->Rotation(), factor));
    // Comes after the pose is written, and only on the finishing update.
    if (parentWhenFinished && isFinished) self.SetParent(to);
}

TweenTransform& TweenTransform::Begin(SceneObject& go, float duration, Ref<SceneObject> to) {
    return Begin(go, duration, nullptr, to);
}

TweenTransform& TweenTransform::Begin(SceneObject& go, float duration, Ref<SceneObject> from, Ref<SceneObject> to) {
    auto& tween = UITweener::Begin<TweenTransform>(go, duration);
    tween.from = from;
    tween.to = to;
    // Clears any earlier start pose, so the next update captures the object where it is then.
    tween.mPos.reset();
    tween.FinishAtOnce();
    return tween;
}

}  // namespace topsy
