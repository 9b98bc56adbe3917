#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "game/core/objects/interactable_object.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

/// The studio's camera: a tap flashes it, slides out its print slot "Camera2", and prints a photo of what its render
/// target sees at the moment the slot has come out. The photo is a copy of the hidden "PhotoReference", whose child
/// "Photo" shows the picture; picked up, it belongs to the floor.
class PhotoCamera final : public InteractableObject {
public:
    Ref<RenderTarget> m_RenderPhoto;
    Ref<SceneObject> m_PhotoReference;
    /// Sparkles while it prints.
    Ref<SceneObject> m_Particle;
    COMPONENT(PhotoCamera, InteractableObject, m_RenderPhoto, m_PhotoReference, m_Particle)

    void ActionClick(Vector3 mousePosition) override;
    void AnimateToPhoto();
    /// The photo, sitting in the slot; empty when there is nothing to print from.
    Ref<SceneObject> CreatePhoto();

protected:
    void OnSetup() override;

private:
    Routine EnableParticles();
    /// The picture, halved until it is no larger than the photo shows it on the screen.
    Bitmap TakePicture(const SceneObject& photo);
};

/// A roll-up backdrop of five pictures, "Photos/Photo1" to "Photo5": a tap rolls the one that is down up with the bar
/// "PhotoBackgroundBottom", and unrolls the next.
class PhotoBackground final : public InteractableObject {
public:
    /// No change is under way.
    bool m_CanTween = true;
    /// A picture is down.
    bool m_Opened = true;
    int m_Index = 0;
    std::vector<Ref<TweenScale>> m_Photos;
    Ref<TweenLocalPosition> m_Holder;
    COMPONENT(PhotoBackground, InteractableObject, m_CanTween, m_Opened, m_Index, m_Photos, m_Holder)

    static constexpr int kPictures = 5;
    /// The bar's place within the backdrop when a picture is down, and when all are rolled up.
    static constexpr Vector3 kBarDown{0, -2.68f, 0.15f};
    static constexpr Vector3 kBarUp{0, -0.355f, 0.15f};

    void ActionClick(Vector3 mousePosition) override;
    void ClosePhoto();
    void OpenPhoto();

protected:
    void OnSetup() override;
};

/// A white flash over the studio, its child "White"; the last one set up answers `m_Instance`.
class BlitzEffect final : public Component {
public:
    static inline Ref<BlitzEffect> m_Instance;

    Ref<TweenTextColor> m_Tween;
    COMPONENT(BlitzEffect, Component, m_Tween)

    void Blitz();

private:
    void OnSetup() override;
};

}  // namespace topsy
