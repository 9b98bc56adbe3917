#include "game/game_components.h"

#include "engine/scene/component_type.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/building/floor.h"
#include "game/core/building/zorder.h"
#include "game/core/feeding.h"
#include "game/core/flow/intro.h"
#include "game/core/flow/level_loader.h"
#include "game/core/input/input_process.h"
#include "game/core/liquids.h"
#include "game/core/object_color.h"
#include "game/core/objects/angle_depending_on_ground.h"
#include "game/core/objects/holding_object.h"
#include "game/core/objects/inertable_object.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"
#include "game/objects/dispensers.h"
#include "game/objects/drinks_machines.h"
#include "game/objects/food.h"
#include "game/objects/ice_cream.h"
#include "game/objects/pizza_oven.h"
#include "game/objects/vending.h"

namespace topsy {

void RegisterGameComponents(ComponentRegistry& classes) {
    classes.Register<LevelLoader, Intro, MusicEnable>();
    classes.Register<App, Zorder, CameraControll, InputProcess, SoundManager, GravityManager, Particles, Floor,
                     MainCamera>();
    classes.Register<ObjectBottom, OrderedObject, InteractableObject, MovingObject, GravityObject,
                     AngleDependingOnGround, InertableObject, TriggerDrag>();
    classes
        .Register<Snapper, SnapperHolder, SnapperHolderDistance, HoldingObject, PlaceSameObjetOnAnother, MountOnly>();
    classes.Register<TweenPosition, TweenLocalPosition, TweenRotation, TweenScale, TweenTransform, TweenAnchorPosition,
                     TweenFillAmount, TweenPositionY, TweenPositionX, TweenPositionY_NoOrder, TweenCameraRect,
                     TweenSpriteColor, TweenSpriteFill, TweenStartDragOffset, TweenTextColor, TweenTextNumber,
                     TweenTrailWitdth, TweenUIArrayColor, TweenUVOffset>();
    classes.Register<ResetTween, ActionWhenEnabled, ActionWhenActivated, GameAudioController, AnimationRandomStart,
                     VideoTexturePlayer>();
    classes.Register<ObjectColor, FillWaterToGlass, FillableWater, FillableWaterGlass, TeaPot, CanEatFood, MouthOpen,
                     FillableMouth>();
    classes.Register<ObjectInstanceLimiter, ObjectInstanceCreator, ExpandedInstance, Dough, RollingPin, PizzaPart,
                     FlameResizer, PicaBake, HamburgerOven>();
    classes.Register<JuiceMashine, CoffeBoxButton, DrinksMashineSnapperHolder, DrinksMashineButton, DrinkBoxGroup,
                     FoodExchanger, SweetsBox>();
    classes.Register<RecyclingBin, Tomato, PotatoBag, PotatoSnapper, Rice, Plate, Broom, IceCream, IceCreamPot,
                     IceCreamPicker, IceCreamInstanceCreator, Sift>();
}

}  // namespace topsy
