/*
 * Builds the app shell when its root wakes and keeps the made services findable by class. The root
 * works down one fixed order, instantiating templates under the GUI or system parent and running
 * the optional steps of higher layers in between. What it makes itself passes through AddObject
 * into m_Objects, and DestroyObject takes an entry out again. Separately, the app's links and
 * names are parsed from a text resource on the first request and kept.
 */
#include "services/bootstrap/services.h"

#include <nlohmann/json.hpp>

#include "engine/host/application.h"
#include "foundation/log.h"
#include "services/back/back_manager.h"
#include "services/grownups/grown_ups.h"
#include "services/gui/gui_elements.h"
#include "services/kidlock/kid_lock.h"
#include "services/language/language_manager.h"
#include "services/overlays/overlays.h"
#include "services/rate/rate_and_review.h"
#include "services/screen/fader.h"
#include "services/sound/sound_manager.h"
#include "services/state/game_state.h"

namespace topsy {

namespace {

RunLocal<ServiceSteps> steps;

}  // namespace

ServiceSteps& ServiceSteps::OfRun() {
    return *steps;
}

void Services::OnWake() {
    InstanceBehaviour::OnWake();
    const Ref<SceneObject> gui = m_GuiParent;
    const Ref<SceneObject> system = m_SystemParent;
    const ServiceSteps& more = ServiceSteps::OfRun();
    // Skips a step that no layer has set, since calling an empty std::function throws.
    const auto run = [this](const ServiceSteps::Step& step) {
        if (step) step(*this);
    };
    run(more.attribution);
    Make<GuiElementsManager>("GuiElementsManager", system);
    Make<LanguageManager>("LanguageManager", system);
    Make<KidLock>("KidLock", gui);
    run(more.analytics);
    run(more.remoteConfig);
    run(more.ads);
    run(more.moreApps);
    // Make looks up the plain name only, so the two services that an app may override are fetched
    // first and recorded by hand.
    AddObject(GetObjectOrOverride<GrownUps>("GrownUps", gui));
    AddObject(GetObjectOrOverride<GrownUpsIcon>("GrownUpsIcon", gui));
    Make<RateAndReviewManager>("RateAndReview", system);
    Make<BackWindow>("BackPanel", gui);
    Make<BackManager>("BackManager", system);
    Make<Loader>("Loader", gui);
    Make<SplashScreen>("SplashScreen", system);
    Make<StateManager>("State", system);
    Make<Fader>("Fader", system);
    Make<sound::SoundManager>("SoundManager", system);
    Make<ResetDialog>("ResetDialog", gui);
    Make<PopupManager>("PopupManager", gui);
}

void Services::AddObject(Ref<Component> component) {
    // Null arrives here when a template is missing or lacks the wanted component; the root logs it
    // and goes on with the next service.
    if (!component) {
        Log::Error("Services object null ");
        return;
    }
    // The key is the object's actual class, not the type asked for, so an override that derives
    // from GrownUps is filed under the derived class.
    const std::type_index type = typeid(*component);
    // A duplicate is only logged: the newer component then takes over the entry.
    if (m_Objects.contains(type)) Log::Error("Services object duplicate " + component->Describe());
    m_Objects.insert_or_assign(type, component);
}

void Services::DestroyObject(Ref<Component> component, bool wholeObject) {
    const auto found = component ? m_Objects.find(typeid(*component)) : m_Objects.end();
    if (found == m_Objects.end()) {
        Log::Error("Services object not found " + (component ? component->Describe() : std::string()));
        return;
    }
    m_Objects.erase(found);
    if (wholeObject) {
        DestroyNow(Ref<SceneObject>(component->Object()));
    } else {
        DestroyNow(component);
    }
}

const ServicesDataJson& ServicesData::GetData() {
    if (m_ServicesData) return *m_ServicesData;
    // Stored before parsing, so a missing or malformed resource leaves empty fields and is not
    // read again.
    ServicesDataJson& data = m_ServicesData.emplace();
    const auto text = Resources::ReadText("AppServicesData");
    // With exceptions turned off, bad text gives a discarded value, which is not an object, so
    // every read below leaves its field empty.
    const auto json = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    const auto read = [&](const char* name, std::string& field) {
        if (json.is_object() && json.contains(name) && json[name].is_string()) field = json[name].get<std::string>();
    };
    read("MoreAppsIconLink", data.MoreAppsIconLink);
    read("MoreAppsLink", data.MoreAppsLink);
    read("MoreAppsName", data.MoreAppsName);
    read("RateIcon", data.RateIcon);
    read("RateAndroidLink", data.RateAndroidLink);
    read("RateIOSLink", data.RateIOSLink);
    read("RateLocalisationKey", data.RateLocalisationKey);
    read("SideBannerInfoLink", data.SideBannerInfoLink);
    return data;
}

void EngineAnalyticsDisabled::OnBeforeFirstSceneLoads() {
    Application::SetPerformanceReporting(false);
}

}  // namespace topsy
