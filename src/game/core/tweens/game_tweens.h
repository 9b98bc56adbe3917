#pragma once

#include "engine/gui/graphic.h"
#include "engine/render/camera.h"
#include "engine/render/lines.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/tweens/ui_tweener.h"

namespace topsy {

class MovingObject;

/// The fall: y runs from `from` to `to` inside the floor, at the depth of the landing point, fixed when it begins.
/// It removes itself once it has called back.
class TweenPositionY final : public UITweener {
public:
    float from = 0;
    float to = 0;
    int floor = -1;
    float groundZ = 0;
    float FinalZ = 0;
    COMPONENT(TweenPositionY, UITweener, from, to, floor, groundZ, FinalZ)

    static TweenPositionY& Begin(SceneObject& go, float duration, float from, float to, float groundZ,
                                 bool destroyafter, Method method, OnFinished onFinished, int floor);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves the object along world x. It removes itself once it has called back.
class TweenPositionX final : public UITweener {
public:
    float from = 0;
    float to = 0;
    COMPONENT(TweenPositionX, UITweener, from, to)

    static TweenPositionX& Begin(SceneObject& go, float duration, float from, float to, bool destroyafter,
                                 Method method, OnFinished onFinished);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves the object's local y, without ordering it.
class TweenPositionY_NoOrder final : public UITweener {
public:
    float from = 0;
    float to = 0;
    COMPONENT(TweenPositionY_NoOrder, UITweener, from, to)

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves the viewport of the object's camera.
class TweenCameraRect final : public UITweener {
public:
    Rect from;
    Rect to;
    COMPONENT(TweenCameraRect, UITweener, from, to)

    static TweenCameraRect& Begin(SceneObject& go, float duration, Rect target, Rect start);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenSpriteColor final : public UITweener {
public:
    Color from;
    Color to;
    COMPONENT(TweenSpriteColor, UITweener, from, to)

    static TweenSpriteColor& Begin(SceneObject& go, float duration, Color to);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Fills the renderer's own material from the bottom up, through "_Alpha". It removes itself once it has called back.
class TweenSpriteFill final : public UITweener {
public:
    float from = 0;
    float to = 1;
    COMPONENT(TweenSpriteFill, UITweener, from, to)

    static TweenSpriteFill& Begin(SceneObject& go, float duration, float from, float to, OnFinished onFinished);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Eases the grab offset of every moving object on the object, for the hop when a thing is picked up.
class TweenStartDragOffset final : public UITweener {
public:
    Vector3 from{0};
    Vector3 to{0};
    COMPONENT(TweenStartDragOffset, UITweener, from, to)

    static TweenStartDragOffset& Begin(SceneObject& go, float duration, Vector3 to);
    static TweenStartDragOffset& Begin(SceneObject& go, float duration, Vector3 from, Vector3 to);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Colours the object's GUI text and image, whichever it has.
class TweenTextColor final : public UITweener {
public:
    Color from;
    Color to;
    COMPONENT(TweenTextColor, UITweener, from, to)

    static TweenTextColor& Begin(SceneObject& go, float duration, Color to);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Counts a number up or down in the object's GUI text, as a whole number followed by `m_Postfix`.
class TweenTextNumber final : public UITweener {
public:
    float from = 0;
    float to = 0;
    std::string m_Postfix;
    COMPONENT(TweenTextNumber, UITweener, from, to, m_Postfix)

    float Number() const { return currentNumber_; }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    float currentNumber_ = 0;
};

/// Widens or narrows the object's trail; its end stays a tenth as wide as its start.
class TweenTrailWitdth final : public UITweener {
public:
    float from = 0.1f;
    float to = 0.1f;
    COMPONENT(TweenTrailWitdth, UITweener, from, to)

    static TweenTrailWitdth& Begin(SceneObject& go, float duration, float start, float target);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Colours a list of GUI images together.
class TweenUIArrayColor final : public UITweener {
public:
    Color from;
    Color to;
    std::vector<Ref<Image>> mImage{Ref<Image>()};
    COMPONENT(TweenUIArrayColor, UITweener, from, to, mImage)

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Scrolls the picture of the renderer's shared material sideways, and so of every object that shares it.
class TweenUVOffset final : public UITweener {
public:
    float from = 0;
    float to = 1;
    COMPONENT(TweenUVOffset, UITweener, from, to)

    static TweenUVOffset& Begin(SceneObject& go, float duration, float target, float start);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves a GUI element from its anchor.
class TweenAnchorPosition final : public UITweener {
public:
    Vector3 from{0};
    Vector3 to{0};
    COMPONENT(TweenAnchorPosition, UITweener, from, to)

    static TweenAnchorPosition& Begin(SceneObject& go, float duration, Vector3 from, Vector3 to, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Fills a GUI image.
class TweenFillAmount final : public UITweener {
public:
    float from = 0;
    float to = 1;
    COMPONENT(TweenFillAmount, UITweener, from, to)

    static TweenFillAmount& Begin(SceneObject& go, float duration, float to);
    static TweenFillAmount& Begin(SceneObject& go, float duration, float to, float delay);
    static TweenFillAmount& Begin(SceneObject& go, float duration, float from, float to, float delay);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// When it is switched off, also with its object, every tween of the object goes back to its start and waits to play
/// again the next time the object is shown.
class ResetTween final : public Component {
public:
    COMPONENT(ResetTween, Component)

private:
    void OnDisabled() override;
};

/// Calls its action each time it is enabled, and whenever asked.
class ActionWhenEnabled final : public Component {
public:
    Callback<> m_Action;
    COMPONENT(ActionWhenEnabled, Component)

    void ManualCall() { m_Action(); }

private:
    void OnEnabled() override { m_Action(); }
};

/// Calls its action each time it is enabled.
class ActionWhenActivated final : public Component {
public:
    Callback<> m_Action;
    COMPONENT(ActionWhenActivated, Component)

private:
    void OnEnabled() override { m_Action(); }
};

}  // namespace topsy
