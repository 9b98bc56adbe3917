/*
 * Runs the photo studio's camera, its roll-up backdrop and the white flash. A tap on the camera
 * sets off the shared flash and slides the print slot out; the end of that slide makes the photo,
 * with a picture read from the render target and shrunk to its size on the screen. The backdrop
 * changes in two halves joined by tween callbacks: one picture rolls up with the bar, and the end
 * of the bar's move unrolls the next. For that the old picture's tween has to end before the
 * bar's, because OpenPhoto turns back until m_CanTween is set again.
 */
#include "game/objects/photo.h"

#include <cmath>

#include "engine/host/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/objects/gravity_object.h"
#include "game/objects/prop_sounds.h"

namespace topsy {

void PhotoCamera::OnSetup() {
    if (!m_Particle) m_Particle = Object().Find("Particle System");
    if (!m_PhotoReference) m_PhotoReference = Object().Find("PhotoReference");
    InteractableObject::OnSetup();
}

void PhotoCamera::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    AnimateToPhoto();
}

void PhotoCamera::AnimateToPhoto() {
    PlayGameSound(SoundType::PhotoBlitz);
    if (BlitzEffect::m_Instance) BlitzEffect::m_Instance->Blitz();
    const Ref<SceneObject> slot = Object().Find("Camera2");
    if (slot) {
        if (const Ref<TweenLocalPosition> slide = slot->GetComponent<TweenLocalPosition>()) {
            // Set before the slide starts, so its end cannot be missed; a slot without the tween
            // prints at once.
            slide->onFinished = {this, [this] { CreatePhoto(); }};
            slide->Reset();
            slide->PlayForward();
        } else {
            CreatePhoto();
        }
    }
    StartPausingRoutine(EnableParticles());
    if (slot) {
        if (const Ref<TweenScale> pop = slot->GetComponent<TweenScale>()) {
            pop->Reset();
            pop->PlayForward();
        }
    }
}

// Sparkles run from 0.6 s to 1.6 s after the tap. The object is tested again after each wait,
// since it may be gone by then.
Routine PhotoCamera::EnableParticles() {
    co_await Seconds(0.6f);
    if (m_Particle) m_Particle->SetActive(true);
    co_await Seconds(1);
    if (m_Particle) m_Particle->SetActive(false);
}

// The view is taken as 2 * size units high, so a paper 2 units square at scale 1, seen at size 5
// on a screen 1080 pixels high, covers 2 * 108 = 216 pixels. A picture 1024 wide and high is then
// halved to 512, 256 and 128, the first that fits. Without a paper, its size or a main camera, the
// picture keeps its full size.
Bitmap PhotoCamera::TakePicture(const SceneObject& photo) {
    Bitmap picture = m_RenderPhoto->Read();
    // How many screen pixels the photo covers, at the building camera's scale.
    Vector2 shown = picture.size.ToVector();
    const Ref<SpriteRenderer> paper = photo.GetComponent<SpriteRenderer>();
    const Ref<Camera> eye = Camera::Main();
    if (paper && paper->size && eye && eye->size > 0) {
        const float pixelsPerUnit = Application::ScreenSize().ToVector().y / (2 * eye->size);
        const Vector3 scale = photo.Scale();
        shown = Vector2(std::abs(paper->size->x * scale.x), std::abs(paper->size->y * scale.y)) * pixelsPerUnit;
    }
    // Halving blends neighbouring pixels; with premultiplied colour, transparent ones add no tint
    // to the edges.
    picture.Premultiply();
    while (picture.size.width > 1 && picture.size.height > 1 &&
           (picture.size.ToVector().x > std::ceil(shown.x) || picture.size.ToVector().y > std::ceil(shown.y))) {
        picture = picture.Halved();
    }
    picture.Unpremultiply();
    return picture;
}

