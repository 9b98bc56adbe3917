/*
 * Hands each component class of the layer to the registry as a template argument. The list is kept
 * by hand: a class is registered here only when it is named, and its header has to be included
 * above for the name to compile.
 */
#include "foundation/foundation_components.h"

#include "engine/scene/component_type.h"
#include "foundation/animation/opti_animation.h"
#include "foundation/authoring/polygon_building.h"
#include "foundation/authoring/quad_builder.h"
#include "foundation/lifecycle.h"
#include "foundation/mesh/color_polygon.h"
#include "foundation/mesh/line_on_transforms.h"
#include "foundation/mesh/polygon_rounder.h"
#include "foundation/physics_center_rect.h"
#include "foundation/tween_adaptive.h"
#include "foundation/zone_tracking.h"

namespace topsy {

void RegisterFoundationComponents(ComponentRegistry& classes) {
    // The last four come from lifecycle.h; EpochTime there is left out because it is no component.
    classes.Register<PhysicsCenterRect, TweenAdaptive, Zone, ZoneManager, OnApplicationFocusForwarder,
                     OnApplicationPauseForwarder, OnApplicationQuitForwarder, FpsCounter>();
    classes.Register<OptiTwoStateAnimation, OptiMomentFactorAnimation, OptiListAnimation, OptiListAnimationBrefab,
                     RandomAnimationTimeAndSpeed>();
    classes.Register<LineOnTransformsEx, ColorPolygonEx, TransformPolygonRounderEx>();
    classes.Register<CreateCube, PolygonBuilding, LineRendererContours, DrawPolyCollider>();
}

}  // namespace topsy
