#pragma once

#include "game/core/tweens/ui_tweener.h"

namespace topsy {

/// Moves the object in the world.
class TweenPosition final : public UITweener {
public:
    Vector3 from{0};
    Vector3 to{0};
    COMPONENT(TweenPosition, UITweener, from, to)

    /// The first vector is the target and the second the start.
    static TweenPosition& Begin(SceneObject& go, float duration, Vector3 pos, Vector3 from);
    static TweenPosition& Begin(SceneObject& go, float duration, Vector3 pos, Vector3 from, OnFinished onFinished,
                                Method method);
    static TweenPosition& Begin(SceneObject& go, float delay, float duration, Vector3 pos, Vector3 from,
                                OnFinished onFinished, Method method);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves the object within its parent.
class TweenLocalPosition final : public UITweener {
public:
    Vector3 from{0};
    Vector3 to{0};
    COMPONENT(TweenLocalPosition, UITweener, from, to)

    static TweenLocalPosition& Begin(SceneObject& go, float duration, Vector3 pos);
    static TweenLocalPosition& Begin(SceneObject& go, float duration, Vector3 pos, Method method);
    static TweenLocalPosition& Begin(SceneObject& go, float duration, Vector3 pos, OnFinished onFinished,
                                     Method method);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Turns the object within its parent, by the shorter way between two sets of angles.
class TweenRotation final : public UITweener {
public:
    Vector3 from{0};
    Vector3 to{0};
    COMPONENT(TweenRotation, UITweener, from, to)

    static TweenRotation& Begin(SceneObject& go, float duration, Quaternion rot);
    static TweenRotation& Begin(SceneObject& go, float duration, Vector3 euler);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenScale final : public UITweener {
public:
    Vector3 from{1};
    Vector3 to{1};
    COMPONENT(TweenScale, UITweener, from, to)

    /// Here the first vector is the start.
    static TweenScale& Begin(SceneObject& go, float duration, Vector3 from, Vector3 to, float delay, Method method);
    static TweenScale& Begin(SceneObject& go, float duration, Vector3 scale, OnFinished onFinished = nullptr);
    static TweenScale& Begin(SceneObject& go, float duration, Vector3 from, Vector3 to, OnFinished onFinished);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Carries the object's world pose over to another object's, from a given one or from where it stood at the start.
class TweenTransform final : public UITweener {
public:
    Ref<SceneObject> from;
    Ref<SceneObject> to;
    /// The last step makes the object a child of `to`.
    bool parentWhenFinished = false;
    COMPONENT(TweenTransform, UITweener, from, to, parentWhenFinished)

    static TweenTransform& Begin(SceneObject& go, float duration, Ref<SceneObject> to);
    static TweenTransform& Begin(SceneObject& go, float duration, Ref<SceneObject> from, Ref<SceneObject> to);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    std::optional<Vector3> mPos;
    Quaternion mRot{1, 0, 0, 0};
    Vector3 mScale{1};
};

}  // namespace topsy
