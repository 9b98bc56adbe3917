/*
 * Plays the kitchen, the café, the market and the gift shop through simulated touches, and checks
 * what becomes of the food. FoodPlay turns points of the world into finger moves on the driver and
 * steps the game after each one. The fixtures below it choose the place, and the tests then read
 * scene objects and their components. A Ref tests false once its object is gone, which is how
 * eaten, swallowed, recycled and swept-up things are recognised. Every test ends by asking that
 * the play left no faults.
 */
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/core/feeding.h"
#include "game/core/liquids.h"
#include "game/objects/dispensers.h"
#include "game/objects/ice_cream.h"
#include "game/objects/pizza_oven.h"
#include "game/objects/vending.h"
#include "play.h"

namespace topsy {
namespace {

/// Plays with the food of one floor.
class FoodPlay : public Play {
protected:
    // Path(1, "KitchenFood/Bin") gives "App/Building/Floor1/KitchenFood/Bin".
    static std::string Path(int floor, std::string_view name) {
        return fmt::format("App/Building/Floor{}/{}", floor, name);
    }
    /// The thing that a display shows now, which a finger takes next.
    static Ref<SceneObject> Shown(std::string_view display, std::string_view name = "") {
        // The item is a direct child whose creator is not yet marked m_Dublicated; things marked
        // so are passed over. Without a name the first such child wins, so the order of the
        // children decides. A missing display or item fails the test but does not stop it, so
        // callers get null and assert on it where they go on to use the thing.
        const Ref<SceneObject> parent = World::Find(display);
        EXPECT_TRUE(parent) << display;
        if (!parent) return nullptr;
        for (const Ref<SceneObject>& item : parent->Children()) {
            const Ref<ObjectInstanceCreator> creator = item->GetComponent<ObjectInstanceCreator>();
            if (creator && !creator->m_Dublicated && (name.empty() || item->name == name)) return item;
        }
        ADD_FAILURE() << "nothing shown on " << display << " " << name;
        return nullptr;
    }
    /// Takes what the display shows and lets it go at a point of the world; answers the thing taken.
    Ref<SceneObject> TakeTo(std::string_view display, Vector3 to) {
        // Looked up before the drag, because afterwards the display may show another thing.
        const Ref<SceneObject> item = Shown(display);
        Drag(item, PixelOf(to));
        return item;
    }
    /// Holds a thing by its touch point with the finger at a point of the world, for a while, moving it to and fro.
    void HoldOver(const Ref<SceneObject>& thing, Vector3 at, float seconds, float sway = 0) {
        // The finger is still down at the end, so LetGo has to follow. held_ is not set here, so
        // MoveHeld and MoveThing cannot carry on from this hold; they need Grab.
        const Vector2 from = Reach(thing);
        driver_->Down(0, from);
        driver_->Step(12);
        const Vector2 to = PixelOf(at);
        for (int frame = 1; frame <= 15; ++frame) {
            driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / 15));
            driver_->Step();
        }
        // Fifty steps count as one second: 0.5 seconds are 25 steps.
        const int frames = static_cast<int>(seconds * 50);
        for (int frame = 0; frame < frames; ++frame) {
            const float dx = sway == 0 ? 0 : (frame % 2 == 0 ? sway : -sway);
            // The pixel is worked out anew in each frame, so the finger stays over the same point
            // of the world even if the view moves. With a sway of 0.08 it jumps between 0.08 right
            // and 0.08 left of that point.
            driver_->Move(0, PixelOf(at + Vector3(dx, 0, 0)));
            driver_->Step();
        }
    }
    /// Pans the view with a finger along the top of the wall until that x of the world is in the middle.
    void LookAt(float x) {
        // One drag covers at most 500 pixels, so a far target takes several. After four tries it
        // stops wherever the view has come to, without a failure.
        for (int tries = 0; tries < 4; ++tries) {
            const float dx = 640 - PixelOf({x, 0, 0}).x;
            if (std::abs(dx) < 40) return;
            // The drag is laid evenly about the middle, 640. A target at pixel 340 gives dx = 300,
            // and the finger goes from 490 to 790; one at 1440 gives -800, cut to -500, and the
            // finger goes from 890 to 390.
            const Vector2 from{640 - std::clamp(dx, -500.0f, 500.0f) / 2, 700};
            const Vector2 to = from + Vector2(std::clamp(dx, -500.0f, 500.0f), 0);
            driver_->Down(0, from);
            driver_->Step();
            for (int frame = 1; frame <= 20; ++frame) {
                driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / 20));
                driver_->Step();
            }
            // The finger rests before it lifts, so the drag does not end in mid-move.
            driver_->Step(5);
            driver_->Up(0);
            Wait(1);
        }
    }
    /// A finger holds the thing, to be moved with MoveHeld and let go with LetGo.
    void Grab(const Ref<SceneObject>& thing) {
        held_ = Reach(thing);
        driver_->Down(0, held_);
        driver_->Step(12);
        // Measured after the twelve steps, so a shift of the thing while it is picked up is
        // counted in. If the finger is 0.2 to the right of the origin, MoveThing to x = 5 sends
        // the finger to 5.2.
        grab_ = Camera::Main()->ScreenToWorld(held_) - thing->Position();
        grab_.z = 0;
    }
    /// The same, so that the held thing's origin comes to that point.
    void MoveThing(Vector3 at, float seconds) { MoveHeld(at + grab_, seconds); }
    /// Moves the held finger to a point of the world in a few frames, and keeps it there for a while.
    void MoveHeld(Vector3 at, float seconds, int frames = 15) {
        // Starts where the last move ended, so Grab must have come first. The target pixel is
        // fixed once, before the first frame.
        const Vector2 from = held_, to = PixelOf(at);
        for (int frame = 1; frame <= frames; ++frame) {
            driver_->Move(0, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
            driver_->Step();
        }
        // Kept so that the next move goes on from here without a jump.
        held_ = to;
        driver_->Step(static_cast<int>(seconds * 50));
    }
    void LetGo() {
        // Moves that follow need a new Grab; the wait gives the thing time to fall, settle or be
        // taken in.
        driver_->Up(0);
        Wait(1.5f);
    }

    // Where the finger is, in pixels of the screen.
    Vector2 held_{0};
    // From the held thing's origin to the finger, in units of the world.
    Vector3 grab_{0};
};

