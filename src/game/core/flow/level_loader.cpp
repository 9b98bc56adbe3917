/*
 * Sets a target of 50 frames a second, switches off traces for info and warning logs, and enters
 * InitialState if a state manager exists.
 */
#include "game/core/flow/level_loader.h"

#include "engine/host/application.h"
#include "game/core/flow/game_states.h"
#include "services/state/game_state.h"

namespace topsy {

void LevelLoader::OnSetup() {
    Application::SetTargetFrameRate(50);
    EngineLog::SetTrace(LogLevel::Info, false);
    EngineLog::SetTrace(LogLevel::Warning, false);
    if (StateManager::Instance) StateManager::Instance->SetState(std::make_shared<InitialState>(), "InitialState");
}

}  // namespace topsy
