/*
 * Drives a character's rig through setup, dragging and facial expressions. OnSetup looks up the
 * parts by path before it dresses them, and a later enabling writes the remembered animator values
 * back. A drag runs from ActionDown through repeated ActionStay to ActionUp: object layers are
 * switched for the carry and put back, while the strip's camera or the main one turns the finger's
 * pixel into a position. The animator's drag layer is eased up during the drag and down after it,
 * and the animator is switched off once no layer or remembered state needs it. An expression sets
 * voice, mouth and crumbs together, and the voice's length times the return to Neutral.
 */
#include <fmt/core.h>

#include "game/core/characters/character.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "foundation/log.h"
#include "game/core/app.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/char_selection.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/mounts.h"
#include "game/core/input/input_process.h"

namespace topsy {

namespace {

constexpr std::string_view kArms = "Body1/Spine1/Spine2/Spine3/";
constexpr std::string_view kHead = "Body1/Spine1/Spine2/Spine3/Head 1/";

// Lands exactly on the target once the gap fits in one step, so callers may loop or test with !=
// on floats. With a step of 0.08, 0.5 toward 1 gives 0.58, and 0.95 gives 1.
float Toward(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

// Moves along the straight line, so both axes arrive together: (3, 4) toward zero with step 1
// gives (2.4, 3.2).
Vector2 Toward(Vector2 from, Vector2 to, float step) {
    const Vector2 gap = to - from;
    const float length = glm::length(gap);
    if (length <= step || length == 0) return to;
    return from + gap / length * step;
}

// All four channels must be near zero. Opaque black has alpha 1 and so counts as a real colour.
bool IsClear(Color c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

}  // namespace

void Character::OnSetup() {
    InertableObject::OnSetup();
    // A head that is itself a character's trigger keeps only the steps of a carried thing.
    if (Object().GetComponent<HatTrigger>()) return;
    m_Animator = Object().GetComponent<Animator>();
    if (m_Animator) {
        m_IdleIndex = Random::Range(0, 4);
        m_Animator->SetInteger("SingingIndex", m_SinginAnimationIndex);
        m_Animator->SetInteger("JumpingIndex", m_JumpinAnimationIndex);
        m_Animator->SetInteger("IdleIndex", m_IdleIndex);
    }
    SetParentForChildren();
    FindParts();
    ApplyClothes();
    // OnEnabled does only the base step until this is set, so LateStart is not started before the
    // parts are found. A head with a HatTrigger returns earlier and never gets here.
    setUp_ = true;
    StartRoutine(LateStart());
    if (CharRepositioning* spacing = CharRepositioning::Get()) spacing->RegisterCharacter(*this);
}

void Character::OnEnabled() {
    InertableObject::OnEnabled();
    if (!setUp_) return;
    RestoreAnimator();
    StartRoutine(LateStart());
}

void Character::RestoreAnimator() {
    if (!m_Animator) return;
    // Just the latest bool given to SetAnimatorState is remembered, so that one alone comes back;
    // an empty name means there was none.
    if (!m_AnimationStateName.empty()) m_Animator->SetBool(m_AnimationStateName, m_AnimationStateValue);
    m_Animator->SetInteger("SingingIndex", m_SinginAnimationIndex);
    m_Animator->SetInteger("JumpingIndex", m_JumpinAnimationIndex);
    m_Animator->SetInteger("IdleIndex", m_IdleIndex);
}

void Character::FindParts() {
    // A missing part is logged and left empty rather than ending the setup, so whoever uses a part
    // has to test it first.
    const auto find = [&](std::string path) {
        Ref<SceneObject> found = Object().Find(path);
        if (!found) Log::Error(fmt::format("{}: the rig has no '{}'", Object().Path(), path));
        return found;
    };
    const std::string arms(kArms);
    const std::string head(kHead);
    m_BodySkin = find("Body0");
    m_LegRightSprite1 = find("Body1/RightLeg1 1/RightSprite1");
    m_LegRightSprite2 = find("Body1/RightLeg1 1/RightLeg2 1/RightSprite2");
    m_LegLeftSprite1 = find("Body1/LeftLeg1 1/LeftSprite1");
    m_LegLeftSprite2 = find("Body1/LeftLeg1 1/LeftLeg2 1/LeftSprite2");
    m_ArmLeftSprite1 = find(arms + "LeftArm1 1/LeftSprite1");
    m_ArmLeftSprite2 = find(arms + "LeftArm1 1/LeftArm2 1/LeftSprite2");
    m_ArmRightSprite1 = find(arms + "RightArm1 1/RightSprite1");
    m_ArmRightSprite2 = find(arms + "RightArm1 1/RightArm2 1/RightSprite2");
    const auto trigger = [&](std::string path) -> Ref<CharacterTrigger> {
        const Ref<SceneObject> found = find(std::move(path));
        return found ? found->GetComponent<CharacterTrigger>() : nullptr;
    };
    m_RightTrigger = trigger(arms + "RightArm1 1/RightArm2 1/RightArm3 1");
    m_LeftTrigger = trigger(arms + "LeftArm1 1/LeftArm2 1/LeftArm3 1");
    m_BodyTrigger = trigger("BodyTrigger");
    m_Logos = find("Body1/Spine1/Spine2/LogoPositions");
    m_BodySprite = find("Body1/BodySprite");
    m_BodySprite2 = find("Body1/BodySprite2");
    m_Skirt = find("Skirt");
    m_SkirtBone = find("Body1/BodySkirt");
    if (const Ref<SceneObject> crumbs = find(head + "Mouth/Particle_eating")) {
        m_MouthParticle = crumbs->GetComponent<ParticleSystem>();
    }
    if (const Ref<SceneObject> mouth = find(head + "Mouth")) {
        m_EmotionsPlayer = mouth->GetComponent<Animator>();
        // The mouth needs its owner to reach m_MouthSprites; until this runs, SetMouthSprite does
        // nothing.
        if (const Ref<CharacterMouth> talker = mouth->GetComponent<CharacterMouth>()) talker->m_Character = this;
    }
    // A logo that the scene shows counts as the one shown, so that the next top takes it off.
    if (m_Logos && m_LastLogosID == -1) {
        // If several logos are active, the one with the highest index is recorded. An id that is
        // already set is kept.
        for (int i = 0; i < m_Logos->ChildCount(); ++i) {
            if (m_Logos->Child(i)->IsActiveSelf()) m_LastLogosID = i;
        }
    }
}

void Character::SetParentForChildren() {
    // Goes through the whole tree, so it also reaches triggers other than the three that FindParts
    // stores.
    for (const Ref<CharacterTrigger>& trigger : Object().GetComponentsInTree<CharacterTrigger>()) {
        trigger->m_Parent = this;
    }
}

Routine Character::LateStart() {
    const Ref<SceneObject> eyes = Object().Find(fmt::format("{}Eyes", kHead));
    if (const Ref<Animator> blinking = eyes ? eyes->GetComponent<Animator>() : nullptr) {
        // Characters that blink in step look like clockwork.
        blinking->SetEnabled(false);
        co_await Seconds(Random::Range(0.1f, 0.7f));
        // The eyes may be gone after the wait, so the reference is tested again.
        if (blinking) {
            blinking->SetEnabled(true);
            blinking->speed = Random::Range(0.85f, 1.1f);
        }
    }
    RecalculateAnimator(true);
    co_await NextFrame();
}

// The name is stored even when the value is false, and a stored name keeps the animator enabled in
// RecalculateAnimator. It may go idle only after the name is empty again.
void Character::SetAnimatorState(const std::string& name, bool value) {
    if (m_Animator) m_Animator->SetBool(name, value);
    m_AnimationStateName = name;
    m_AnimationStateValue = value;
    RecalculateAnimator(false);
}

// Without force, the animator runs while a state name is stored or any of layers 1 to 3 has
// weight. After a release has eased layer 3 to 0, with no name and no weight on the other two, it
// is switched off.
void Character::RecalculateAnimator(bool force) {
    if (!m_Animator) return;
    bool on = force || !m_AnimationStateName.empty();
    for (int layer = 1; layer <= kDragLayer && !on; ++layer) on = m_Animator->LayerWeight(layer) > 0;
    m_Animator->SetEnabled(on);
}

void Character::ReleaseObjectsFromHands() {
    for (const Ref<CharacterTrigger>& trigger : {m_BodyTrigger, m_RightTrigger, m_LeftTrigger}) {
        if (!trigger || !trigger->m_MountedObject) continue;
        // Holds its own reference, because the release may empty the trigger's field and the item
        // is still needed for its gravity.
        const Ref<MountRefactor> item = trigger->m_MountedObject;
        trigger->ReleaseObject(*item, false);
        if (item) item->ApplyGravity(true);
    }
}

// The window grows to kDragSamples values, oldest first; after that each new value pushes out the
// oldest.
void Character::AddDragSpeed(float value, std::vector<float>& window) {
    if (window.size() < kDragSamples) {
        window.push_back(value);
        return;
    }
    std::shift_left(window.begin(), window.end(), 1);
    window.back() = value;
}

// Overwrites the samples but keeps their number, so an empty window stays empty.
void Character::FillDragSpeed(float value, std::vector<float>& window) {
    std::ranges::fill(window, value);
}

float Character::GetAvarageDragPower(const std::vector<float>& window) {
    float sum = 0;
    for (const float sample : window) sum += sample;
    // The divisor is at least 1, so an empty window averages to 0 instead of dividing by zero.
    return sum / static_cast<float>(std::max<std::size_t>(window.size(), 1));
}

bool Character::CanSlide() {
    return !GetClosestEvent(First().Table(ActionType::Up), false, false);
}

// Objects in other layers keep theirs, but their children are still visited. A worn thing goes
// from 22 to 21 and is listed, so that ActionUp can return it to 22; a part from layer 0 is not
// listed and ends in kCharacterLayer after the drop.
void Character::SetLayerRecursively(SceneObject& obj, int newLayer) {
    const int layer = obj.Layer();
    if (layer == kCharacterLayer || layer == kCarriedLayer || layer == 0 || layer == kWornLayer) {
        if (newLayer == kCarriedLayer && layer == kWornLayer) m_MountObjects.push_back(obj);
        obj.SetLayer(newLayer);
    }
    for (const Ref<SceneObject>& child : obj.Children()) SetLayerRecursively(*child, newLayer);
}

Ref<Camera> Character::StripCamera() const {
    return CharSelectionRefactor::Instance ? CharSelectionRefactor::Instance->m_Camera : nullptr;
}

void Character::ActionDown(Vector3 mousePosition) {
    // Read before the base call, which can move the character, so that a character in the strip
    // can be put back on its slot.
    const Vector3 rest = Object().Position();
    InertableObject::ActionDown(mousePosition);
    SetLayerRecursively(Object(), kCarriedLayer);
    RecalculateAnimator(true);
    m_MovedToGame = !m_InGUI;
    if (m_InGUI) {
        // In the strip it does not hop: it keeps its slot until the finger pulls it up or out.
        Object().SetPosition(rest);
        if (const Ref<TweenStartDragOffset> hop = Object().GetComponent<TweenStartDragOffset>()) hop->SetEnabled(false);
    }
    if (const Ref<Camera> camera = m_InGUI ? StripCamera() : Camera::Main()) {
        // Keeps the grabbed point under the finger. A finger at x 2.0 on a character at 1.5 gives
        // an offset of 0.5, so a finger at 3.0 later places it at 2.5.
        m_StartDragOffset = camera->ScreenToWorld(Vector2(mousePosition)) - Object().Position();
    }
    if (m_InGUI) {
        MoveToLayerWeight(1);
    } else {
        // The drag takes the layer over from a release that is still easing it down.
        layerEasing_.Stop();
    }
}

void Character::ActionStay(Vector3 mousePosition) {
    if (!m_CanDrag) return;
    CharSelectionRefactor* strip = CharSelectionRefactor::Instance.Get();
    const bool open = strip && strip->m_Opened;
    const Vector2 pixel(mousePosition);
    // Without a camera the character stays where it is.
    const auto through = [&](const Ref<Camera>& camera) {
        return camera ? camera->ScreenToWorld(pixel) - m_StartDragOffset : Object().Position();
    };
    const ObjectBottom* bottom = GetBottom();
    const Vector3 foot = bottom ? bottom->m_Center : Vector3(0);
    Vector3 target;
    if (m_InGUI) {
        target = through(StripCamera());
        // The foot, not the object's origin, decides whether the character has left the strip. The
        // target is then worked out again, because the same pixel is a different world point
        // through the main camera.
        if (open && !InputProcess::IsInGUIArea(target + foot, true)) {
            strip->MoveCharactersToGame(*this, mousePosition);
            m_MovedToGame = true;
            target = through(Camera::Main());
        }
    } else {
        InertableObject::ActionStay(mousePosition);
        target = through(Camera::Main());
        if (open && InputProcess::IsInGUIArea(target + foot, false)) {
            strip->MoveCharacterToGUI(*this, mousePosition);
            strip->FindPosition(*this, target);
            target = through(StripCamera());
        }
    }
    if (m_MovedToGame) ProcessDragging();
    // In the strip the character waits until the target is more than 0.1 above it: from y 1.0, a
    // target of 1.08 does nothing and 1.15 starts the move. The flag then holds for the rest of
    // the drag, so it follows the finger downward too.
    if (m_MovedToGame || target.y - Object().Position().y > 0.1f) {
        m_MovedToGame = true;
        Object().SetPosition(m_CanOrderWhileDragging ? GetOrderedPosition(target, ZLayer::Selected, m_PFloor) : target);
    }
}

void Character::ProcessDragging() {
    if (!m_Animator) return;
    // Any other settled state on the idle layer is left alone, so the drag motion does not blend
    // over it.
    if (m_Animator->StateName(kIdleLayer) != "Idle" && !m_Animator->IsInTransition(kIdleLayer)) return;
    const float dt = Time::Delta();
    if (m_DragLayerWeight != 1) {
        // At 5 per second the layer goes from 0 to 1 in 0.2 s.
        m_DragLayerWeight = Toward(m_DragLayerWeight, 1, 5 * dt);
        m_Animator->SetLayerWeight(kDragLayer, m_DragLayerWeight);
    }
    Vector2 motion{0};
    const auto touches = Input::Touches();
    // A negative id turns into a huge unsigned number and fails the size test, so the motion stays
    // zero when no touch holds the character.
    if (const auto id = static_cast<std::size_t>(InputProcess::GetDraggID(Object())); id < touches.size()) {
        motion = touches[id].motion;
    }
    // A motion of 0.4 becomes 0.6, and anything from about 0.67 up is held at 1.
    const float across = std::clamp(motion.x * 1.5f, -1.0f, 1.0f);
    const float up = std::clamp(motion.y * 1.5f, -1.0f, 1.0f);
    AddDragSpeed(across, m_HorizontalValues);
    AddDragSpeed(up, m_VertivalValues);
    // Smoothed twice: by the window's average, then by a speed limit that is higher while the
    // finger moves fast. One sample of 0.6 after nine zeros averages 0.06; at 0.02 s a frame the
    // limit is 0.1, so x goes from 0 straight to 0.06.
    m_AnimationDragPower.x = Toward(m_AnimationDragPower.x, GetAvarageDragPower(m_HorizontalValues),
                                    dt * (std::abs(across) > 0.3f ? 5.0f : 2.0f));
    m_AnimationDragPower.y =
        Toward(m_AnimationDragPower.y, GetAvarageDragPower(m_VertivalValues), dt * (std::abs(up) > 0.3f ? 5.0f : 2.0f));
    m_Animator->SetFloat("DragPowerHorizontal", m_AnimationDragPower.x);
    m_Animator->SetFloat("DragPowerVertical", m_AnimationDragPower.y);
}

void Character::MoveToLayerWeight(float weight) {
    // Two easings at once would pull the layer against each other for ever.
    layerEasing_.Stop();
    layerEasing_ = StartPausingRoutine(EaseLayerWeight(weight));
}

Routine Character::EaseLayerWeight(float weight) {
    if (!m_Animator) {
        co_await NextFrame();
        co_return;
    }
    // Old samples must not leak into the next drag's average.
    FillDragSpeed(0, m_HorizontalValues);
    FillDragSpeed(0, m_VertivalValues);
    // Starts from the weight the animator really has, since an earlier easing may have been
    // stopped halfway.
    m_DragLayerWeight = m_Animator->LayerWeight(kDragLayer);
    while (m_DragLayerWeight != weight) {
        const float dt = Time::Delta();
        // The loop ends with the weight, not with the power. While the weight drops from 1 to 0 in
        // 0.2 s, a power of length 1 falls only to about 0.4, and the next drag eases on from
        // there.
        m_AnimationDragPower = Toward(m_AnimationDragPower, Vector2(0), 3 * dt);
        m_Animator->SetFloat("DragPowerHorizontal", m_AnimationDragPower.x);
        m_Animator->SetFloat("DragPowerVertical", m_AnimationDragPower.y);
        m_DragLayerWeight = Toward(m_DragLayerWeight, weight, 5 * dt);
        m_Animator->SetLayerWeight(kDragLayer, m_DragLayerWeight);
        co_await NextFrame();
    }
    co_await NextFrame();
    // Asked only after the weight has settled, because a drag layer above 0 would keep the
    // animator on.
    RecalculateAnimator(false);
    co_await NextFrame();
}

void Character::ActionUp(Vector3 mousePosition) {
    MoveToLayerWeight(0);
    // Everything goes to the character layer first, worn things included, and the list then lifts
    // the worn ones back. In the other order this call would overwrite them.
    SetLayerRecursively(Object(), kCharacterLayer);
    for (const Ref<SceneObject>& worn : m_MountObjects) {
        if (worn) worn->SetLayer(kWornLayer);
    }
    // Emptied so that the next carry lists only what is worn then.
    m_MountObjects.clear();
    if (m_SlidingShoes) m_CanSlide = CanSlide();
    InertableObject::ActionUp(mousePosition);
}

// Expressions.

Asset<AudioClip> Character::NextVoice(ExpressionType type) {
    const auto index = static_cast<std::size_t>(type);
    // An expression beyond the end of the voice lists is simply silent.
    if (index >= m_EmotionSound.size()) return nullptr;
    return m_EmotionSound[index].GetSound();
}

// The clip must not be null, since its length is read here; callers test it first. The reset is
// timed by that length even when there is no sound manager to play it.
void Character::StartVoice(const Asset<AudioClip>& clip) {
    m_AudioSource = App::Instance && App::Instance->m_Sounds ? App::Instance->m_Sounds->CreateAudioShot(clip) : nullptr;
    StartPausingRoutine(ResetExpressionState(clip->Length()));
}

void Character::PlayMouth(ExpressionType type) {
    if (m_EmotionsPlayer) m_EmotionsPlayer->Play(ExpressionName(type));
}

void Character::PlayFacialExpression(ExpressionType type, Color c) {
    StartPausingRoutine(DelayedExpression(type, c));
}

Routine Character::DelayedExpression(ExpressionType type, Color c) {
    // The old voice stops at once, although the new face waits for kExpressionDelay.
    StopSound();
    co_await Seconds(kExpressionDelay);
    m_CurrentEmotion = type;
    if (type != ExpressionType::Neutral) {
        if (const Asset<AudioClip> clip = NextVoice(type)) {
            StartVoice(clip);
        } else {
            m_AudioSource = nullptr;
            EngineLog::Info(fmt::format("no sound on {} type {}", Object().name, ExpressionName(type)));
        }
    }
    PlayMouth(type);
    if (type == ExpressionType::Eat) {
        EnableMouthParticles(c);
        // The method is called by its name, so renaming it means changing this string as well.
        CallAfter("DisableMouthParticles", 1);
    }
}

void Character::ShowFace(FoodFace face, Color crumbs) {
    // The face's number is the index, so this list has to keep the order of FoodFace and grow with
    // it.
    static constexpr ExpressionType kFaces[] = {ExpressionType::Neutral, ExpressionType::Open, ExpressionType::Eat,
                                                ExpressionType::Mad, ExpressionType::Drink};
    PlayFacialExpressionFast(kFaces[static_cast<int>(face)], crumbs);
}

void Character::PlayFacialExpressionFast(ExpressionType type, Color c) {
    StopSound();
    m_CurrentEmotion = type;
    if (type != ExpressionType::Neutral) {
        if (const Asset<AudioClip> clip = NextVoice(type)) StartVoice(clip);
    }
    PlayMouth(type);
    if (type == ExpressionType::Eat) StartPausingRoutine(EatParticles(c));
}

Routine Character::ResetExpressionState(float delay) {
    co_await Seconds(delay);
    // A voice shorter than the crumbs' one second ends them early: a 0.6 s clip stops them at 0.6
    // s. The mouth's own animation is not touched here.
    if (m_MouthParticle && m_MouthParticle->IsEmitting()) m_MouthParticle->SetEmission(false);
    m_CurrentEmotion = ExpressionType::Neutral;
}

Routine Character::EatParticles(Color c) {
    EnableMouthParticles(c);
    co_await Seconds(1);
    DisableMouthParticles();
}

void Character::StopSound() {
    if (m_AudioSource) Destroy(m_AudioSource);
    // Cleared right away, so that IsPlayingSound is false from this point.
    m_AudioSource = nullptr;
}

void Character::EnableMouthParticles(Color c) {
    if (!m_MouthParticle) return;
    if (!IsClear(c)) m_MouthParticle->color = c;
    m_MouthParticle->SetEmission(true);
}

void Character::DisableMouthParticles() {
    if (m_MouthParticle) m_MouthParticle->SetEmission(false);
}

void Character::CloseEyesOneTime() {
    StartPausingRoutine(EyesOneTime());
}

Routine Character::EyesOneTime() {
    CloseEyes();
    co_await Seconds(1.5f);
    OpenEyes();
}

// The eyes stay shut until OpenEyes clears the same bool; EyesOneTime does that after 1.5 s.
void Character::CloseEyes() {
    const Ref<SceneObject> eyes = Object().Find(fmt::format("{}Eyes", kHead));
    if (const Ref<Animator> animator = eyes ? eyes->GetComponent<Animator>() : nullptr)
        animator->SetBool("Close", true);
}

void Character::OpenEyes() {
    const Ref<SceneObject> eyes = Object().Find(fmt::format("{}Eyes", kHead));
    if (const Ref<Animator> animator = eyes ? eyes->GetComponent<Animator>() : nullptr)
        animator->SetBool("Close", false);
}

// The argument is ignored; one of two sounds is drawn with about equal chance.
void Character::JumpSound(int) {
    if (App::Instance && App::Instance->m_Sounds) {
        App::Instance->m_Sounds->PlayOneShot(Random::Value() > 0.5f ? SoundType::Trampoline : SoundType::Trampoline2);
    }
}

void CharacterMouth::OnSetup() {
    // A renderer already set on the component is kept.
    if (!m_Renderer) m_Renderer = Object().GetComponent<SpriteRenderer>();
}

void CharacterMouth::SetMouthSprite(int ID) {
    // An ID outside the owner's sprite list leaves the present picture in place.
    if (!m_Character || !m_Renderer || ID < 0 || ID >= static_cast<int>(m_Character->m_MouthSprites.size())) return;
    m_Renderer->sprite = m_Character->m_MouthSprites[static_cast<std::size_t>(ID)];
}

}  // namespace topsy
