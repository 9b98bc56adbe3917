#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/functional/subject.h"

namespace topsy {

/// A named rectangle of the scene, centred on its object; its depth is ignored.
class Zone final : public Component {
public:
    Vector2 _size{0};
    std::string _zoneName;
    COMPONENT(Zone, Component, _size, _zoneName)

    Rect rect() const;
    const std::string& zoneName() const { return _zoneName; }
    /// Left and bottom edges are inside, right and top ones outside.
    bool Holds(Vector2 point) const;
};

/// Checks once a second which zones the target is in, and reports each exit and then each entry.
class ZoneManager final : public Component {
public:
    Ref<SceneObject> _target;
    std::vector<Ref<Zone>> _zones;
    COMPONENT(ZoneManager, Component, _target, _zones)

    using Change = std::pair<Ref<Zone>, bool>;
    /// (zone, true) on entering, (zone, false) on leaving.
    IRxObservable<Change>& zoneActivationChanged() { return *zoneActivationChanged_; }

private:
    void OnSetup() override { StartRoutine(Check()); }
    Routine Check();

    std::shared_ptr<Subject<Change>> zoneActivationChanged_ = std::make_shared<Subject<Change>>();
    std::vector<Ref<Zone>> activeZones;  ///< In the order of `_zones`.
};

}  // namespace topsy
