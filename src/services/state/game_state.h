#pragma once

#include <memory>
#include <string_view>

#include "engine/tasks/observable_value.h"
#include "foundation/functional/option.h"
#include "foundation/singleton.h"

namespace topsy {

class StateContainer;

enum class GameStateProcessType { None, PreStart, PreStartComplete, Started, PreFinish, PreFinishComplete };

/// One state of the app: the opening, the title screen, floor selection, play. A state can own callbacks, which end
/// with it.
class GameStateBase : public Referent {
public:
    virtual void Start() {}
    virtual void Destroy() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnBack() {}
    /// The app is being left: keep what must survive.
    virtual void AutoSave() {}

    void SetParent(StateContainer& container) { m_Parent = &container; }

    StateContainer* m_Parent = nullptr;
    GameStateProcessType m_Process = GameStateProcessType::None;
};

using GameStatePtr = std::shared_ptr<GameStateBase>;

/// Holds the one current state. A switch ends the old state, then starts the new one, and only then publishes it.
class StateContainer {
public:
    void SetState(GameStatePtr newState);
    Option<GameStatePtr> GetState() const { return currentState.Value(); }
    void Update();
    void FixedUpdate();

    ObservableValue<Option<GameStatePtr>> currentState;
};

/// The service that runs the app's states from start-up to quit.
class StateManager final : public InstanceBehaviour<StateManager> {
public:
    COMPONENT(StateManager, InstanceBehaviour<StateManager>)

    void SetState(GameStatePtr state, std::string_view debugName);
    Option<GameStatePtr> GetState() const { return m_Container.GetState(); }
    const ObservableValue<Option<GameStatePtr>>& currentStateRx() const { return m_Container.currentState; }

    StateContainer m_Container;

private:
    void OnFrame() override { m_Container.Update(); }
    void OnFocusChanged(bool focused) override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;
    void AutoSave();
};

}  // namespace topsy
