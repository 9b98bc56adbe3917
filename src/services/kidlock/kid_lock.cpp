/*
 * Runs a two-digit gate: InitLock draws a question and slides the panel in, keypad taps gather in
 * m_CurrentAnswer, and the second digit decides. A right answer or a back action slides the panel
 * out and runs one of two callbacks. Both callbacks are dropped at that point, so a caller sets
 * them anew for each opening. m_Back marks the gate as open, and is let go only when the closing
 * slide has ended.
 */
#include "services/kidlock/kid_lock.h"

#include "engine/core/random.h"
#include "engine/gui/gui_rect.h"
#include "foundation/tween_adaptive.h"
#include "services/gui/gui_elements.h"
#include "services/language/language_manager.h"
#include "services/service_sounds.h"

namespace topsy {

void KidLock::OnSetup() {
    // The key objects are named by their digit, so the name serves both as path and as typed text.
    // There is no 0 key, so an answer such as "10" could not be typed.
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string name = std::to_string(digit);
        if (const Ref<SceneObject> key = Object().Find("Panel/" + name)) {
            if (const Ref<Button> button = key->GetComponent<Button>()) {
                // The name is captured by value, since the loop's string is gone by the time of a
                // click.
                button->clicked.Add({this, [this, name] { AddNumber(name); }});
            }
        }
    }
    const auto text = [this](std::string_view path) -> Ref<Text> {
        const Ref<SceneObject> found = Object().Find(path);
        return found ? found->GetComponent<Text>() : nullptr;
    };
    m_QuestionText = text("Panel/QuestionText");
    m_AnswerText = text("Panel/AnswerText");
    const auto bind = [this](std::string_view path, void (KidLock::*action)()) {
        const Ref<SceneObject> found = Object().Find(path);
        const Ref<Button> button = found ? found->GetComponent<Button>() : nullptr;
        if (button) button->clicked.Add({this, action});
    };
    bind("Panel/BackgroundBack", &KidLock::OnBack);
    bind("Panel/Back", &KidLock::OnBackButton);
    if (m_Panel) {
        m_Panel->SetLocalPosition(ClosedPosition());
        m_Panel->SetActive(false);
    }
    MoveToUITop();
}

/// Just above the visible area.
Vector3 KidLock::ClosedPosition() const {
    // Worked out on each call, so it follows the present layout: a panel 400 high in an area 1000
    // high gives y = 400 + 500 = 900.
    const float panel = m_Panel ? GuiRect::AreaOf(*m_Panel).height : 0;
    return {0, panel + GuiRect::AreaOf(Object()).height / 2, 0};
}

void KidLock::MoveToUITop() {
    Object().SetAsLastSibling();
}

void KidLock::InitLock() {
    // Without questions the index stays 0 and the old question text is left alone, but the dialog
    // still opens.
    m_QuestionID = m_Questions.empty() ? 0 : Random::Range(0, static_cast<int>(m_Questions.size()));
    if (m_QuestionText && !m_Questions.empty()) {
        const std::string& question = m_Questions[static_cast<std::size_t>(m_QuestionID)];
        const bool known =
            LanguageManager::Instance && !LanguageManager::Instance->GetTextValue(question).starts_with("???");
        m_QuestionText->text = known ? LanguageManager::Instance->GetTextValue(question) : question;
    }
    m_CurrentAnswer.clear();
    RedrawInput();
    EnableDialog(true);
}

void KidLock::EnableDialog(bool value) {
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus("Dock", "KidLock", value);
    if (value) {
        if (m_Panel) m_Panel->SetActive(true);
        // Opening it again while it is open keeps its one entry, so that no stale entry is left to close it later.
        if (BackManager::Instance && !m_Back) {
            m_Back = BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, &KidLock::OnBack)));
        }
    }
    Slide(value);
}

void KidLock::Slide(bool open) {
    if (!m_Panel) {
        // With no panel there is no slide to wait for, so closing finishes at once and the back
        // entry is still released.
        if (!open) OnClosed();
        return;
    }
    TweenAdaptive& tween = TweenAdaptive::Begin(*m_Panel);
    tween.DelayUpdateFrames(2);
    tween.New<LocalPositionTA>().Set(open ? Vector3(0) : ClosedPosition(), 0.15f).SmoothOut(0.06f).SmoothIn(10);
    // Only closing has a finishing step. Hiding the panel any earlier would cut the slide short.
    tween.FinishMethod(open ? Callback<>() : Callback<>(this, &KidLock::OnClosed)).Go();
}

void KidLock::OnClosed() {
    if (m_Panel) m_Panel->SetActive(false);
    if (BackManager::Instance) {
        m_Back = BackManager::Instance->Unregister(m_Back);
    } else {
        m_Back = nullptr;
    }
}

void KidLock::AddNumber(const std::string& digit) {
    PlayServiceSound("ButtonClick", Object());
    m_CurrentAnswer += digit;
    RedrawInput();
    CheckAnswer();
}

void KidLock::CheckAnswer() {
    // The size must be exactly 2. A right answer leaves its digits in place, so another tap during
    // the closing slide makes three and cannot unlock twice.
    if (m_CurrentAnswer.size() != 2) return;
    // A question without an answer at its index counts as wrong, whatever is typed.
    const bool right = static_cast<std::size_t>(m_QuestionID) < m_Answers.size() &&
                       m_CurrentAnswer == m_Answers[static_cast<std::size_t>(m_QuestionID)];
    if (right) {
        EnableDialog(false);
        PlayServiceSound("KidLockAccept", Object());
        // Copied and cleared before the call, so that the action may set new callbacks and open
        // the gate again without Clear wiping them afterwards.
        const Callback<> unlock = m_DelegateUnlock;
        Clear();
        unlock();
        return;
    }
    m_CurrentAnswer.clear();
    RedrawInput();
    PlayServiceSound("KidLockDenied", Object());
    if (m_DeniedAnimation) m_DeniedAnimation->Play();
}

void KidLock::OnBack() {
    EnableDialog(false);
    const Callback<> denied = m_DelegateDenied;
    Clear();
    denied();
}

void KidLock::OnBackButton() {
    PlayServiceSound("ButtonClick", Object());
    OnBack();
}

void KidLock::Clear() {
    m_DelegateUnlock = nullptr;
    m_DelegateDenied = nullptr;
}

void KidLock::RedrawInput() {
    if (m_AnswerText) m_AnswerText->text = m_CurrentAnswer;
}

}  // namespace topsy
