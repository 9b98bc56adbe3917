#include "services/bootstrap/services.h"

#include <nlohmann/json.hpp>

#include "engine/host/application.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "foundation/log.h"
#include "services/back/back_manager.h"
#include "services/gui/gui_elements.h"
#include "services/overlays/overlays.h"
#include "services/screen/fader.h"
#include "services/sound/sound_manager.h"
#include "services/state/game_state.h"

namespace topsy {

void Services::OnWake() {
    InstanceBehaviour::OnWake();
    const Ref<SceneObject> gui = m_GuiParent;
    const Ref<SceneObject> system = m_SystemParent;
    Make<GuiElementsManager>("GuiElementsManager", system);
    MakeNamed("MoreAppsIcon", "MoreAppsIcon", gui);
    MakeNamed("MoreApps", "MoreApps", gui);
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

void Services::MakeNamed(std::string_view name, std::string_view className, Ref<SceneObject> parent) {
    // An app made without that layer has nothing to make.
    if (!World::Get().Classes().Find(className)) return;
    const Asset<Template> found = Resources::Load<Template>(name);
    if (!found) return;
    const Ref<SceneObject> made = Instantiate(found, {.parent = parent ? parent : Ref<SceneObject>(Object())});
    Ref<Component> service;
    if (made) {
        for (Component& component : made->Components()) {
            if (!service && component.Type().Is(className)) service = Ref<Component>(component);
        }
    }
    AddObject(service);
}

void Services::AddObject(Ref<Component> component) {
    if (!component) {
        Log::Error("Services object null ");
        return;
    }
    const std::type_index type = typeid(*component);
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
    ServicesDataJson& data = m_ServicesData.emplace();
    const auto text = Resources::ReadText("AppServicesData");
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
