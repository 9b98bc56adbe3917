#pragma once

#include <memory>

#include "engine/scene/scenes.h"
#include "engine/tasks/task.h"
#include "services/back/back_manager.h"
#include "services/state/game_state.h"

namespace topsy {

/// The splash, while the remote configuration is awaited (2 s at most) and the title screen loads.
class InitialState final : public GameStateBase {
public:
    static constexpr float kRemoteConfigLimit = 2;

    void Start() override;
    void Update() override;

    std::shared_ptr<const SceneOperation> m_Operation;

private:
    static Task<> WaitForRemoteConfigAndStartGame(Ref<InitialState> state);
};

/// The title screen with its play button.
class IntroState final : public GameStateBase {
public:
    void Start() override;
    void Destroy() override;
};

/// A state that the back key leads out of.
class GameStateBaseWithBack : public GameStateBase {
public:
    void Start() override;
    void Destroy() override;

    BackEntityPtr m_Back;
};

/// Floor selection.
class LevelState final : public GameStateBaseWithBack {
public:
    explicit LevelState(bool fast) : m_Fast(fast) {}

    void Start() override;
    void Destroy() override;
    void OnBack() override;

    bool m_Fast;  ///< Without the title screen's animation.
};

/// Play, on a floor and side of the building.
class GameState final : public GameStateBaseWithBack {
public:
    GameState(int floor, bool right) : m_Floor(floor), m_Right(right) {}

    void Start() override;
    void Update() override;
    void Destroy() override;
    void OnBack() override;

    int m_Floor;
    bool m_Right;
    std::shared_ptr<const SceneOperation> m_Operation;

private:
    void TurnGameOn();

    bool m_On = false;       ///< The building is on.
    bool m_Leaving = false;  ///< The screen is being covered on the way home.
};

}  // namespace topsy
