#pragma once

#include <string_view>

#include "services/gui/gui_elements.h"

namespace topsy {

/// The states hide and show the GUI with their own owner name, so that no dialog's request is undone by them.
inline void HideGui(std::string_view key, std::string_view owner = "State") {
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus(key, owner, true);
}

inline void ShowGui(std::string_view key, std::string_view owner = "State") {
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus(key, owner, false);
}

}  // namespace topsy
