/*
 * Polls a target's position against a list of rectangles and pushes the differences between two
 * looks to subscribers. The routine keeps the last result, so a zone that stays occupied is
 * reported once, and a visit that falls between two looks goes unseen.
 */
#include "foundation/zone_tracking.h"

#include <algorithm>

#include "foundation/misc.h"

namespace topsy {

Rect Zone::rect() const {
    const Vector3 at = Object().Position();
    return RectUtils::FromCenter({at.x, at.y}, _size);
}

bool Zone::Holds(Vector2 point) const {
    const Rect area = rect();
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y && point.y < area.y + area.height;
}

Routine ZoneManager::Check() {
    // Kept from one look to the next, so that a steady look makes nothing new.
    std::vector<Ref<Zone>> found;
    std::vector<Ref<Zone>> previous;
    for (;;) {
        found.clear();
        // Without a target `found` stays empty, so the zones held before are all reported as left.
        if (_target) {
            const Vector3 at = _target->Position();
            for (const Ref<Zone>& zone : _zones) {
                if (zone && zone->Holds({at.x, at.y})) found.push_back(zone);
            }
        }
        const auto in = [](const std::vector<Ref<Zone>>& zones, const Ref<Zone>& zone) {
            return std::ranges::find(zones, zone) != zones.end();
        };
        previous.assign(activeZones.begin(), activeZones.end());
        activeZones.assign(found.begin(), found.end());
        // With A and B before and B and C now, this pushes (A, false), then (C, true); B stays
        // silent.
        for (const Ref<Zone>& zone : previous) {
            if (!in(found, zone)) zoneActivationChanged_->Push({zone, false});
        }
        for (const Ref<Zone>& zone : found) {
            if (!in(previous, zone)) zoneActivationChanged_->Push({zone, true});
        }
        co_await Seconds(1);
    }
}

}  // namespace topsy
