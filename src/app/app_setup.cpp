/*
 * Bundles what the engine needs to run the game: the name of the first scene, the components to
 * register, the services to start before that scene, and hooks that report on the running game.
 * The state and floor hooks check each link on their way and answer with an empty optional while
 * there is nothing to report.
 */
#include "app/app_setup.h"

#include "app/interstitial_link.h"

#include "engine/core/names.h"
#include "engine/scene/component_type.h"
#include "game/core/app.h"
#include "game/core/play_rules.h"
#include "game/game_components.h"
#include "monetization/monetization_components.h"
#include "services/bootstrap/services.h"
#include "services/state/game_state.h"

namespace topsy {

AppSetup TopsyTower() {
    return {.firstScene = "Main",
            .registerComponents =
                [](ComponentRegistry& classes) {
                    RegisterMonetizationComponents(classes);
                    RegisterGameComponents(classes);
                    classes.Register<InterstitialGateLink>();
                },
            .beforeFirstScene =
                [] {
                    EngineAnalyticsDisabled::OnBeforeFirstSceneLoads();
                    AddMonetizationServices();
                },
            .currentState = []() -> std::optional<std::string> {
                if (!StateManager::Instance) return std::nullopt;
                const auto state = StateManager::Instance->GetState();
                if (state.isNone()) return std::nullopt;
                // Dereferenced twice, through the optional and then the pointer, so that typeid
                // sees the state object itself.
                return ClassName(typeid(**state.AsOptional()));
            },
            .currentFloor = []() -> std::optional<int> {
                const Ref<App> app = App::Instance;
                if (!app || !app->m_Building || !app->m_Building->IsActive()) return std::nullopt;
                return app->GetCurrentFloor();
            },
            .brokenRules = BrokenPlayRules};
}

}  // namespace topsy
