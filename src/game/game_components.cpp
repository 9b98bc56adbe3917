#include "game/game_components.h"

#include "engine/scene/component_type.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/building/floor.h"
#include "game/core/building/zorder.h"
#include "game/core/flow/intro.h"
#include "game/core/flow/level_loader.h"
#include "game/core/input/input_process.h"
#include "game/core/objects/angle_depending_on_ground.h"
#include "game/core/objects/holding_object.h"
#include "game/core/objects/inertable_object.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"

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
}

}  // namespace topsy
