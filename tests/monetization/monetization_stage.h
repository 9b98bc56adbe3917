#pragma once

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "monetization/monetization_components.h"
#include "monetization/outside/local_services.h"
#include "support/stage.h"

namespace topsy {

/// A first scene with the services root, of which only this layer's services and the remote-config defaults are real.
class MonetizationStage : public Stage {
protected:
    MonetizationStage() {
        options_.dataFolder = folder_.Path() / "data";
        app_.registerComponents = RegisterMonetizationComponents;
        app_.beforeFirstScene = [this] {
            AddMonetizationServices();
            if (makeService_) UseAnalyticsService(makeService_());
        };
        for (const char* name :
             {"GuiElementsManager", "BackPanel", "BackManager", "Loader", "SplashScreen", "State", "Fader",
              "SoundManager", "ResetDialog", "PopupManager", "LanguageManager", "KidLock", "GrownUps", "GrownUpsIcon",
              "RateAndReview", "CrossPromoteAdBundle", "MoreApps", "MoreAppsIcon"}) {
            Write(fmt::format("templates/{}.yaml", name), "name: Absent\n");
        }
        Write("RemoteConfigData.json", R"({"m_Data": [
            {"Key": "SpecialEvent", "Type": 2, "StringValue": ""},
            {"Key": "CanWatchAds", "Type": 0, "BoolValue": false},
            {"Key": "AdsPriority", "Type": 2, "StringValue": "{\"kidoz\": {}, \"levelPlay\": {}, \"waterfallSettings\": {}, \"pullRewardedAds\": [{\"adNetwork\": 3, \"adType\": 1, \"adUnitId\": \"r\"}], \"pushAds\": []}"},
            {"Key": "IAds_SecondsBetweenAds", "Type": 1, "LongValue": 120}]})");
        Write("templates/PopupMessage.yaml", R"(
components: [{PopupMessage: {_title: Title, _description: Text, _okButton: Ok}}]
children: [{name: Title, components: [Text]}, {name: Text, components: [Text]}, {name: Ok, components: [Button]}]
)");
    }

    /// The errors of the services that have no template here are dropped.
    void StartServices() {
        Start(R"(
- name: Gui
  components: [Canvas]
- name: System
- name: Services
  components: [{Services: {m_GuiParent: /Gui, m_SystemParent: /System}}]
)");
        std::erase_if(faults_ = TakeFaults(),
                      [](const std::string& fault) { return fault.find("Services object null") != std::string::npos; });
    }
    /// The other errors of the start.
    std::vector<std::string> faults_;

    /// The lines that the stand-ins wrote, each parsed.
    std::vector<nlohmann::json> ServiceLines() const {
        std::vector<nlohmann::json> lines;
        const std::string text = ReadFile(folder_.Path() / "data" / "services.jsonl").value_or("");
        for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            lines.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        }
        return lines;
    }

    /// Made at the start of each run, in place of the shipped stand-in.
    std::function<std::unique_ptr<IAnalyticsService>()> makeService_;
};

}  // namespace topsy
