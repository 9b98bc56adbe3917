/*
 * Turns validation errors into readable text and collects them from a whole object tree.
 * `ValidateTree` asks the components for their errors and pairs each with a reference built by the
 * caller's `where`, so the walk itself needs no knowledge of scenes or templates.
 */
#include "foundation/validation.h"

namespace topsy::Validation {

std::string CustomErrorWithRef::AsString() const {
    return "Error in " + (errorRef_ ? errorRef_->AsString() : std::string()) + ": " +
           (error ? error->AsString() : std::string());
}

std::string TemplateErrorRef::AsString() const {
    return "[TemplateName=" + (templ ? templ->name : std::string()) + ", ObjectName=" + objectName + "]";
}

std::vector<CustomErrorWithRef> ValidateTree(
    SceneObject& root, const std::function<std::shared_ptr<const IErrorRef>(const SceneObject&)>& where) {
    std::vector<CustomErrorWithRef> found;
    root.Visit(Include::InactiveToo, [&](SceneObject& object) {
        for (Component& component : object.Components()) {
            // Tests for the interface across class branches; a component without it yields null
            // and is skipped.
            const auto* checked = dynamic_cast<const ICustomValidation*>(&component);
            if (!checked) continue;
            for (CustomError& error : checked->ValidateSelf()) {
                found.emplace_back(std::make_shared<const CustomError>(std::move(error)), where(object));
            }
        }
    });
    return found;
}

}  // namespace topsy::Validation
