#pragma once

#include "services/services_components.h"
#include "support/stage.h"

namespace topsy {

/// A stage whose first scene holds a services root, with a canvas for the on-screen services. Tests write the
/// service templates they need.
class ShellStage : public Stage {
protected:
    ShellStage() {
        options_.size = {800, 620};
        app_.registerComponents = RegisterServicesComponents;
        // The shipped services draw with the shipped sheets, which tests do not have: each test writes those it needs.
        for (const char* name :
             {"GuiElementsManager", "BackPanel", "BackManager", "Loader", "SplashScreen", "State", "Fader",
              "SoundManager", "ResetDialog", "PopupManager", "CleanDialogDefault", "LanguageManager", "KidLock",
              "GrownUps", "GrownUpsIcon", "RateAndReview", "PopupMessage"}) {
            Write(fmt::format("templates/{}.yaml", name), "name: Absent\n");
        }
    }

    /// A template of that name whose root has the one component.
    void WriteService(std::string_view name, std::string_view component) const {
        Write(fmt::format("templates/{}.yaml", name), fmt::format("components: [{}]\n", component));
    }

    /// Without `keepFaults` the errors of the services that have no template here are dropped.
    void StartShell(std::string_view more = "", bool keepFaults = false) {
        Start(fmt::format(R"(
- name: Gui
  components: [Canvas]
- name: System
- name: Services
  components: [{{Services: {{m_GuiParent: /Gui, m_SystemParent: /System}}}}]
{})",
                          more));
        if (!keepFaults) TakeFaults();
    }

    void PressBack() {
        driver_->Back();
        Step();
    }
};

}  // namespace topsy
