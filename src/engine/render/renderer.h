#pragma once

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// Something that cameras see. They draw queue by queue and within a queue from far to near. At equal depth the object
/// that was made later lies on top: a child over its parent, and in a file each object over those written before it.
class Renderer : public Component {
public:
    COMPONENT(Renderer, Component, material_)

    /// The upright rectangle in the world that holds all it draws.
    virtual Rect Bounds() = 0;
    /// The painter stands in the object's own space.
    virtual void Draw(Painter& painter) = 0;

    /// May be null. A change to it shows on every renderer that shares it.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// This renderer's own material, copied from the shared one on first use. Never null.
    const std::shared_ptr<Material>& OwnMaterial();
    int Queue() const { return material_ ? material_->queue : Material::kDefaultQueue; }

protected:
    void OnEnabled() override;

    template <class Draw>
    void ForEachCoat(const Paint& base, Draw&& draw) const {
        material_ ? material_->ForEachCoat(base, draw) : draw(base);
    }

private:
    void OnBuilt() final;

    std::shared_ptr<Material> material_;
};

}  // namespace topsy
