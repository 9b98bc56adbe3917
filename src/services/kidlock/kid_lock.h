#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/gui/graphic.h"
#include "foundation/singleton.h"
#include "services/back/back_manager.h"

namespace topsy {

/// The gate in front of everything that leaves the app: a question for a grown-up whose answer is two digits from 1 to
/// 9, typed on a keypad. The right answer runs the action that the caller set, once; closing the gate runs the denied
/// action instead. Wrong answers only clear the input.
class KidLock final : public InstanceBehaviour<KidLock> {
public:
    Ref<SceneObject> m_Panel;
    std::vector<std::string> m_Questions;  ///< Language keys, or texts shown as they stand.
    std::vector<std::string> m_Answers;    ///< At the same index.
    Ref<ClipPlayer> m_DeniedAnimation;
    COMPONENT(KidLock, InstanceBehaviour<KidLock>, m_Panel, m_Questions, m_Answers, m_DeniedAnimation)
    MESSAGES(OnBack, OnBackButton)

    void SetAccessGrantedDelegate(Callback<> action) { m_DelegateUnlock = std::move(action); }
    void SetAccessDeniedDelegate(Callback<> action) { m_DelegateDenied = std::move(action); }
    /// Opens with a question drawn at random.
    void InitLock();
    void EnableDialog(bool value);
    void AddNumber(const std::string& digit);
    void CheckAnswer();
    /// Closes without an answer.
    void OnBack();
    void OnBackButton();
    void Clear();
    void RedrawInput();
    void MoveToUITop();
    bool IsOpen() const { return m_Back != nullptr; }

    Ref<Text> m_QuestionText;
    Ref<Text> m_AnswerText;
    Callback<> m_DelegateUnlock;
    Callback<> m_DelegateDenied;
    int m_QuestionID = 0;
    std::string m_CurrentAnswer;
    BackEntityPtr m_Back;

private:
    void OnSetup() override;
    Vector3 ClosedPosition() const;
    void Slide(bool open);
    void OnClosed();
};

}  // namespace topsy
