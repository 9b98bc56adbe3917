/*
 * Checks how scene and template files become objects, how objects are copied, and what a faulty
 * file leads to. The fixture writes a template, toys/Cart, whose Toy component has a field of
 * nearly every kind a file can fill. The tests use it with overrides, copy it with Instantiate, or
 * load scenes with one fault each. Files have to be written before the Start or Load that reads
 * them. What woke or rang is read from the journal, and logged errors from TakeFaults.
 */
#include "engine/audio/audio_clip.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "support/probe.h"

namespace topsy {
namespace {

using namespace testing;

// Files give a value by its name, so the numbers may have gaps.
enum class Mood { Calm, Cross = 54 };

// A record inside a list: its reference has to be resolved when a file is read and redirected when
// the object is copied, just like a reference held by the component itself.
struct Seat {
    Ref<SceneObject> place;
    float height = 1;
    RECORD(place, height)
};

class Toy : public Probe {
public:
    int m_Count = 3;
    Mood m_Mood = Mood::Calm;
    Color m_Color;
    LayerMask m_Mask;
    Ref<Collider> m_Zone;
    std::vector<Seat> m_Seats;
    Asset<Template> m_Spare;
    Asset<AudioClip> m_Sound;
    // Only the fields named here can be set from a file and are carried over to a copy. The field
    // undeclared is left out, so a copy starts with 0 there.
    COMPONENT(Toy, Probe, m_Count, m_Mood, m_Color, m_Mask, m_Zone, m_Seats, m_Spare, m_Sound)

