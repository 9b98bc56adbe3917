/*
 * Switches a loading cover, error popups and a confirmation dialog on and off. ShowPopup is a task
 * that shows one error, waits for a tap on the background and hides everything. ResetDialog
 * creates a CleanDialog from a template and hands it the two actions; the dialog closes itself
 * before it runs the chosen one. Its back entry doubles as the sign that it is open.
 */
#include "services/overlays/overlays.h"

#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/errors.h"
#include "services/gui/gui_elements.h"
#include "services/service_sounds.h"

namespace topsy {

void Loader::Open() {
    if (m_Root) m_Root->SetActive(true);
}

void Loader::Close() {
    if (m_Root) m_Root->SetActive(false);
}

void PopupManager::OnWake() {
    InstanceBehaviour::OnWake();
    // Popups left active in the scene are hidden at the start.
    DisableAll();
}

void PopupManager::SetBgActive() {
    if (_background) _background->Object().SetActive(true);
}

void PopupManager::DisableAll() {
    for (const Ref<SceneObject>& popup : {_noInternetError, _noAdAvailableError}) {
        if (popup) popup->SetActive(false);
    }
    if (_background) _background->Object().SetActive(false);
}

namespace {

/// Ends at the next click of the button, or when the button is gone.
Task<> NextClick(Ref<Button> button) {
    // Shared with the listener, so the flag stays valid for as long as either side holds it.
    auto clicked = std::make_shared<bool>(false);
    // Serves only as this wait's own key, so that removing it leaves other listeners on the button
    // alone.
    auto owner = std::make_shared<Referent>();
    if (button) button->clicked.Add({owner.get(), [clicked] { *clicked = true; }});
    while (!*clicked && button) co_await NextFrame();
    if (button) button->clicked.Remove(owner.get());
}

}  // namespace

Task<> PopupManager::ShowPopup(PopupType popupType) {
    Ref<SceneObject> popup;
    switch (popupType) {
        case PopupType::NoInternet:
            popup = _noInternetError;
            break;
        case PopupType::NoAdAvailable:
            popup = _noAdAvailableError;
            break;
        default:
            // Thrown before anything is shown, so a bad value leaves the screen unchanged.
            throw ArgumentOutOfRange("popupType", std::to_string(static_cast<int>(popupType)));
    }
    if (popup) popup->SetActive(true);
    SetBgActive();
    // The manager may be destroyed during the wait, so it is reached afterwards through a
    // reference that can be tested.
    const Ref<PopupManager> self = this;
    // Without a background the wait ends at once and the popup is hidden again. If two popups wait
    // together, one tap ends both.
    co_await NextClick(_background);
    if (self) self->DisableAll();
}

void CleanDialog::SetActions(Callback<> accept, Callback<> cancel) {
    m_Accept = std::move(accept);
    m_Cancel = std::move(cancel);
}

void CleanDialog::Enable(bool value) {
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus("Dock", "CleanDialog", value);
    if (m_ParentPanel) m_ParentPanel->SetActive(value);
    if (m_ConfirmPanel) m_ConfirmPanel->SetActive(value);
    if (!BackManager::Instance) return;
    if (value) {
        // Enabling twice keeps the first entry; a second would replace it in m_Back and leave the
        // first one registered.
        if (!m_Back)
            m_Back =
                BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, &CleanDialog::OnBack)));
    } else {
        m_Back = BackManager::Instance->Unregister(m_Back);
    }
}

void CleanDialog::OnAccept() {
    PlayServiceSound("ButtonClick", Object());
    // Closed before the action runs, so the action finds the dialog hidden and its back entry
    // already given up.
    Enable(false);
    m_Accept();
}

void CleanDialog::OnCancel() {
    PlayServiceSound("ButtonClick", Object());
    Enable(false);
    m_Cancel();
}

void CleanDialog::OnBack() {
    Enable(false);
    m_Cancel();
}

void ResetDialog::ShowDialog(Callback<> accept, Callback<> cancel) {
    Asset<Template> dialog = Resources::Load<Template>("CleanDialog");
    // The default template is used only if the first cannot be loaded. With neither, the method
    // returns and runs neither action.
    if (!dialog) dialog = Resources::Load<Template>("CleanDialogDefault");
    if (!dialog) return;
    // A dialog that has closed is done with, and goes, so that asking again and again does not pile them up. One that
    // is still open stays, and answers for itself.
    if (m_Object) {
        const Ref<CleanDialog> previous = m_Object->GetComponent<CleanDialog>();
        if (!previous || !previous->IsOpen()) Destroy(m_Object);
    }
    // Placed beside this object rather than under it. From here m_Object follows the new dialog
    // only, even if an earlier one is still open.
    m_Object = Instantiate(dialog, {.parent = Object().Parent()});
    if (!m_Object) return;
    if (const Ref<CleanDialog> clean = m_Object->GetComponent<CleanDialog>()) {
        // The actions go in before the dialog is shown, so that it is never open without them.
        clean->SetActions(std::move(accept), std::move(cancel));
        clean->Enable(true);
    }
}

}  // namespace topsy
