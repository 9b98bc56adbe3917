/*
 * Implements tweens for falls, sideways moves, viewports, colours, fills, trails, texture offsets
 * and GUI elements. A Begin gets its tween from UITweener::Begin and stores the two ends, in many
 * cases reading the start from the object; OnUpdate then turns the factor into a value between
 * them and writes it to the object. Components are looked up again at each update, so a tween
 * whose target component is missing changes nothing. The fall, the x move and the sprite fill wrap
 * their callback in ThenRemove, which destroys the tween afterwards.
 */
#include "game/core/tweens/game_tweens.h"

#include <fmt/core.h>

#include "engine/gui/gui_rect.h"
#include "game/core/app.h"
#include "game/core/building/zorder.h"
#include "game/core/objects/moving_object.h"

namespace topsy {

namespace {

/// Hands the callback on, and then takes the tween off its object.
UITweener::OnFinished ThenRemove(UITweener& tween, UITweener::OnFinished onFinished) {
    // The order matters: the tween still exists while the callback runs, and is destroyed only
    // after it returns.
    return {&tween, [&tween, onFinished] {
                onFinished();
                Destroy(Ref<Component>(&tween));
            }};
}

// Keeps a factor beyond the ends from overshooting: 1.2 becomes 1, so a colour or fill stops at
// `to`. The position, viewport and anchor tweens use the factor as it comes.
float Clamped(float factor) {
    return std::clamp(factor, 0.0f, 1.0f);
}

}  // namespace

TweenPositionY& TweenPositionY::Begin(SceneObject& go, float duration, float from, float to, float groundZ,
                                      bool /*destroyafter*/, Method method, OnFinished onFinished, int floor) {
    auto& tween = UITweener::Begin<TweenPositionY>(go, duration);
    // The other Begins here leave this setting as UITweener has it.
    tween.ignoreTimeScale = false;
    tween.from = from;
    tween.to = to;
    tween.method = method;
    tween.floor = floor;
    tween.groundZ = groundZ;
    // Depth is worked out for the landing height, not the present one, so it stays the same during
    // the whole fall.
    const Vector3 landing(go.Position().x, to, 0);
    // The object's own ordering comes first, then the hub's. An ordered z of 2 with a groundZ of
    // 0.5 gives 2.5; with neither ordering available, the object keeps its z and groundZ is not
    // added.
    if (const Ref<OrderedObject> ordered = go.GetComponent<OrderedObject>()) {
        tween.FinalZ = ordered->GetOrderedPosition(landing, ZLayer::Idle, floor).z + groundZ;
    } else if (App::Instance && App::Instance->m_Zorder) {
        tween.FinalZ = App::Instance->m_Zorder->GetOrderedPosition(landing, ZLayer::Idle, floor).z + groundZ;
    } else {
        tween.FinalZ = go.Position().z;
    }
    tween.onFinished = ThenRemove(tween, std::move(onFinished));
    tween.FinishAtOnce();
    return tween;
}

void TweenPositionY::OnUpdate(float factor, bool) {
    SceneObject& self = Object();
    // Only y is tweened: from 5 to 1 at factor 0.25 gives 4. The x is read afresh, so a sideways
    // move made meanwhile is kept.
    Vector3 p(self.Position().x, from * (1 - factor) + to * factor, self.Position().z);
    if (App::Instance && App::Instance->m_Zorder)
        p = App::Instance->m_Zorder->GetOrderedPosition(p, ZLayer::Idle, floor);
    // Takes x and y from the ordering but not its z, which would follow the present height instead
    // of the landing point.
    self.SetPosition({p.x, p.y, FinalZ});
}

TweenPositionX& TweenPositionX::Begin(SceneObject& go, float duration, float from, float to, bool /*destroyafter*/,
                                      Method method, OnFinished onFinished) {
    auto& tween = UITweener::Begin<TweenPositionX>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.method = method;
    tween.onFinished = ThenRemove(tween, std::move(onFinished));
    tween.FinishAtOnce();
    return tween;
}

void TweenPositionX::OnUpdate(float factor, bool) {
    // Reads the position anew at each update, so y and z may be changed by others while x is
    // tweened.
    Vector3 p = Object().Position();
    p.x = from * (1 - factor) + to * factor;
    Object().SetPosition(p);
}

// Works in the parent's space and leaves local x and z alone. It has no Begin of its own, so
// whoever adds it sets `from` and `to`.
void TweenPositionY_NoOrder::OnUpdate(float factor, bool) {
    Vector3 p = Object().LocalPosition();
    p.y = from * (1 - factor) + to * factor;
    Object().SetLocalPosition(p);
}

// Mind the argument order: the target rectangle comes before the start.
TweenCameraRect& TweenCameraRect::Begin(SceneObject& go, float duration, Rect target, Rect start) {
    auto& tween = UITweener::Begin<TweenCameraRect>(go, duration);
    tween.from = start;
    tween.to = target;
    tween.FinishAtOnce();
    return tween;
}

void TweenCameraRect::OnUpdate(float f, bool) {
    if (const Ref<Camera> camera = Object().GetComponent<Camera>()) {
        camera->viewport = {Lerp(from.x, to.x, f), Lerp(from.y, to.y, f), Lerp(from.width, to.width, f),
                            Lerp(from.height, to.height, f)};
    }
}

TweenSpriteColor& TweenSpriteColor::Begin(SceneObject& go, float duration, Color to) {
    auto& tween = UITweener::Begin<TweenSpriteColor>(go, duration);
    const Ref<SpriteRenderer> sprite = go.GetComponent<SpriteRenderer>();
    // Starts from the colour shown now, so the change has no jump. Black is only a filler when
    // there is no sprite, as OnUpdate then colours nothing.
    tween.from = sprite ? sprite->color : Color::Black();
    tween.to = to;
    tween.FinishAtOnce();
    return tween;
}

void TweenSpriteColor::OnUpdate(float factor, bool) {
    if (const Ref<SpriteRenderer> sprite = Object().GetComponent<SpriteRenderer>()) {
        sprite->color = Lerp(from, to, Clamped(factor));
    }
}

TweenSpriteFill& TweenSpriteFill::Begin(SceneObject& go, float duration, float from, float to, OnFinished onFinished) {
    auto& tween = UITweener::Begin<TweenSpriteFill>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.onFinished = ThenRemove(tween, std::move(onFinished));
    tween.FinishAtOnce();
    return tween;
}

void TweenSpriteFill::OnUpdate(float factor, bool) {
    if (Renderer* renderer = Object().GetInterface<Renderer>()) {
        // Writes to the renderer's own material, so other objects that share the material keep
        // their fill.
        renderer->OwnMaterial()->SetFloat("_Alpha", from * (1 - factor) + to * factor);
    }
}

TweenStartDragOffset& TweenStartDragOffset::Begin(SceneObject& go, float duration, Vector3 to) {
    const Ref<MovingObject> moving = go.GetComponent<MovingObject>();
    // The start comes from one MovingObject, yet OnUpdate writes the same offset to every
    // MovingObject on the object.
    return Begin(go, duration, moving ? moving->m_StartDragOffset : Vector3(0), to);
}

TweenStartDragOffset& TweenStartDragOffset::Begin(SceneObject& go, float duration, Vector3 from, Vector3 to) {
    auto& tween = UITweener::Begin<TweenStartDragOffset>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.method = Method::EaseOut;
    tween.FinishAtOnce();
    return tween;
}

void TweenStartDragOffset::OnUpdate(float factor, bool) {
    const Vector3 offset = Lerp(from, to, Clamped(factor));
    Object().ForEach<MovingObject>([&](MovingObject& moving) { moving.m_StartDragOffset = offset; });
}

TweenTextColor& TweenTextColor::Begin(SceneObject& go, float duration, Color to) {
    auto& tween = UITweener::Begin<TweenTextColor>(go, duration);
    // An image takes precedence over a text as the source of the start colour. OnUpdate colours
    // both, so on an object with both, the text also starts from the image's colour.
    if (const Ref<Image> image = go.GetComponent<Image>()) {
        tween.from = image->color;
    } else if (const Ref<Text> text = go.GetComponent<Text>()) {
        tween.from = text->color;
    } else {
        tween.from = Color::Black();
    }
    tween.to = to;
    tween.FinishAtOnce();
    return tween;
}

void TweenTextColor::OnUpdate(float factor, bool) {
    const Color color = Lerp(from, to, Clamped(factor));
    if (const Ref<Text> text = Object().GetComponent<Text>()) text->color = color;
    if (const Ref<Image> image = Object().GetComponent<Image>()) image->color = color;
}

void TweenTextNumber::OnUpdate(float factor, bool) {
    // Keeps the fraction that the text rounds away: from 0 to 10 at factor 0.33, Number() gives
    // about 3.3 while the text shows "3" and the postfix. It is updated even without a Text.
    currentNumber_ = from + Clamped(factor) * (to - from);
    if (const Ref<Text> text = Object().GetComponent<Text>()) {
        text->text = fmt::format("{:.0f}{}", currentNumber_, m_Postfix);
    }
}

TweenTrailWitdth& TweenTrailWitdth::Begin(SceneObject& go, float duration, float start, float target) {
    auto& tween = UITweener::Begin<TweenTrailWitdth>(go, duration);
    tween.from = start;
    tween.to = target;
    tween.FinishAtOnce();
    return tween;
}

void TweenTrailWitdth::OnUpdate(float factor, bool) {
    if (const Ref<TrailRenderer> trail = Object().GetComponent<TrailRenderer>()) {
        trail->startWidth = Lerp(from, to, Clamped(factor));
        // Derived from the new start width, so the taper holds throughout: a start of 0.5 gives an
        // end of 0.05.
        trail->endWidth = trail->startWidth / 10;
    }
}

void TweenUIArrayColor::OnUpdate(float factor, bool) {
    const Color color = Lerp(from, to, Clamped(factor));
    for (const Ref<Image>& image : mImage) {
        // Entries may be empty, as the single default one is, and are skipped.
        if (image) image->color = color;
    }
}

// Takes the target before the start, the reverse of TweenTrailWitdth::Begin.
TweenUVOffset& TweenUVOffset::Begin(SceneObject& go, float duration, float target, float start) {
    auto& tween = UITweener::Begin<TweenUVOffset>(go, duration);
    tween.from = start;
    tween.to = target;
    tween.FinishAtOnce();
    return tween;
}

void TweenUVOffset::OnUpdate(float factor, bool) {
    const Renderer* renderer = Object().GetInterface<Renderer>();
    if (!renderer || !renderer->SharedMaterial()) return;
    // Changes x only; the material's y offset stays as it is.
    renderer->SharedMaterial()->offset.x = Lerp(from, to, Clamped(factor));
}

TweenAnchorPosition& TweenAnchorPosition::Begin(SceneObject& go, float duration, Vector3 from, Vector3 to,
                                                float delay) {
    auto& tween = UITweener::Begin<TweenAnchorPosition>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.delay = delay;
    return tween;
}

void TweenAnchorPosition::OnUpdate(float factor, bool) {
    // A GUI element's place is measured from its anchor, as it is written in a file.
    if (const Ref<GuiRect> rect = Object().GetComponent<GuiRect>()) {
        rect->SetAnchoredPosition(Lerp(from, to, factor));
    } else {
        // Without a GuiRect the same two ends are read as local positions, so the object moves
        // relative to its parent.
        Object().SetLocalPosition(Lerp(from, to, factor));
    }
}

TweenFillAmount& TweenFillAmount::Begin(SceneObject& go, float duration, float to) {
    return Begin(go, duration, to, 0.0f);
}

// The last two numbers are the target and the delay, not a start and a target: Begin(go, 1, 0.5f,
// 2) fills to 0.5 with a delay of 2. Name a start through the overload with three numbers after
// the duration.
TweenFillAmount& TweenFillAmount::Begin(SceneObject& go, float duration, float to, float delay) {
    const Ref<Image> image = go.GetComponent<Image>();
    auto& tween = UITweener::Begin<TweenFillAmount>(go, duration);
    tween.from = image ? image->fillAmount : 0.0f;
    tween.to = to;
    tween.delay = delay;
    tween.FinishAtOnce();
    return tween;
}

TweenFillAmount& TweenFillAmount::Begin(SceneObject& go, float duration, float from, float to, float delay) {
    auto& tween = UITweener::Begin<TweenFillAmount>(go, duration);
    tween.from = from;
    tween.to = to;
    tween.delay = delay;
    return tween;
}

void TweenFillAmount::OnUpdate(float factor, bool) {
    if (const Ref<Image> image = Object().GetComponent<Image>()) {
        // From 0.2 to 1 at factor 0.5 gives 0.6.
        image->fillAmount = from + Clamped(factor) * (to - from);
    }
}

void ResetTween::OnDisabled() {
    // Reaches tweens of every kind on this object. Each is enabled whatever its state was, so one
    // that had been switched off also plays at the next showing.
    Object().ForEach<UITweener>([](UITweener& tween) {
        tween.Reset();
        tween.SetEnabled(true);
    });
}

}  // namespace topsy
