/*
 * Keeps the app's current state running: it switches states, passes updates on to the current one
 * and has it save when the app loses focus, pauses or quits. With no state set, these calls do
 * nothing.
 */
#include "services/state/game_state.h"

#include <fmt/core.h>

#include "engine/core/names.h"
#include "foundation/log.h"

namespace topsy {

void StateContainer::SetState(GameStatePtr newState) {
    if (const auto old = GetState(); old.isSome()) (*old.AsOptional())->Destroy();
    // The new state must not be null. While its Start runs, GetState still gives the old state,
    // already destroyed.
    newState->SetParent(*this);
    newState->Start();
    currentState.Set(Option<GameStatePtr>::Some(std::move(newState)));
}

void StateContainer::Update() {
    if (const auto state = GetState(); state.isSome()) (*state.AsOptional())->Update();
}

void StateContainer::FixedUpdate() {
    if (const auto state = GetState(); state.isSome()) (*state.AsOptional())->FixedUpdate();
}

void StateManager::SetState(GameStatePtr state, std::string_view debugName) {
    // Logged first, because the move below empties the pointer whose class is named here.
    Log::Info(
        fmt::format("{} state changed to {}, debugName={}.", "StateManager", ClassName(typeid(*state)), debugName));
    m_Container.SetState(std::move(state));
}

void StateManager::AutoSave() {
    if (const auto state = GetState(); state.isSome()) (*state.AsOptional())->AutoSave();
}

void StateManager::OnFocusChanged(bool focused) {
    if (!focused) AutoSave();
}

void StateManager::OnPauseChanged(bool paused) {
    if (paused) AutoSave();
}

void StateManager::OnQuit() {
    AutoSave();
}

}  // namespace topsy
