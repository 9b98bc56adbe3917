/*
 * Routes the back key to the newest registered entry, treating the entries as a stack, and opens
 * the exit dialog when none is left. The dialog registers an entry of its own while it is open, so
 * a second press closes it again.
 */
#include "services/back/back_manager.h"

#include "engine/host/application.h"
#include "engine/input/input.h"
#include "services/gui/gui_elements.h"
#include "services/service_sounds.h"

namespace topsy {

BackEntityPtr BackManager::Register(BackEntityPtr entity) {
    m_Entities.push_back(entity);
    return entity;
}

BackEntityPtr BackManager::Unregister(const BackEntityPtr& entity) {
    // An entry that is not in the list is ignored, so closing twice does no harm.
    if (const auto found = std::ranges::find(m_Entities, entity); found != m_Entities.end()) m_Entities.erase(found);
    return nullptr;
}

void BackManager::Back() {
    // An entry whose owner was destroyed without unregistering would swallow every later back key.
    std::erase_if(m_Entities, [](const BackEntityPtr& entity) { return !entity || entity->IsOrphaned(); });
    if (m_Entities.empty()) {
        if (BackWindow::Instance) BackWindow::Instance->ShowDialog(true);
        return;
    }
    // The copied pointer keeps the entry alive while it runs, since its action may unregister it
    // and so drop the list's own reference.
    const BackEntityPtr newest = m_Entities.back();
    newest->DoBack();
}

void BackManager::OnFrame() {
    if (Input::BackPressed()) Back();
}

void BackWindow::ShowDialog(bool value) {
    // Leaving when the state is unchanged keeps a repeated open from registering a second entry
    // and losing track of the first.
    if (!m_Panel || m_Panel->IsActiveSelf() == value) return;
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus("Dock", "ExitDialog", value);
    m_Panel->SetActive(value);
    if (!BackManager::Instance) return;
    if (value) {
        m_BackEntity =
            BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, &BackWindow::OnBack)));
    } else {
        m_BackEntity = BackManager::Instance->Unregister(m_BackEntity);
    }
}

void BackWindow::OnSetup() {
    if (m_CloseButton) {
        m_CloseButton->clicked.Add({this, [this] {
                                        PlayServiceSound("ButtonClick", Object());
                                        ShowDialog(false);
                                    }});
    }
    if (m_ConfirmButton) {
        m_ConfirmButton->clicked.Add({this, [this] {
                                          PlayServiceSound("ButtonClick", Object());
                                          Application::Quit();
                                      }});
    }
}

}  // namespace topsy
