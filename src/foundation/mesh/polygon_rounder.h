#pragma once

#include "foundation/singleton.h"

namespace topsy {

/// Smooths a polygon whose corners are the object's children: `Round` puts a corner of the smooth closed curve
/// through them between each two, so that there are twice as many. The new corners are named 0, 1, 2 and so on.
class TransformPolygonRounderEx final : public AdvancedBehaviour {
public:
    COMPONENT(TransformPolygonRounderEx, AdvancedBehaviour)

    void Round();
};

}  // namespace topsy
