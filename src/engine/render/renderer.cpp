#include "engine/render/renderer.h"

#include "engine/render/graphics.h"

namespace topsy {

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (!material_ || material_->instanceOf != GetId()) {
        material_ = std::make_shared<Material>(material_ ? *material_ : Material());
        material_->instanceOf = GetId();
    }
    return material_;
}

void Renderer::OnEnabled() {
    Graphics::Get().Renderers().Join(*this);
}

void Renderer::OnBuilt() {
    // A copy must not follow later changes to the original's own material.
    if (material_ && material_->instanceOf != 0) OwnMaterial();
}

}  // namespace topsy
