/*
 * Hands the component classes of the game to a registry that the caller owns, in one straight run
 * without branches or state. The headers above declare the classes, and the calls below pass them
 * as template arguments, grouped roughly by the part of the game they serve. No call uses the
 * result of an earlier one. A new component class needs both its header here and its name in one
 * of the lists.
 */
#include "game/game_components.h"

#include "engine/scene/component_type.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/camera_controll.h"
#include "game/core/building/floor.h"
#include "game/core/building/zorder.h"
#include "game/core/characters/char_selection.h"
#include "game/core/characters/character.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/clothes_manager.h"
#include "game/core/characters/mounts.h"
#include "game/core/events/xmas_gifts.h"
#include "game/core/feeding.h"
#include "game/core/flow/intro.h"
#include "game/core/flow/level_loader.h"
#include "game/core/input/input_process.h"
#include "game/core/liquids.h"
#include "game/core/objects/angle_depending_on_ground.h"
#include "game/core/objects/holding_object.h"
#include "game/core/objects/inertable_object.h"
#include "game/core/objects/small_behaviours.h"
#include "game/core/objects/snapper.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"
#include "game/objects/clothes_rack.h"
#include "game/objects/dispensers.h"
#include "game/objects/drinks_machines.h"
#include "game/objects/food.h"
#include "game/objects/gift_wrapping.h"
#include "game/objects/ice_cream.h"
#include "game/objects/instruments.h"
#include "game/objects/logo_machine.h"
#include "game/objects/photo.h"
#include "game/objects/pizza_oven.h"
#include "game/objects/salon.h"
#include "game/objects/scenery.h"
#include "game/objects/shop.h"
#include "game/objects/sprays.h"
#include "game/objects/toggles.h"
#include "game/objects/toys.h"
#include "game/objects/vending.h"
#include "game/objects/visual_behaviours.h"

namespace topsy {

// Each class is named once across all the lists, so search the whole function before adding one.
// The spelling has to match the class declaration exactly, odd spellings such as CameraControll or
// PlaceSameObjetOnAnother included.
void RegisterGameComponents(ComponentRegistry& classes) {
    classes.Register<LevelLoader, Intro, MusicEnable, XmasGiftsEvent, XmasGiftOpen>();
    classes.Register<App, Zorder, CameraControll, InputProcess, SoundManager, GravityManager, Particles, Floor,
                     MainCamera>();
    // The clothes rack builds on several of these: a hanger slides only if its object has a
    // MovingObject, and a garment's falling and dragging are switched through its GravityObject.
    classes.Register<ObjectBottom, OrderedObject, InteractableObject, MovingObject, GravityObject,
                     AngleDependingOnGround, InertableObject, TriggerDrag>();
    // Base classes are listed beside the classes derived from them. Snapper and SnapperHolder
    // stand here in their own right, while ClothesSnapper and ClothesSnapperHolder, which extend
    // them, have their own entries further down.
    classes
        .Register<Snapper, SnapperHolder, SnapperHolderDistance, HoldingObject, PlaceSameObjetOnAnother, MountOnly>();
    // UITweener is left out because its OnUpdate is pure virtual and no object of it can be made;
    // only the concrete tweens can stand here. A new tween has to override OnUpdate before it can
    // join the list.
    classes.Register<TweenPosition, TweenLocalPosition, TweenRotation, TweenScale, TweenTransform, TweenAnchorPosition,
                     TweenFillAmount, TweenPositionY, TweenPositionX, TweenPositionY_NoOrder, TweenCameraRect,
                     TweenSpriteColor, TweenSpriteFill, TweenStartDragOffset, TweenTextColor, TweenTextNumber,
                     TweenTrailWitdth, TweenUIArrayColor, TweenUVOffset>();
    classes.Register<ResetTween, ActionWhenEnabled, ActionWhenActivated, GameAudioController, AnimationRandomStart,
                     VideoTexturePlayer>();
    // ClothesManager supplies the record that a garment looks up by its object's name, and
    // Character is the class that puts the garment on.
    classes.Register<Character, CharacterMouth, ClothesManager, CharacterTrigger, CharacterTriggerBody,
                     CharacterTriggerHand, HatTrigger, ShoeTrigger>();
    // Mount and MountRefactor are two distinct classes, so neither entry covers the other.
    classes.Register<MountRefactor, AnimatingMount, ArmsUpMount, CustomArmsUpMount, BeardMount, GlassesMount,
                     MountToOtherHand, ShoeMount, Mount, AnimationSnapper>();
    classes.Register<CharSelectionRefactor, CharRepositioning, UITip>();
    classes.Register<ObjectColor, PriceObject, RandomGroundPosition, RotateOnDown, RotateOnGround, SoundDownObject,
                     SoundObject, SpriteToLocalize, TextToLocalize>();
    classes.Register<BacketBall, BaseBallGlove, SelfAnimating, Circle, RopeJump, JumpRopeHolder, Trampoline, SkateRide,
                     RotateOnGroundHockey>();
    classes.Register<PhotoCamera, PhotoBackground, BlitzEffect>();
    classes.Register<CameraAlign, DeactivateAfterDelay, DestroyAfterDelay, RandomLocalTween, Rotate, RotatingElement,
                     ScaleByAngle, SetRenderQueue, ShowFPS, CreateMaterialInstance, ScaleTarget>();
    classes.Register<ToggleDoors, ToggleLamp, Drawer, Curtains, CarBackdoors, DiscoBallClick, LightsClick,
                     EnableObjectOnClick, EnableTweenOnClick, SwitchSpriteOnClick, ChildCollider, FlagSnapper>();
    classes.Register<BackgroundCars, ElevatorButton, FireExtinguisher, FireExtinguisherHolder>();
    classes.Register<ATM, MoneyMountOnly, Cash, CashDrawer, ShopCart>();
    // The first three work as a set: the line holds the list of hangers, a hanger points back to
    // its line and to the garment it holds, and the garment points to its hanger.
    // ClothesMashineLogos sits on a garment's LogoPositions child, if it has one.
    classes.Register<ClothesHolderLine, ClothesSnapperHolder, ClothesSnapper, ClothesMashineLogos,
                     ClothesMashineButtonSwitch, ClothesMashineButtonTurnOn>();
    classes.Register<GiftMashine, GiftBox, GiftBag, InBagPosition, MaterialOffsetAnimation>();
    classes
        .Register<FillWaterToGlass, FillableWater, FillableWaterGlass, TeaPot, CanEatFood, MouthOpen, FillableMouth>();
    classes.Register<ObjectInstanceLimiter, ObjectInstanceCreator, ExpandedInstance, Dough, RollingPin, PizzaPart,
                     FlameResizer, PicaBake, HamburgerOven>();
    classes.Register<JuiceMashine, CoffeBoxButton, DrinksMashineSnapperHolder, DrinksMashineButton, DrinkBoxGroup,
                     FoodExchanger, SweetsBox>();
    classes.Register<RecyclingBin, Tomato, PotatoBag, PotatoSnapper, Rice, Plate, Broom, IceCream, IceCreamPot,
                     IceCreamPicker, IceCreamInstanceCreator, Sift>();
    classes.Register<InstrumentMount, ClapperMount, Violin, InstrumentSnapper, PushOutInstrument, Drums2, Microphone2,
                     Synthesizer, SynthesizerCollider>();
    classes.Register<HairDryer, ChairDryer, Scizors, Shaver, BeardShelves, BeardShelf>();
    classes.Register<Parfume, HairDryerMovable, HairSpray, JeweleryMount, JeweleryMountOnly, EmotionOnTrigger>();
}

}  // namespace topsy