    int undeclared = 0;

private:
    void Validate() const override {
        // What is thrown here ends the load, and the error names the object and the class: "Cart
        // (Toy): the count is negative".
        if (m_Count < 0) throw std::invalid_argument("the count is negative");
    }
};

class SceneFiles : public ProbeStage {
protected:
    SceneFiles() {
        Register<Probe, Toy>();
        // References are paths from the object that holds the component: ".#2" is the second
        // collider on the cart itself, here the zone, and "Bench/Cushion" goes down through the
        // children.
        Write("templates/toys/Cart.yaml", R"(
tag: Vehicle
layer: Counter
at: [1, 1]
components:
  - BoxCollider
  - BoxCollider: {zone: true}
  - Toy:
      m_Mood: Cross
      m_Color: [coral, 0.5]
      m_Mask: [Ground, 3]
      m_Zone: .#2
      m_Seats: [{place: Bench}, {place: Bench/Cushion, height: 2}]
children:
  - name: Bench
    children: [{name: Cushion}]
)");
    }
};

TEST_F(SceneFiles, ATemplateIsUsedWithOverridesFromARoomsOwnFile) {
    // The nested cart has neither the Toy nor the changes of the outer one, which shows that
    // overrides belong to a single use of the template.
    Write("scenes/game/room.yaml", R"(
- use: toys/Cart
  at: [5, 0]
  addFirst: [Probe: {label: First}]
  components: [CircleCollider]
  set: {Toy.m_Count: 9, Toy.other: /Floor, BoxCollider#2.size: [2, 3]}
  children: [{use: toys/Cart, name: Trailer, remove: [Toy]}]
  change:
    Bench/Cushion: {active: false}
)");
    Start("[{name: Floor, children: [include: game/room]}]");

    SceneObject& cart = At("Floor/Cart");
    std::vector<std::string_view> classes;
    for (const Component& component : cart.Components()) classes.push_back(component.Type().name);
    // What addFirst names comes before the template's components, and what components names comes
    // after them.
    EXPECT_THAT(classes, ElementsAre("Probe", "BoxCollider", "BoxCollider", "Toy", "CircleCollider"));
    EXPECT_EQ(std::tuple(cart.tag, cart.Layer(), cart.Position()), std::tuple("Vehicle", 9, Vector3(5, 0, 0)));

    const Toy& toy = The<Toy>("Floor/Cart");
    EXPECT_EQ(toy.m_Count, 9);
    EXPECT_EQ(toy.m_Mood, Mood::Cross);
    EXPECT_EQ(toy.m_Color, (Color{1, 0x6f / 255.0f, 0x61 / 255.0f, 0.5f}));
    // Ground is layer 8 and gives bit 256, and layer 3 gives bit 8.
    EXPECT_EQ(toy.m_Mask.bits, 256u + 8u);
    EXPECT_EQ(toy.other, At("Floor"));
    // The reference from the template and the override of BoxCollider#2 have to meet in the same
    // collider.
    EXPECT_EQ(toy.m_Zone.As<BoxCollider>()->Size(), Vector2(2, 3));
    EXPECT_FALSE(toy.m_Seats.at(1).place->IsActiveSelf());
    EXPECT_TRUE(At("Floor/Cart/Trailer/Bench/Cushion").IsActive());
    // The Trailer's Toy would have noted a wake of its own had it been removed too late.
    EXPECT_EQ(Journal({"wake"}), "First.wake, Cart.wake");
}

TEST_F(SceneFiles, ACopyPointsIntoItselfAndHasOnlyDeclaredState) {
    Start("[{name: Shelf, at: [3, 0], scale: 2, children: [{use: toys/Cart, set: {Toy.other: ..}}]}]");
    Toy& original = The<Toy>("Shelf/Cart");
    original.m_Count = original.undeclared = 5;
    original.CallAfter("Ring", 0);
    // The pose is in place before the copy wakes. The cart lies at (1, 1) on a shelf at (3, 0)
    // with scale 2, which gives (5, 2).
    Probe::plans["Cart.wake"] = [](Probe& copy) { EXPECT_EQ(copy.Object().Position(), Vector3(5, 2, 0)); };

    const Ref<SceneObject> copy = Instantiate(original.Object());
    const Toy& toy = *copy->GetComponent<Toy>();
    EXPECT_EQ(std::pair(toy.m_Count, toy.undeclared), std::pair(5, 0));
    // References within the family lead to the copy's own parts, while the one to the shelf
    // outside still leads to the same shelf.
    EXPECT_EQ(toy.m_Zone, copy->GetComponents<Collider>().at(1));
    EXPECT_EQ(toy.m_Seats.at(1).place, copy->Find("Bench/Cushion"));
    EXPECT_EQ(toy.other, At("Shelf"));
    EXPECT_EQ(copy->Scale(), Vector3(2));
    Step();
    // The delayed call waits on the original alone; a copy that took it along would ring a second
    // time.
    EXPECT_EQ(Journal({"ring"}), "Cart.ring");

    // A copy that goes into its own original is not copied along.
    const Ref<SceneObject> inner = Instantiate(copy, {.parent = copy->Find("Bench")});
    // The cushion is the one child. Had the copy been made after it was put in place, the bench
    // would hold two.
    EXPECT_EQ(inner->Find("Bench")->ChildCount(), 1);
}

TEST_F(SceneFiles, AFaultGivesOneErrorWithItsFileAndLineAndLeavesNothingBehind) {
    Write("templates/Ouroboros.yaml", "children:\n  - use: Ouroboros");
    Write("templates/Broken.yaml", "components:\n  - Toy: {m_Count: many}");
    Start();
    const std::pair<std::string, const char*> cases[]{
        {"- {name: [}", "2: "},
        {std::string(5000, '['), "2: "},
        {"- just words", "2: expected keys and values"},
        {"- {at: [1, 2]}", "2: the object needs a name"},
        {"- {name: B, name: C}", "2: 'name' is given twice"},
        {"- {name: B, position: [1, 2]}", "2: unknown key 'position'"},
        {"- {name: B, at: [1, nan]}", "2: expected a number"},
        {"- {name: B, layer: 32}", "2: a layer lies from 0 to 31"},
        {"- name: B\n  components: [Toyy]", "3: unknown class 'Toyy'"},
        {"- name: B\n  components:\n    - Toy:\n        m_Cuont: 1", "5: unknown field 'm_Cuont'"},
        {"- {name: B, components: [Toy: {m_Mood: Glad}]}", "2: 'Glad' is not one of: Calm, Cross"},
        {"- {name: B, components: [Toy: {m_Color: puce}]}", "2: 'puce' is not in palette.yaml"},
        {"- {name: B, components: [Toy: {other: Nobody}]}", "2: there is no object at 'Nobody'"},
        {"- {name: B, components: [Toy: {m_Zone: .}]}", "2: '.' leads to no Collider"},
        {"- {name: B, components: [Toy: {m_Spare: Gone}]}", "2: unknown Template 'Gone'"},
        {"- {name: B, components: [Toy: {m_Sound: test/Dong}]}", "2: unknown AudioClip 'test/Dong'"},
        {"- {name: B, components: [Button: {onClick: [call: Ring]}]}", "2: the receiver has no message 'Ring'"},
        {"- {sprite: test/nothing}", "2: unknown Sprite 'test/nothing'"},
        {"- use: toys/Cart\n  set: {Toy.m_Count: -1}", "3: Cart (Toy): the count is negative"},
        {"- {use: toys/Cart, set: {Animator.speed: 2}}", "2: 'Cart' has no Animator"},
        {"- {use: toys/Cart, change: {Wheel: {}}}", "2: 'Cart' has no child 'Wheel'"},
        {"- use: Gone", "2: templates/Gone.yaml does not exist"},
        {"- use: Ouroboros", "templates/Ouroboros.yaml:2: templates/Ouroboros.yaml uses itself"},
        {"- use: Broken", "templates/Broken.yaml:2: expected a whole number"},
    };
    int number = 0;
    for (const auto& [text, message] : cases) {
        const std::string name = std::to_string(++number);
        Write("scenes/" + name + ".yaml", "- {name: A, components: [Probe]}\n" + text);
        const auto load = Scenes::Load(name);
        Step();
        const std::string file = std::isdigit(*message) ? "scenes/" + name + ".yaml:" : "";
        // ElementsAre with a single matcher also demands that no second error follows from the
        // first.
        EXPECT_THAT(TakeFaults(), ElementsAre(StartsWith("Error: " + file + message))) << text.substr(0, 80);
        EXPECT_TRUE(load->done && load->failed && !Scenes::IsLoaded(name));
    }
    EXPECT_FALSE(Instantiate(Resources::Load<Template>("Broken")));
    EXPECT_THAT(TakeFaults(), SizeIs(1));
    EXPECT_THAT(World::TopLevel(), IsEmpty());
    EXPECT_EQ(Journal(), "");

    // With the first scene there is no load to mark as failed, so Start throws.
    EXPECT_THAT([&] { Start("- name"); }, ThrowsMessage<std::runtime_error>(HasSubstr("scenes/First.yaml:1: ")));
}

}  // namespace
}  // namespace topsy
