#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/singleton.h"

namespace topsy {

class Services;

/// The services of the layers above the shell, each made at its place in the root's order. A layer that has them
/// sets them once per run, before the first scene loads; an empty one is left out.
struct ServiceSteps {
    using Step = std::function<void(Services&)>;
    Step attribution;   ///< Before the GUI elements manager.
    Step analytics;     ///< After the kid lock.
    Step remoteConfig;  ///< After the analytics.
    Step ads;           ///< After the remote configuration: the interstitial gate, cross-promotion, the manager.
    Step moreApps;      ///< Before the grown-ups area.

    static ServiceSteps& OfRun();
};

/// The root of the app shell, in the first scene. When it wakes it makes every service from the template named after
/// it, in a fixed order, under the GUI parent or the system parent; each service wakes as it is made.
class Services final : public InstanceBehaviour<Services> {
public:
    Ref<SceneObject> m_GuiParent;
    Ref<SceneObject> m_SystemParent;
    COMPONENT(Services, InstanceBehaviour<Services>, m_GuiParent, m_SystemParent)

    /// Makes the template under `parent` (or the root's own object) and answers its T; null, making nothing, when
    /// there is no such template. The instance stays even when it lacks a T.
    template <class T>
    Ref<T> GetObject(std::string_view name, Ref<SceneObject> parent) {
        const Asset<Template> found = Resources::Load<Template>(name);
        if (!found) return nullptr;
        const Ref<SceneObject> made = Instantiate(found, {.parent = parent ? parent : Ref<SceneObject>(Object())});
        return made ? made->GetComponent<T>() : nullptr;
    }
    /// Prefers the template of the same name with "_Override" appended.
    template <class T>
    Ref<T> GetObjectOrOverride(std::string_view name, Ref<SceneObject> parent) {
        const Ref<T> over = GetObject<T>(std::string(name) + "_Override", parent);
        return over ? over : GetObject<T>(name, parent);
    }
    void AddObject(Ref<Component> component);
    void DestroyObject(Ref<Component> component, bool wholeObject);

    /// Every service made, by its class.
    std::map<std::type_index, Ref<Component>> m_Objects;

    /// Makes the template and records its T.
    template <class T>
    void Make(std::string_view name, Ref<SceneObject> parent) {
        AddObject(GetObject<T>(name, parent));
    }

private:
    void OnWake() override;
};

/// The app's links and names, read once from the text resource "AppServicesData".
struct ServicesDataJson {
    std::string MoreAppsIconLink;
    std::string MoreAppsLink;
    std::string MoreAppsName;
    std::string RateIcon;
    std::string RateAndroidLink;
    std::string RateIOSLink;
    std::string RateLocalisationKey;
    std::string SideBannerInfoLink;
};

class ServicesData final : public InstanceBehaviour<ServicesData> {
public:
    COMPONENT(ServicesData, InstanceBehaviour<ServicesData>)

    const ServicesDataJson& GetData();

    std::optional<ServicesDataJson> m_ServicesData;
};

/// Runs once before the first scene loads.
struct EngineAnalyticsDisabled {
    static void OnBeforeFirstSceneLoads();
};

}  // namespace topsy
