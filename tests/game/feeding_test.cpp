#include "game/core/feeding.h"
#include "props_stage.h"

namespace topsy {
namespace {

// A character stand-in with a mouth that eats and one that drinks, on its head.
constexpr std::string_view kCharacter = R"(
- name: Leo
  at: [10, 1]
  components: [FaceProbe]
  children:
    - name: Head
      at: [0, 1.5]
      children:
        - {name: Mouth, components: [CircleCollider: {radius: 0.3, zone: true}, MouthOpen]}
        - {name: Sip, at: [0, 0.02], components: [CircleCollider: {radius: 0.3, zone: true}, FillableMouth]}
)";

std::string Food(std::string_view name, std::string_view extra, float x = 6) {
    return fmt::format(R"(
- name: {}
  tag: Food
  at: [{}, 1.1]
  components:
    - CircleCollider: {{radius: 0.2}}
    - ObjectBottom: {{m_Center: [0, -0.2]}}
    - GravityObject
    {}
)",
                       name, x, extra);
}

constexpr std::string_view kCup = R"(
- name: Cup
  at: [4, 1.1]
  components:
    - BoxCollider: {size: [0.3, 0.4], zone: true}
    - ObjectBottom: {m_Center: [0, -0.2]}
    - FillWaterToGlass: {m_Value: 0.5, m_CanGiveWater: false}
    - GravityObject
)";

class Feeding : public PropsStage {
protected:
    FaceProbe& Face() { return Of<FaceProbe>("Leo"); }
    Vector3 MouthAt() { return Thing("Leo/Head/Mouth")->Position(); }
};

TEST_F(Feeding, EatWhatIsLetGoAtTheMouthWithCrumbsOfItsColour) {
    StartWith(std::string(kCharacter) + Food("Berry", "- ObjectColor: {m_Color: [0.5, 0, 1, 1]}") + Food("Bun", "", 7));
    for (const auto& [name, crumbs] :
         {std::pair{"Berry", Color{0.5f, 0, 1, 1}}, std::pair{"Bun", MouthOpen::kCrumbs}}) {
        const Ref<SceneObject> food = Thing(name);
        PickAndHold(food, MouthAt());
        EXPECT_EQ(Face().faces.back(), FoodFace::Open) << name;
        Lift(0);
        Wait(0.5f);
        EXPECT_FALSE(food) << name;
        EXPECT_EQ(Face().faces.back(), FoodFace::Eat);
        EXPECT_EQ(Face().lastCrumbs.r, crumbs.r);
        EXPECT_EQ(Face().lastCrumbs.b, crumbs.b);
    }
}

TEST_F(Feeding, RefuseFoodTheCharacterDoesNotEatOrThatIsRaw) {
    for (const std::string_view rules :
         {"- CanEatFood: {m_CharacterNamesWontEat: [Leo]}", "- CanEatFood: {m_CharactersWontEat: [../Leo]}",
          "- CanEatFood: {m_Eatable: false}"}) {
        StartWith(std::string(kCharacter) + Food("Dough", rules));
        const Ref<SceneObject> food = Thing("Dough");
        PickAndHold(food, MouthAt());
        EXPECT_EQ(Face().eyesShut, 1) << rules;
        ASSERT_FALSE(Face().faces.empty());
        EXPECT_EQ(Face().faces.back(), FoodFace::Mad);
        Lift(0);
        Wait(1);
        ASSERT_TRUE(food) << rules;
        // Dropped at the mouth it would land behind the character, where no finger finds it.
        EXPECT_THAT(food->Position(), IsNear(Vector3(6, 1.1f, food->Position().z)))
            << "handed back to where it was taken, " << rules;
        EXPECT_FALSE(food->GetComponent<GravityObject>()->m_IsFalling);
    }
    // Baked, the same food is eaten at the same mouth.
    const Ref<SceneObject> food = Thing("Dough");
    food->GetComponent<CanEatFood>()->m_Eatable = true;
    PickAndHold(food, MouthAt());
    Lift(0);
    Wait(1);
    EXPECT_FALSE(food) << "eaten";
}

TEST_F(Feeding, OnlyShutTheEyesOfACharacterThatIsSpeaking) {
    StartWith(std::string(kCharacter) + Food("Dough", "- CanEatFood: {m_Eatable: false}"));
    Face().speaking = true;
    PickAndHold(Thing("Dough"), MouthAt());
    EXPECT_EQ(Face().eyesShut, 1);
    EXPECT_TRUE(Face().faces.empty());
}

TEST_F(Feeding, TurnBackWhenTheFoodIsCarriedPastOrTakenAway) {
    StartWith(std::string(kCharacter) + Food("Bun", ""));
    const Ref<SceneObject> food = Thing("Bun");
    PickAndHold(food, MouthAt());
    MoveTo(0, food->Position() + Vector3(3, 0, 0), 5);
    EXPECT_EQ(Face().faces.back(), FoodFace::Neutral);
    Lift(0);
    Wait(1);
    EXPECT_TRUE(food) << "let go elsewhere, it is not eaten";
}

TEST_F(Feeding, IgnoreABagWithoutFriesInside) {
    std::string things(kCharacter);
    things += R"(
- name: Bag
  tag: FriesBag
  at: [6, 1.1]
  components: [CircleCollider: {radius: 0.2}, ObjectBottom: {m_Center: [0, -0.2]}, GravityObject]
)";
    StartWith(things);
    PickAndHold(Thing("Bag"), MouthAt());
    EXPECT_TRUE(Face().faces.empty());
}

TEST_F(Feeding, DrinkFromACupHeldAtTheMouthUntilItIsEmpty) {
    StartWith(std::string(kCharacter) + std::string(kCup));
    const Ref<SceneObject> cup = Thing("Cup");
    PickAndHold(cup, Thing("Leo/Head/Sip")->Position() - Vector3(0, 0.1f, 0), 3);
    Step(2);
    EXPECT_EQ(Face().faces.back(), FoodFace::Drink);
    auto& level = cup->GetComponent<FillWaterToGlass>()->m_Value;
    EXPECT_LT(level, 0.5f);
    Wait(0.6f);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(Face().faces.back(), FoodFace::Neutral);
    EXPECT_EQ(Of<FillableMouth>("Leo/Head/Sip").m_Value, 0) << "a mouth never fills";
    Lift(0);
}

}  // namespace
}  // namespace topsy
