#pragma once

#include "engine/scene/scene_object.h"

namespace topsy {

/// The colour that a food or a fruit lends to what it touches: crumbs at a mouth, a scoop, a juice.
class ObjectColor final : public Component {
public:
    Color m_Color{1, 1, 1, 1};
    COMPONENT(ObjectColor, Component, m_Color)
};

}  // namespace topsy
