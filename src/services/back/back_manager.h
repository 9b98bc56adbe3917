#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/gui/button.h"
#include "foundation/singleton.h"

namespace topsy {

/// What the back key does while its owner is open.
class BackEntity {
public:
    explicit BackEntity(Callback<> action) : m_Action(std::move(action)) {}

    void DoBack() const { m_Action(); }
    /// False once the owner of its action is gone: it can never act again.
    bool IsOrphaned() const { return !(m_Action.Owner() == Ref<Referent>()) && !m_Action; }

    Callback<> m_Action;
};

using BackEntityPtr = std::shared_ptr<BackEntity>;

/// Hears the back key: it runs the newest entry, or with none opens the exit dialog. Whoever registers an entry
/// unregisters it when it closes.
class BackManager final : public InstanceBehaviour<BackManager> {
public:
    COMPONENT(BackManager, InstanceBehaviour<BackManager>)

    BackEntityPtr Register(BackEntityPtr entity);
    /// Answers null, for the caller to keep in its field.
    BackEntityPtr Unregister(const BackEntityPtr& entity);
    void UnregisterAll() { m_Entities.clear(); }
    void Back();

    std::vector<BackEntityPtr> m_Entities;

private:
    void OnFrame() override;
};

/// The exit dialog: asks whether to leave the app.
class BackWindow final : public InstanceBehaviour<BackWindow> {
public:
    Ref<Button> m_CloseButton;
    Ref<Button> m_ConfirmButton;
    Ref<SceneObject> m_Panel;
    COMPONENT(BackWindow, InstanceBehaviour<BackWindow>, m_CloseButton, m_ConfirmButton, m_Panel)

    void ShowDialog(bool value);
    bool IsOpen() const { return m_Panel && m_Panel->IsActiveSelf(); }

    BackEntityPtr m_BackEntity;

private:
    void OnSetup() override;
    void OnBack() { ShowDialog(false); }
};

}  // namespace topsy
