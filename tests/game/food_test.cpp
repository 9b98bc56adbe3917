#include "game/objects/food.h"
#include "props_stage.h"

namespace topsy {
namespace {

std::string Thing_(std::string_view name, float x, std::string_view extra = "", float width = 0.3f) {
    return fmt::format(R"(
- name: {}
  at: [{}, 1.1]
  sprite: test/square
  scale: {}
  components:
    - BoxCollider: {{size: [1, 1]}}
    - ObjectBottom: {{m_Center: [0, -0.2]}}
    - GravityObject
    {}
)",
                       name, x, width, extra);
}

constexpr std::string_view kBin = R"(
- name: Bin
  at: [10, 1.5]
  components: [BoxCollider: {size: [1, 1], zone: true}, RecyclingBin]
  children:
    - {name: MovePosition, at: [0, 0.6]}
    - {name: MovePosition2, at: [0, 0.1]}
)";

class FoodProps : public PropsStage {};

TEST_F(FoodProps, BinWhatIsLetGoOverItUnlessItMustBeKept) {
    StartWith(Scene({kBin, Thing_("Peel", 5), Thing_("Spoon", 6, "", 0.3f)}));
    Of<GravityObject>("Spoon").m_CanRecycle = false;
    const Ref<SceneObject> peel = Thing("Peel");
    Carry(peel, {10, 1.6f, 0});
    Wait(0.3f);
    EXPECT_TRUE(peel);
    Wait(0.6f);
    EXPECT_FALSE(peel) << "gone 0.8 s after it was let go";
    Carry(Thing("Spoon"), {10, 1.6f, 0});
    Wait(1);
    ASSERT_TRUE(Thing("Spoon"));
    EXPECT_NEAR(Thing("Spoon")->Position().y, 1.1f, 1e-3f);
}

TEST_F(FoodProps, TopRiceWithOneToppingAtATime) {
    StartWith(Scene({R"(
- name: Rice
  at: [10, 1.3]
  components: [BoxCollider: {size: [0.8, 0.4], zone: true}, Rice]
  children:
    - {name: Cheese, active: false}
    - {name: Mushroom, active: false}
)",
                     Thing_("SushiFish", 5), Thing_("Mushroom2", 6), Thing_("Pebble", 7)}));
    Carry(Thing("SushiFish"), {10, 1.3f, 0});
    Step(5);
    EXPECT_FALSE(Thing("SushiFish"));
    EXPECT_TRUE(Thing("Rice/Cheese")->IsActiveSelf());
    Carry(Thing("Mushroom2"), {10, 1.3f, 0});
    Step(5);
    EXPECT_FALSE(Thing("Rice/Cheese")->IsActiveSelf());
    EXPECT_TRUE(Thing("Rice/Mushroom")->IsActiveSelf());
    Carry(Thing("Pebble"), {10, 1.3f, 0});
    Step(30);
    EXPECT_TRUE(Thing("Pebble")) << "what is not a topping stays";
}

TEST_F(FoodProps, CarrySmallThingsOnAPlate) {
    StartWith(Scene({R"(
- name: Plate
  at: [10, 0.9]
  components:
    - BoxCollider: {size: [1.2, 0.6], offset: [0, 0.3], zone: true}
    - BoxCollider: {size: [1.2, 0.1], offset: [0, 0.05]}
    - ObjectBottom
    - Plate
  children:
    - {name: Top, layer: Ground, components: [BoxCollider: {size: [1.2, 0.1], offset: [0, 0.05]}]}
)",
                     Thing_("Cake", 5), Thing_("Tray", 6, "", 0.8f)}));
    const Ref<SceneObject> cake = Thing("Cake");
    Carry(cake, {10, 1.6f, 0});
    Wait(0.6f);
    ASSERT_EQ(cake->Parent(), Thing("Plate"));
    EXPECT_NEAR(cake->Position().y, 1.2f, 1e-3f) << "it stands on the plate";
    EXPECT_LT(cake->Position().z, Thing("Plate")->Position().z - 0.5f) << "drawn over the plate";

    Carry(Thing("Tray"), {10.2f, 1.7f, 0});
    Wait(0.6f);
    EXPECT_EQ(Thing("Tray")->Parent(), Thing("")) << "too wide for the plate";

    Press(0, Thing("Plate")->Position() + Vector3(-0.5f, 0.03f, 0));
    MoveTo(0, {7, 1.5f, 0}, 5);
    EXPECT_NEAR(cake->Position().x, Thing("Plate")->Position().x, 1e-3f) << "it rides along";
    Lift(0, 30);
}

TEST_F(FoodProps, SizzleABagOfChipsLandingInOil) {
    for (const auto& [ground, heard] : {std::pair{"Oil", "game/WaterSound"}, std::pair{"", "test/Ding"}}) {
        StartWith(Scene({fmt::format(R"(
- {{name: Fryer, tag: '{}', layer: Ground, at: [10, 1], components: [BoxCollider: {{size: [1, 0.2]}}]}}
)",
                                     ground),
                         R"(
- name: Bag
  at: [6, 1.1]
  components: [BoxCollider: {size: [0.3, 0.3]}, ObjectBottom: {m_Center: [0, -0.15]}, PotatoBag]
)"}));
        Carry(Thing("Bag"), {10, 2, 0});
        Sounds();
        Wait(1);
        const std::vector<std::string> sounds = Sounds();
        EXPECT_THAT(sounds, testing::ElementsAre(heard)) << ground;
    }
}

}  // namespace
}  // namespace topsy