Ref<SceneObject> PhotoCamera::CreatePhoto() {
    if (!m_PhotoReference || !m_RenderPhoto) return nullptr;
    const Ref<SceneObject> slot = Object().Find("Camera2");
    const Ref<SceneObject> copy = Instantiate(m_PhotoReference);
    copy->SetPosition(m_PhotoReference->Position());
    copy->SetRotation(Quaternion(1, 0, 0, 0));
    // The photo owns its picture alone, so the texture goes with the photo.
    if (const Ref<SceneObject> photo = copy->Find("Photo")) {
        if (const Ref<SpriteRenderer> paper = photo->GetComponent<SpriteRenderer>()) {
            paper->sprite = Sprite::FromBitmap(TakePicture(*photo), "photo");
        }
    }
    // Shown only once its picture is in place, so the copy does not appear with the reference's
    // sprite.
    copy->SetActive(true);
    copy->SetParent(slot ? slot : Ref<SceneObject>(Object()));
    if (const Ref<GravityObject> gravity = copy->GetComponent<GravityObject>()) {
        // Handing the photo to the current floor frees it from the slot's movement. The callback
        // holds a Ref and tests it; with no hub, camera or floor the photo keeps its parent.
        gravity->AddEvent(ActionType::Down, Object(),
                          {gravity.Get(),
                           [thing = Ref<SceneObject>(*copy)] {
                               if (!thing || !App::Instance || !App::Instance->m_Camera) return;
                               if (const Ref<SceneObject> floor = App::Instance->m_Camera->GetCurrentFloorObject()) {
                                   thing->SetParent(floor);
                               }
                           }},
                          1);
    }
    return copy;
}

void PhotoBackground::OnSetup() {
    InteractableObject::OnSetup();
    if (const Ref<SceneObject> bar = Object().Find("PhotoBackgroundBottom"); bar && !m_Holder) {
        m_Holder = bar->GetComponent<TweenLocalPosition>();
    }
    if (m_Photos.empty()) {
        for (int k = 1; k <= kPictures; ++k) {
            const Ref<SceneObject> picture = Object().Find("Photos/Photo" + std::to_string(k));
            // A missing picture still takes its place as null, so m_Index stays one less than the
            // picture's number.
            m_Photos.push_back(picture ? picture->GetComponent<TweenScale>() : nullptr);
        }
    }
}

void PhotoBackground::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    if (!m_CanTween || !m_Opened) return;
    PlayGameSound(SoundType::PhotoBackgroundChange);
    ClosePhoto();
}

void PhotoBackground::ClosePhoto() {
    if (!m_CanTween || m_Photos.empty()) return;
    m_CanTween = false;
    if (const Ref<TweenScale> current = m_Photos[static_cast<std::size_t>(m_Index)]) {
        current->from = Vector3(1);
        current->to = Vector3(1, 0, 1);
        // The picture is captured because m_Index has moved on by the time the tween ends.
        current->onFinished = {this, [this, picture = current] {
                                   if (picture) picture->Object().SetActive(false);
                                   m_CanTween = true;
                               }};
        current->Restart();
    } else {
        m_CanTween = true;
    }
    // With five pictures, index 4 wraps to 0.
    m_Index = (m_Index + 1) % static_cast<int>(m_Photos.size());
    m_Opened = false;
    if (!m_Holder) {
        OpenPhoto();
        return;
    }
    m_Holder->from = kBarDown;
    m_Holder->to = kBarUp;
    m_Holder->onFinished = {this, [this] { OpenPhoto(); }};
    m_Holder->Restart();
}

void PhotoBackground::OpenPhoto() {
    if (!m_CanTween) return;
    m_CanTween = false;
    // The same tween brings the bar down again, and its old callback would call OpenPhoto a second
    // time at the end.
    if (m_Holder) m_Holder->onFinished = nullptr;
    const Ref<TweenScale> next = m_Photos[static_cast<std::size_t>(m_Index)];
    if (next) {
        next->Object().SetActive(true);
        next->from = Vector3(1, 0, 1);
        next->to = Vector3(1);
        next->onFinished = {this, [this, picture = next] {
                                m_CanTween = true;
                                if (picture) picture->onFinished = nullptr;
                            }};
        next->Restart();
    } else {
        m_CanTween = true;
    }
    m_Opened = true;
    if (m_Holder) {
        m_Holder->from = kBarUp;
        m_Holder->to = kBarDown;
        m_Holder->Restart();
    }
}

void BlitzEffect::OnSetup() {
    if (const Ref<SceneObject> white = Object().Find("White"); white && !m_Tween) {
        m_Tween = white->GetComponent<TweenTextColor>();
    }
    m_Instance = this;
}

void BlitzEffect::Blitz() {
    // Without the tween there is no flash, but the camera still prints.
    if (!m_Tween) return;
    m_Tween->Object().SetActive(true);
    m_Tween->Restart();
}

}  // namespace topsy
