#pragma once

#include "engine/gui/button.h"
#include "engine/tasks/task.h"
#include "foundation/singleton.h"
#include "services/back/back_manager.h"

namespace topsy {

/// Covers the screen while something outside the app is awaited.
class Loader final : public InstanceBehaviour<Loader> {
public:
    Ref<SceneObject> m_Root;
    COMPONENT(Loader, InstanceBehaviour<Loader>, m_Root)

    void Open();
    void Close();
    bool IsOpen() const { return m_Root && m_Root->IsActiveSelf(); }
};

/// Error popups over a background that closes them with one tap.
class PopupManager final : public InstanceBehaviour<PopupManager> {
public:
    enum class PopupType { NoInternet, NoAdAvailable };

    Ref<SceneObject> _noInternetError;
    Ref<SceneObject> _noAdAvailableError;
    Ref<Button> _background;
    COMPONENT(PopupManager, InstanceBehaviour<PopupManager>, _noInternetError, _noAdAvailableError, _background)

    /// Ends when the background has been tapped and all is hidden again.
    Task<> ShowPopup(PopupType popupType);
    void SetBgActive();
    void DisableAll();

private:
    void OnWake() override;
};

/// The confirmation dialog that the title screen asks before it starts the building afresh.
class CleanDialog final : public InstanceBehaviour<CleanDialog> {
public:
    Ref<SceneObject> m_ParentPanel;
    Ref<SceneObject> m_ConfirmPanel;
    COMPONENT(CleanDialog, InstanceBehaviour<CleanDialog>, m_ParentPanel, m_ConfirmPanel)
    MESSAGES(OnAccept, OnCancel)

    void SetActions(Callback<> accept, Callback<> cancel);
    void Enable(bool value);
    void OnAccept();
    void OnCancel();
    /// The back key counts as no, without the click.
    void OnBack();
    bool IsOpen() const { return m_Back != nullptr; }

    Callback<> m_Accept;
    Callback<> m_Cancel;
    BackEntityPtr m_Back;
};

/// Makes a new confirmation dialog for each question.
class ResetDialog final : public InstanceBehaviour<ResetDialog> {
public:
    COMPONENT(ResetDialog, InstanceBehaviour<ResetDialog>)

    void ShowDialog(Callback<> accept, Callback<> cancel);

    Ref<SceneObject> m_Object;
};

}  // namespace topsy
