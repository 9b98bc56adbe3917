/*
 * Copies the world point under the middle of the screen into the object's position, leaving z
 * untouched.
 */
#include "foundation/physics_center_rect.h"

#include <algorithm>

#include "engine/host/application.h"

namespace topsy {

void PhysicsCenterRect::Refresh() {
    if (!m_Camera) return;
    const Vector3 center = m_Camera->ScreenToWorld(Application::ScreenSize().ToVector() / 2.0f);
    Vector3 position = Object().Position();
    // With a range of -1000 to 1000, a centre at 1200 gives 1000.
    if (m_X) position.x = std::clamp(center.x, m_MinMax.x, m_MinMax.y);
    if (m_Y) position.y = center.y;
    Object().SetPosition(position);
}

}  // namespace topsy