// The flag of EnterFloor tells apart two places on one floor: with floor 1, false is the kitchen
// and true the café; with floor 0, false is the market and true the gift shop.
class KitchenFoodPlay : public FoodPlay {
protected:
    void SetUp() override { EnterFloor(1, false); }
    static std::string At(std::string_view name) { return Path(1, "KitchenFood/" + std::string(name)); }
};

TEST_F(KitchenFoodPlay, APizzaFromDoughToAMouthThatRefusesItRawAndEatsItBaked) {
    const Ref<SceneObject> worktop = Find(Path(1, "Kitchen/Worktop/Top"));
    const Vector3 spot = WorldOf(worktop) + Vector3(-1.2f, 0.3f, 0);
    const Ref<SceneObject> dough = TakeTo(At("DoughBoard"), spot);
    ASSERT_TRUE(dough);
    // A reference into the dough, to be used only while the dough exists; after the last bite only
    // the Ref may be asked.
    Dough& base = *dough->GetComponent<Dough>();

    // The small sway keeps the pin moving over the dough during the hold, for about 90 steps.
    HoldOver(Find(At("RollingPin")), WorldOf(dough) + Vector3(0, 0.1f, 0), 1.8f, 0.08f);
    LetGo();
    ASSERT_TRUE(base.m_Rolled) << "rolled flat";
    EXPECT_TRUE(dough->Find("Pizza")->IsActiveSelf());

    Drag(Shown(At("Toppings")), PixelOf(WorldOf(dough) + Vector3(0.1f, 0.1f, 0)));
    EXPECT_EQ(base.m_ProductCount, 1) << "a topping on the base";

    // Raw, the diner will not eat it.
    const Ref<SceneObject> mouth = Find(Path(1, "Amara/Body1/Spine1/Spine2/Spine3/Head 1"));
    // The same drag is made again after baking, so only the state of the pizza differs between
    // refusal and eating.
    Drag(dough, PixelOf(WorldOf(mouth)));
    ASSERT_TRUE(dough) << "refused raw";

    // Onto the rack, and three logs on the fire.
    const Ref<SceneObject> rack = Find(At("WoodOven/Rack"));
    LookAt(WorldOf(rack).x + 2);
    DragOnto(dough, rack, 0.1f);
    ASSERT_EQ(dough->Parent(), rack) << "the rack holds it";
    const Ref<SceneObject> fire = Find(At("WoodOven/Fire"));
    // Each round takes the log that the pile shows at that moment, so three different logs reach
    // the fire.
    for (int log = 0; log < 3; ++log) TakeTo(At("Logs"), WorldOf(fire) + Vector3(0, 0.3f, 0));
    EXPECT_GT(Find(At("WoodOven/Fire"))->GetComponent<FlameResizer>()->m_Multiplier, 1);
    Wait(0.5f);
    EXPECT_TRUE(dough->GetComponent<CanEatFood>()->m_Eatable) << "baked";
    EXPECT_TRUE(rack->Find("Steam")->GetComponent<ParticleSystem>()->IsEmitting());

    LookAt(WorldOf(mouth).x);
    Drag(dough, PixelOf(WorldOf(mouth)));
    EXPECT_FALSE(dough) << "eaten";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(KitchenFoodPlay, BurgersCookSushiIsToppedAndTheBinAndTheSwapMachineSwallow) {
    const Ref<SceneObject> oven = Find(At("BurgerOven/Inside"));
    // No name is given, so this is the first untaken thing on the bar; the rice and the cheese
    // below are asked for by name.
    const Ref<SceneObject> burger = TakeTo(At("SushiBar"), WorldOf(oven) + Vector3(0, 0.3f, 0));
    ASSERT_TRUE(burger);
    EXPECT_TRUE(burger->GetComponent<CanEatFood>()->m_Eatable) << "cooked in the oven";

    // The rice on the counter takes the cheese.
    const Ref<SceneObject> rice = Shown(At("SushiBar"), "Rice");
    DragOnto(Shown(At("SushiBar"), "SushiCheese"), rice, 0.1f);
    EXPECT_TRUE(rice->Find("Cheese")->IsActiveSelf());

    // A cookie goes into the swap machine, and a donut comes out.
    const Ref<SceneObject> exchanger = Find(At("Exchanger"));
    const Ref<SceneObject> cookie = Shown(At("Chips"), "Cookie");
    DragOnto(cookie, exchanger, 1.4f);
    EXPECT_FALSE(cookie) << "swallowed";
    Wait(2.5f);
    // The donut lies directly under the floor, not under KitchenFood, hence Path and not At.
    EXPECT_TRUE(World::Find(Path(1, "DonutOut"))) << "a donut came out";

    const Ref<SceneObject> bin = Find(At("Bin"));
    DragOnto(burger, bin, 0.2f);
    Wait(1);
    EXPECT_FALSE(burger) << "recycled";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

class CafeFoodPlay : public FoodPlay {
protected:
    void SetUp() override { EnterFloor(1, true); }
    static std::string At(std::string_view name) { return Path(1, "CafeFood/" + std::string(name)); }
    // The tests take 1 as full and 0 as empty. The thing must have a FillWaterToGlass.
    static float Level(const Ref<SceneObject>& thing) { return thing->GetComponent<FillWaterToGlass>()->m_Value; }
};

TEST_F(CafeFoodPlay, FiveScoopsStayOnAConeTheSixthToppleAndIsSweptUpAndTheConeIsSprinkled) {
    const Ref<SceneObject> cone = TakeTo(At("Cones"), {20.4f, 7.2f, 0});
    ASSERT_TRUE(cone);
    IceCream& ice = *cone->GetComponent<IceCream>();
    const Ref<SceneObject> tub = Find(At("TubPink"));
    Grab(Find(At("IceScoop")));
    for (int scoop = 1; scoop <= 6; ++scoop) {
        // Each round rests on the tub for 1.8 seconds to load the scoop, then over the cone to set
        // it down. The scoop stays in the finger throughout, so there is one Grab before the loop
        // and one LetGo after it.
        MoveHeld(WorldOf(tub) + Vector3(0, 0.3f, 0), 1.8f);
        MoveHeld(WorldOf(cone) + Vector3(0, 0.5f, 0), 0.8f, 10);
        // Scoops one to five count up; the sixth gives min(6, 5) = 5, since it does not stay.
        EXPECT_EQ(ice.m_Count, std::min(scoop, 5)) << scoop;
    }
    LetGo();
    const Ref<SceneObject> fallen = World::Find(Path(1, "Fallen"));
    ASSERT_TRUE(fallen) << "the sixth lies on the floor";
    EXPECT_EQ(ice.m_Count, 5);

    Grab(Find(At("Shaker")));
    MoveHeld(WorldOf(cone) + Vector3(0, 1.3f, 0), 0.5f);
    LetGo();
    EXPECT_TRUE(cone->Find("1/Dot0")->IsActiveSelf()) << "sprinkled";

    Grab(Find(At("Broom")));
    // Read once beforehand, because the splat may vanish in the middle of a stroke and then has no
    // place to ask for.
    const Vector3 splat = WorldOf(fallen);
    // Six strokes at most, each from right to left across the splat; the loop ends as soon as it
    // is gone.
    for (int stroke = 0; stroke < 6 && fallen; ++stroke) {
        MoveHeld(splat + Vector3(0.9f, 0.3f, 0), 0.1f, 6);
        MoveHeld(splat + Vector3(-0.1f, 0.3f, 0), 0.1f, 6);
    }
    LetGo();
    EXPECT_FALSE(fallen) << "swept up";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CafeFoodPlay, JuiceOfTheFruitsColourIsDrunkAndGlassesAndPotsArePouredInto) {
    // The diner who stands before the juice press steps over to the tables first.
    const Ref<SceneObject> diner = Find(Path(1, "Kai"));
    Drag(diner, PixelOf(WorldOf(diner) + Vector3(3.2f, 1.2f, 0)));
    const Ref<SceneObject> juicer = Find(At("Juicer"));
    const Ref<SceneObject> glass = TakeTo(At("Glasses"), WorldOf(juicer) + Vector3(0, -1.0f, 0));
    ASSERT_TRUE(glass);
    const Ref<SceneObject> orange = Shown(At("FruitShelf"), "Orange");
    DragOnto(orange, juicer);
    Wait(2.5f);
    EXPECT_FALSE(orange) << "pressed";
    EXPECT_NEAR(Level(glass), 1, 0.01f);
    EXPECT_EQ(glass->GetComponent<FillWaterToGlass>()->m_Material->color.r, 1.0f) << "orange juice";

    // Half into the glass on the table, the rest for the diner.
    const Ref<SceneObject> other = Find(At("TableGlass"));
    LookAt(WorldOf(other).x);
    Grab(glass);
    // High above the other glass first, then down to it. The half second there limits how much is
    // poured, so that some is left for the diner.
    MoveThing(WorldOf(other) + Vector3(-0.2f, 1.5f, 0), 0.1f);
    MoveThing(WorldOf(other) + Vector3(-0.2f, 0.2f, 0), 0.5f);
    EXPECT_GT(Level(other), 0.3f) << "poured glass to glass";
    // Looked up from the diner, who was moved at the start, so WorldOf gives the head's present
    // place.
    const Ref<SceneObject> head = diner->Find("Body1/Spine1/Spine2/Spine3/Head 1");
    MoveThing(WorldOf(head) + Vector3(-0.15f, 1.5f, 0), 0.1f);
    MoveThing(WorldOf(head) + Vector3(-0.15f, 0.3f, 0), 1.5f);
    EXPECT_EQ(Level(glass), 0) << "drunk up";
    LetGo();

    const Ref<SceneObject> pot = Find(At("Pot"));
    Grab(Find(At("Teapot")));
    MoveThing(WorldOf(pot) + Vector3(0.68f, 0.3f, 0), 0.8f);
    LetGo();
    EXPECT_GT(Level(pot), 0.3f) << "tea from the teapot";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CafeFoodPlay, CoffeeIsServedAndTheDrinksMachineFillsACup) {
    const Ref<SceneObject> machine = Find(At("CoffeeMachine"));
    LookAt(WorldOf(machine).x);
    Tap(At("CoffeeMachine/Button"));
    Wait(5);
    // Looked up only after the wait, since the cup is there once the machine has served it.
    const Ref<SceneObject> cup = World::Find(At("CoffeeMachine/CoffeeCup"));
    ASSERT_TRUE(cup) << "served";
    EXPECT_NEAR(Level(cup), 1, 0.01f);
    const Ref<SceneObject> drinks = Find(At("DrinksMachine/Holder"));
    LookAt(WorldOf(drinks).x - 2);
    DragOnto(cup, drinks, 0.3f);
    EXPECT_EQ(cup->Parent(), drinks) << "in the holder";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CafeFoodPlay, AServingPlateCarriesTheCakeOnIt) {
    const Ref<SceneObject> plate = Find(At("ServingPlate"));
    const Ref<SceneObject> cake = Shown(At("Pastries"), "Donut");
    LookAt(WorldOf(plate).x);
    DragOnto(cake, plate, 0.4f);
    ASSERT_EQ(cake->Parent(), plate) << "on the plate";
    // Taken before the plate moves. The cake itself is never touched afterwards, so an unchanged
    // distance means that the plate carried it.
    const float apart = WorldOf(cake).x - WorldOf(plate).x;
    Drag(plate, PixelOf(WorldOf(plate) + Vector3(-1.5f, -1.5f, 0)));
    EXPECT_NEAR(WorldOf(cake).x - WorldOf(plate).x, apart, 0.05f) << "it rides along";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

class ShopFoodPlay : public FoodPlay {
protected:
    void SetUp() override { EnterFloor(0, false); }
};

TEST_F(ShopFoodPlay, AStallKeepsTenThingsTakenFromIt) {
    const std::string stall = Path(0, "MarketFood/FruitStall");
    LookAt(WorldOf(Find(stall)).x);
    std::vector<Ref<SceneObject>> taken;
    for (int i = 0; i < 11; ++i) {
        // Eight places in a row, from 9.3 to 11.05, then over again: the ninth thing, i = 8, lands
        // at 9.3 like the first.
        taken.push_back(TakeTo(stall, {9.3f + 0.25f * static_cast<float>(i % 8), 0.5f, 0}));
        ASSERT_TRUE(taken.back());
    }
    EXPECT_FALSE(taken.front()) << "the eleventh takes the first away";
    // Things 1 to 10 remain, which makes the ten that the stall keeps.
    for (std::size_t i = 1; i < taken.size(); ++i) EXPECT_TRUE(taken[i]) << i;
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

class GiftShopFoodPlay : public FoodPlay {
protected:
    void SetUp() override { EnterFloor(0, true); }
};

TEST_F(GiftShopFoodPlay, TheVendingMachineDropsACanAndTheSweetsBoxGivesOneBagAtATime) {
    const std::string vending = Path(0, "GiftShopFood/Vending");
    LookAt(WorldOf(Find(vending)).x + 2);
    // Found by its path while it is still in the column; the Ref then follows the can wherever it
    // goes.
    const Ref<SceneObject> front = Find(vending + "/Column/Can1");
    Tap(vending + "/Column");
    Wait(2);
    EXPECT_NEAR(WorldOf(front).y, WorldOf(Find(vending + "/DropTarget")).y, 0.2f) << "on the tray";
    Drag(front, PixelOf(WorldOf(front) + Vector3(1.5f, -1.2f, 0)));
    // An empty name leaves "App/Building/Floor0/", which stands for the floor itself.
    EXPECT_EQ(front->Parent(), Find(Path(0, ""))) << "taken, it belongs to the floor";
    EXPECT_EQ(Find(vending + "/Column")->GetComponent<DrinkBoxGroup>()->m_Drinks.size(), 3u);

    const std::string box = Path(0, "GiftShopFood/SweetsBox");
    LookAt(WorldOf(Find(box)).x - 1);
    Tap(box);
    Wait(1);
    Tap(box);
    Wait(1);
    const Ref<SceneObject> portion = Find(box + "/Sweets");
    // A waiting bag is one of the two children, so the second tap added none. Once the bag belongs
    // to the floor, the next tap brings the count back to two.
    EXPECT_EQ(Find(box)->ChildCount(), 2) << "one bag until it is taken";
    Drag(portion, PixelOf(WorldOf(portion) + Vector3(-1, -1.5f, 0)));
    EXPECT_EQ(portion->Parent(), Find(Path(0, "")));
    Tap(box);
    Wait(1);
    EXPECT_EQ(Find(box)->ChildCount(), 2) << "and then the next";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
