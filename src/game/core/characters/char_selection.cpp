/*
 * Runs a strip of characters that opens and closes, and moves characters between it and the
 * building. TogglePanel flips the open flag and starts the camera and button tweens from it. While
 * the strip is open, CameraProcess scrolls its own camera with the pointer, and OnFrame runs the
 * closing timer, the fling and the sliding of characters into their slots. Apart from the strip,
 * the code also spaces characters of one floor in depth and shows a hint until a stored preference
 * says that the button was used.
 */
#include "game/core/characters/char_selection.h"

#include <algorithm>

#include "engine/gui/button.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "game/core/app.h"
#include "game/core/building/camera_controll.h"
#include "game/core/characters/character.h"
#include "game/core/input/input_process.h"

namespace topsy {

namespace {

Vector3 Toward(Vector3 from, Vector3 to, float step) {
    const Vector3 gap = to - from;
    const float length = glm::length(gap);
    // Landing on the goal once it is within one step prevents both an overshoot and a division by
    // a zero length.
    if (length <= step || length == 0) return to;
    return from + gap / length * step;
}

Vector3 SlotOf(std::size_t i, float space) {
    // Slots start at x -5: with a space of 2, slot 0 lies at -5 and slot 3 at 1.
    return {space * static_cast<float>(i) - 5, -0.1f, 0};
}

}  // namespace

void CharSelectionRefactor::OnWake() {
    InstanceBehaviour<CharSelectionRefactor>::OnWake();
    // Joining the links lets the building's camera find the strip, to close it before a ride and
    // to ignore pans over it.
    Links().strip.Join(*this, *this);
}

void CharSelectionRefactor::OnTeardown() {
    Links().strip.Leave();
    InstanceBehaviour<CharSelectionRefactor>::OnTeardown();
}

void CharSelectionRefactor::OnSetup() {
    m_DragPowerList.reserve(30);
    m_Parent = Object().Find("Rig");
    m_CameraTransform = Object().Find("Rig/Camera");
    if (m_CameraTransform) {
        m_Camera = m_CameraTransform->GetComponent<Camera>();
        m_CameraTween = m_CameraTransform->GetComponent<TweenPositionY_NoOrder>();
    }
    if (App::Instance) {
        SceneObject& hub = App::Instance->Object();
        const auto tween = [&](std::string_view path) -> Ref<TweenAnchorPosition> {
            const Ref<SceneObject> found = hub.Find(path);
            // A missing object or tween gives null, which TweenButton skips, so the strip also
            // works with an incomplete interface.
            return found ? found->GetComponent<TweenAnchorPosition>() : nullptr;
        };
        m_ButtonTween = tween("GUI/Selection/Dock/Button");
        m_UpTween = tween("GUI/UD/Dock/Up");
        m_DownTween = tween("GUI/UD/Dock/Down");
        if (const Ref<SceneObject> button = hub.Find("GUI/Selection/Dock/Button")) {
            if (const Ref<Button> press = button->GetComponent<Button>()) {
                press->clicked.Add({this, &CharSelectionRefactor::OnButton});
            }
        }
    }
    // The strip's characters wait there, neither falling nor ordered among the building's things.
    for (const Ref<Character>& c : m_CharactersInGUI) {
        if (!c) continue;
        c->m_InGUI = true;
        c->m_CanOrderWhileDragging = false;
        c->EnableGravity(false);
        c->EnableOrder(false);
        if (m_Parent && c->Object().Parent() != m_Parent) c->Object().SetParent(m_Parent);
    }
    // Slots are local positions, so they are set after the characters have moved under the rig.
    RecalculateGUICharacterPositions();
    TweenButton(false);
}

void CharSelectionRefactor::OnButton() {
    if (App::Instance) {
        if (const Ref<SceneObject> tip = App::Instance->Object().Find("GUI/Selection/Dock/Button/Tip")) {
            if (const Ref<UITip> pointer = tip->GetComponent<UITip>()) pointer->SetClicked();
        }
    }
    TogglePanel();
}

float CharSelectionRefactor::CameraRatio() const {
    return Application::ScreenRatio();
}

void CharSelectionRefactor::TogglePanel() {
    m_Opened = !m_Opened;
    TweenCamera(m_Opened);
    TweenButton(m_Opened);
    // The timer restarts on closing too, but OnFrame does not count it down until the strip is
    // open again.
    m_TimerToClose = kCloseSeconds;
}

void CharSelectionRefactor::TweenCamera(bool open) {
    if (!m_CameraTween) return;
    m_CameraTween->from = open ? m_ClosedHeight : m_OpenedHeight;
    m_CameraTween->to = open ? m_OpenedHeight : m_ClosedHeight;
    if (open) {
        if (m_Parent) m_Parent->SetActive(true);
        // The callback of an earlier closing must go, as it belongs to the other direction.
        m_CameraTween->onFinished = nullptr;
    } else {
        m_CameraTween->onFinished = {this, [this] {
                                         // The rig is hidden when the closing ends, not when it
                                         // starts, so the characters stay visible on the way. The
                                         // flag is read at that moment and not when the tween
                                         // began.
                                         if (m_Parent && !m_Opened) m_Parent->SetActive(false);
                                     }};
    }
    m_CameraTween->Reset();
    m_CameraTween->SetEnabled(true);
}

void CharSelectionRefactor::TweenButton(bool value) {
    const auto play = [value](const Ref<TweenAnchorPosition>& tween, Vector2 place, float toX) {
        if (!tween) return;
        const float low = place.y;
        const float high = place.y + kLift;
        // Opening lifts from the resting place by kLift, and closing comes back down to it.
        tween->from = {place.x, value ? low : high, 0};
        tween->to = {toX, value ? high : low, 0};
        tween->Reset();
        tween->SetEnabled(true);
        tween->PlayForward();
    };
    // When the button is not enabled, its goal also lies kButtonAside to the left, whether the
    // strip opens or closes.
    play(m_ButtonTween, m_ButtonPlace, m_ButtonEnabled ? m_ButtonPlace.x : m_ButtonPlace.x - kButtonAside);
    play(m_UpTween, m_UpPlace, m_UpPlace.x);
    play(m_DownTween, m_DownPlace, m_DownPlace.x);
}

Vector3 CharSelectionRefactor::PointerWorld() const {
    return m_Camera ? m_Camera->ScreenToWorld(Input::PointerPosition()) : Vector3(0);
}

void CharSelectionRefactor::OnFrame() {
    if (!m_Opened) return;
    if (std::ranges::any_of(m_CharactersInGUI, [](const Ref<Character>& c) { return c && c->m_Pressed; })) {
        // A pressed character keeps the timer full, so the strip does not close while one of its
        // characters is held.
        m_TimerToClose = kCloseSeconds;
    }
    m_TimerToClose -= Time::Delta();
    if (m_TimerToClose <= 0) {
        // The strip is known to be open here, so the toggle can only close it.
        TogglePanel();
        return;
    }
    if (!m_WasPressed && m_DragPower > 0.01f && m_CameraTransform) {
        const Vector3 p = m_CameraTransform->Position();
        const Vector3 limit = LimitPosition(p - m_Diference);
        // The cap at 1 keeps a long frame from carrying the camera past its goal. Speed 10, a
        // frame of 0.02 seconds and power 0.5 give a share of 0.1.
        const float share = std::min(m_MoveSpeed * Time::Delta() * m_DragPower, 1.0f);
        m_CameraTransform->SetPosition({p.x + (limit.x - p.x) * share, p.y + (limit.y - p.y) * share, p.z});
        m_DragPower /= 1.15f;
    }
    if (m_NeedToMakeSpace) {
        ProcessGUICharacterPositions();
        // Sorting by world x changes the indices, so on the next frame the characters slide
        // towards the slots of their new order. A character dragged along the strip thus makes the
        // others give way.
        if (m_LastChar) FindPosition(*m_LastChar, m_LastChar->Object().Position());
    }
}

void CharSelectionRefactor::CameraProcess(bool down, bool hold, bool up) {
    if (!m_Opened || !m_CameraTransform) {
        // Dropping the press here means that a pointer still held when the strip opens does not
        // scroll it until a new press.
        m_WasPressed = false;
        return;
    }
    if (down) {
        if (!InputProcess::IsInGUIArea()) {
            m_WasPressed = false;
            return;
        }
        m_DragPowerList.clear();
        m_DragPower = 0;
        m_CameraStartPosition = PointerWorld();
        m_WasPressed = true;
    }
    if (up) {
        m_WasPressed = false;
        // The average has to be taken before the samples are cleared. Without samples it is 0 and
        // no fling follows.
        m_DragPower = std::clamp(GetAvarageDragPower(), 0.0f, 1.0f);
        m_DragPowerList.clear();
    }
    if (!hold || !m_WasPressed) return;
    if (!InputProcess::IsInGUIArea()) {
        m_InGUIBefore = false;
        return;
    }
    if (!m_InGUIBefore) {
        // When the pointer comes back into the strip, the scroll starts afresh from there;
        // otherwise the strip would jump by the distance covered outside.
        m_CameraStartPosition = PointerWorld();
        m_InGUIBefore = true;
    }
    AddDragPower(std::abs(Input::PointerAxisX()));
    // Scrolling counts as use and keeps the strip open.
    m_TimerToClose = kCloseSeconds;
    m_Diference = {PointerWorld().x - m_CameraStartPosition.x, 0, 0};
    const Vector3 p = m_CameraTransform->Position();
    const Vector3 limit = LimitPosition(p - m_Diference);
    const float share = std::min(m_MoveSpeed * Time::Delta(), 1.0f);
    m_CameraTransform->SetPosition({p.x + (limit.x - p.x) * share, p.y + (limit.y - p.y) * share, p.z});
}

Vector3 CharSelectionRefactor::LimitPosition(Vector3 pos) {
    m_MinX = 0;
    // The range follows the number of characters: with a space of 2, eight of them give 18. When
    // the view is wider than that, the last test wins and the right edges line up.
    m_MaxX = m_CharacterPlacementSpace * static_cast<float>(m_CharactersInGUI.size()) + 2;
    const float h = (m_Camera ? m_Camera->size : 0) * CameraRatio();
    if (pos.x - h < m_MinX) pos.x = m_MinX + h;
    if (pos.x + h > m_MaxX) pos.x = m_MaxX - h;
    return pos;
}

void CharSelectionRefactor::AddDragPower(float value) {
    if (m_DragPowerList.size() < kSamples) {
        m_DragPowerList.push_back(value);
        return;
    }
    // Once full, the list drops its oldest sample by shifting the rest down, and the newest goes
    // into the last place.
    std::shift_left(m_DragPowerList.begin(), m_DragPowerList.end(), 1);
    m_DragPowerList.back() = value;
}

float CharSelectionRefactor::GetAvarageDragPower() const {
    float sum = 0;
    for (const float sample : m_DragPowerList) sum += sample;
    return sum / static_cast<float>(std::max<std::size_t>(m_DragPowerList.size(), 1));
}

void CharSelectionRefactor::RecalculateGUICharacterPositions() {
    for (std::size_t i = 0; i < m_CharactersInGUI.size(); ++i) {
        // An empty entry is skipped but still uses up its index, so its slot stays free.
        if (!m_CharactersInGUI[i]) continue;
        SceneObject& c = m_CharactersInGUI[i]->Object();
        c.SetLocalPosition(SlotOf(i, m_CharacterPlacementSpace));
        c.SetLocalScale(Vector3(kGuiScale));
    }
}

void CharSelectionRefactor::ProcessGUICharacterPositions() {
    for (std::size_t i = 0; i < m_CharactersInGUI.size(); ++i) {
        if (static_cast<int>(i) == m_IndexToMakeSpace || !m_CharactersInGUI[i]) continue;
        SceneObject& c = m_CharactersInGUI[i]->Object();
        // Characters slide at 4 units a second, whatever the frame rate.
        c.SetLocalPosition(Toward(c.LocalPosition(), SlotOf(i, m_CharacterPlacementSpace), 4 * Time::Delta()));
    }
}

void CharSelectionRefactor::FindPosition(Character&, Vector3) {
    // Empty references must go first, because the sort reads the position of each entry without a
    // test. The stable sort keeps characters with equal x in their order.
    std::erase_if(m_CharactersInGUI, [](const Ref<Character>& c) { return !c; });
    std::ranges::stable_sort(m_CharactersInGUI, {}, [](const Ref<Character>& c) { return c->Object().Position().x; });
}

void CharSelectionRefactor::MoveCharactersToGame(Character& c, Vector3) {
    if (CameraControll* camera = App::Instance ? App::Instance->m_Camera.Get() : nullptr) {
        c.Object().SetParent(camera->GetCurrentFloorObject());
    }
    // It and everything it wears or holds now belong to the floor on the screen.
    c.TakeCurrentFloor();
    c.m_StartDragOffset.z = 0;
    c.EnableGravity(true);
    c.EnableOrder(true);
    c.m_InGUI = false;
    c.m_CanOrderWhileDragging = true;
    std::erase(m_CharactersInGUI, Ref<Character>(c));
    m_NeedToMakeSpace = true;
    // OnFrame must no longer sort around a character that has left the list, while the others
    // still slide together to fill its place.
    m_LastChar = nullptr;
    m_IndexToMakeSpace = -1;
    TweenScale::Begin(c.Object(), 0.3f, c.Object().LocalScale(), Vector3(kWorldScale), 0, UITweener::Method::EaseInOut);
}

void CharSelectionRefactor::MoveCharacterToGUI(Character& c, Vector3) {
    if (m_Parent) c.Object().SetParent(m_Parent);
    c.m_StartDragOffset.z = 0;
    c.EnableGravity(false);
    c.EnableOrder(false);
    c.m_InGUI = true;
    c.m_CanOrderWhileDragging = false;
    // The character must not be in the strip yet, as it is added without a search. It goes to the
    // end, and the sort in OnFrame then finds its place by x.
    m_CharactersInGUI.push_back(c);
    m_LastChar = c;
    m_NeedToMakeSpace = true;
    c.RemoveAllEvents();
    TweenScale::Begin(c.Object(), 0.3f, c.Object().LocalScale(), Vector3(kGuiScale), 0, UITweener::Method::EaseInOut);
}

// Depth spacing.

CharRepositioning* CharRepositioning::Get() {
    // The cast gives null for a manager of another type as well as for none, so callers must test
    // the result.
    return App::Instance ? dynamic_cast<CharRepositioning*>(App::Instance->m_Reposition.Get()) : nullptr;
}

void CharRepositioning::RegisterCharacter(Character& c) {
    // Registering the same character twice leaves a single entry.
    if (std::ranges::find(m_Characters, Ref<Character>(c)) == m_Characters.end()) m_Characters.push_back(c);
}

void CharRepositioning::RepositionCharacters() {
    // The loops below use each entry without a test, so those that are gone are removed first.
    std::erase_if(m_Characters, [](const Ref<Character>& c) { return !c; });
    for (const Ref<Character>& a : m_Characters) {
        if (a->m_InGUI) continue;
        SceneObject& moved = a->Object();
        bool again = true;
        while (again) {
            again = false;
            for (const Ref<Character>& b : m_Characters) {
                // Only characters of one floor can stand in front of one another.
                if (b == a || b->m_InGUI || b->GetFloor() != a->GetFloor()) continue;
                if (std::abs(moved.Position().z - b->Object().Position().z) < kMinGap) {
                    // One step away from a neighbour can bring the character close to another, so
                    // the search starts over after each step. Steps always go the same way, which
                    // lets it end. With a gap of 0.25 and a step of 0.1, two characters at z 1
                    // part when the moved one reaches 0.7.
                    moved.SetPosition(moved.Position() - Vector3(0, 0, kStep));
                    again = true;
                    break;
                }
            }
        }
    }
}

// The hint.

bool UITip::IsClicked() {
    // Whether the key exists is the whole answer; its value is not read.
    return Preferences::HasKey(kKey);
}

void UITip::SetClicked() {
    Preferences::SetInt(kKey, 1);
    HidePointer();
}

void UITip::HidePointer() {
    if (!m_TweenScale) {
        Object().SetActive(false);
        return;
    }
    // It shrinks away from whatever size its pointing left it at.
    m_TweenScale->from = Object().LocalScale();
    m_TweenScale->to = Vector3(0);
    // The shrink has to run once and end, because the object is switched off in the callback at
    // its end.
    m_TweenScale->style = UITweener::Style::Once;
    m_TweenScale->onFinished = {this, [this] { Object().SetActive(false); }};
    m_TweenScale->Reset();
    m_TweenScale->SetEnabled(true);
}

void UITip::OnSetup() {
    if (!m_Image) m_Image = Object().GetComponent<Image>();
    if (!m_TweenPos) m_TweenPos = Object().GetComponent<TweenAnchorPosition>();
    if (!m_TweenScale) m_TweenScale = Object().GetComponent<TweenScale>();
    if (IsClicked()) {
        Object().SetActive(false);
        return;
    }
    StartRoutine(Show());
}

Routine UITip::Show() {
    co_await Seconds(5);
    // A press during the first wait keeps the hint from appearing. Otherwise it shows from 5 to 10
    // seconds after setup and then hides without being marked as clicked, so it can appear again
    // at a later setup.
    if (!IsClicked()) {
        if (m_Image) m_Image->SetEnabled(true);
        if (m_TweenPos) m_TweenPos->SetEnabled(true);
        if (m_TweenScale) m_TweenScale->SetEnabled(true);
    }
    co_await Seconds(5);
    HidePointer();
}

}  // namespace topsy
