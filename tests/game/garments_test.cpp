#include <fmt/format.h>

#include "character_stage.h"
#include "game/objects/clothes_rack.h"
#include "game/objects/gift_wrapping.h"
#include "game/objects/logo_machine.h"

namespace topsy {
namespace {

// A top that takes logos, a bottom, an outfit and the two halves of a costume.
constexpr std::string_view kCatalogue = R"(
- name: Managers
  components:
    - ClothesManager:
        m_Clothes:
          - {m_Name: Tee, m_BodyPart: Upper, m_Sprite1: test/upper, m_BodyTexture: test/upper, m_CanAddLogo: true}
          - {m_Name: Shorts, m_BodyPart: Lower, m_Sprite1: test/lower, m_BodyTexture: test/lower}
          - {m_Name: Dress, m_BodyPart: Full, m_Sprite1: test/red, m_BodyTexture: test/red}
          - {m_Name: Cape, m_BodyPart: Upper, m_Sprite1: test/disc, m_BodyTexture: test/disc}
          - {m_Name: CapeBottom, m_BodyPart: Lower, m_Sprite1: test/disc, m_BodyTexture: test/disc}
    - CharRepositioning
)";

/// A garment lying at `x`, with its packed look and, for a top, a logo set of two.
std::string Garment(std::string_view name, float x, std::string_view more = "") {
    return fmt::format(R"(
- name: {0}
  tag: Clothes
  at: [{1}, 0.9]
  sprite: test/square
  components:
    - ClothesSnapper: {{m_Emotion: Laugh{2}}}
    - GravityObject
    - ObjectBottom
    - PolygonCollider: {{points: [[-0.3, 0], [0.3, 0], [0.3, 0.6], [-0.3, 0.6]], zone: true}}
    - BoxCollider: {{size: [0.5, 0.3], offset: [0, 0.15], zone: true}}
    - InBagPosition
  children:
    - {{name: ClothesPacked, active: false}}
    - name: LogoPositions
      components: [ClothesMashineLogos]
      children: [{{name: Star, active: false}}, {{name: Moon, active: false}}]
)",
                       name, x, more);
}

/// The main half of a costume, with its other half inside and that half's picture.
std::string Costume(float x) {
    return Garment("Cape", x, ", m_Costume: CapeBottom") + R"(    - {name: CostumeParts}
    - name: CapeBottom
      tag: Clothes
      active: false
      components:
        - ClothesSnapper: {m_CostumeParent: ..}
        - GravityObject
        - ObjectBottom
        - BoxCollider: {size: [0.5, 0.3], zone: true}
      children: [{name: ClothesPacked, active: false}]
)";
}

class Garments : public CharacterStage {
protected:
    void Start(const std::string& things) {
        StartPlay(things, kCatalogue);
        App::Instance->m_Clothes = World::Find("Managers")->GetComponent<ClothesManager>();
        Step(30);
        Sounds();
    }
    static ClothesSnapper& Clothes(std::string_view name) { return *Floor0(name)->GetComponent<ClothesSnapper>(); }
    static int Index(std::string_view name) {
        return ClothesManager::Get()->IndexOf(*ClothesManager::Get()->GetParameters(name));
    }
    /// Carries the garment by its middle and lets it go there.
    void DropAt(std::string_view name, Vector3 at) {
        SceneObject& garment = *Floor0(name);
        Press(0, garment.Position() + Vector3(0, 0.3f, 0));
        Step(12);
        MoveTo(0, at, 10);
        Step(3);
        Lift(0);
        Step(40);
    }
};

TEST_F(Garments, AGarmentLetGoOverTwoCharactersDressesTheNearerAndOverNoneFallsPacked) {
    Start(Kid("Near", 6) + Kid("Far", 8.2f) + Garment("Tee", 3) + Garment("Shorts", 4));
    DropAt("Tee", {6.6f, 2, 0});
    Character& near = KidOf("Near");
    EXPECT_EQ(near.m_ClothesUpperID, Index("Tee"));
    EXPECT_EQ(KidOf("Far").m_ClothesUpperID, -1);
    EXPECT_EQ(near.m_UpperPart, Floor0("Near/Tee"));
    EXPECT_THAT(Sounds(), testing::Contains("game/WearClothes"));
    Step(30);
    EXPECT_EQ(near.m_CurrentEmotion, ExpressionType::Laugh);

    DropAt("Shorts", {12, 2.5f, 0});
    EXPECT_TRUE(Floor0("Shorts/ClothesPacked")->IsActive()) << "folded where it landed";
    EXPECT_FALSE(Floor0("Shorts")->GetComponent<PolygonCollider>()->IsEnabled());
    EXPECT_TRUE(Floor0("Shorts")->GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(Garments, ACostumePutsOnBothHalvesAndLosesItsPicture) {
    Start(Kid("Kid", 6) + Costume(3));
    DropAt("Cape", {6, 2, 0});
    Character& kid = KidOf("Kid");
    EXPECT_EQ(kid.m_ClothesUpperID, Index("Cape"));
    EXPECT_EQ(kid.m_ClothesLowerID, Index("CapeBottom"));
    EXPECT_FALSE(World::Find("App/Building/Floor0/Kid/Cape/CostumeParts"));
    EXPECT_FALSE(Floor0("Kid/Cape")->GetComponent<ClothesSnapper>()->m_Costume);
}

TEST_F(Garments, ThePrintedLogoIsTheOneTheCharacterShows) {
    Start(Kid("Kid", 5) + Garment("Tee", 2) + Garment("Shorts", 3) + R"(
- name: Machine
  at: [9, 2]
  children:
    - name: Logos
      components: [ClothesMashineLogos]
      children: [{name: Star}, {name: Moon, active: false}]
    - name: SnapperHolder
      components: [BoxCollider: {size: [1, 1], zone: true}, SnapperHolder: {m_SnapTags: [Clothes], m_CanOrder: false}]
    - {name: Right, components: [ClothesMashineButtonSwitch: {m_Step: 1, m_CanOrder: false}]}
    - {name: Go, components: [ClothesMashineButtonTurnOn: {m_CanOrder: false}]}
)");
    const Ref<SceneObject> tee = Floor0("Tee");
    DropAt("Tee", {9, 2.3f, 0});
    ASSERT_EQ(tee->Parent(), Floor0("Machine/SnapperHolder"));
    Floor0("Machine/Right")->GetComponent<ClothesMashineButtonSwitch>()->ActionUp(Vector3(0));
    Floor0("Machine/Go")->GetComponent<ClothesMashineButtonTurnOn>()->ActionUp(Vector3(0));
    Step(200);
    EXPECT_TRUE(tee->Find("LogoPositions/Moon")->IsActiveSelf());
    EXPECT_FALSE(tee->Find("LogoPositions/Star")->IsActiveSelf());

    Press(0, tee->Position() + Vector3(0, 0.3f, 0));
    Step(12);
    MoveTo(0, {5, 2, 0}, 10);
    Step(3);
    Lift(0);
    Step(40);
    EXPECT_EQ(KidOf("Kid").m_LastLogosID, 1) << "the moon";
    EXPECT_TRUE(World::Find("App/Building/Floor0/Kid")->Find("Body1/Spine1/Spine2/LogoPositions/Moon")->IsActiveSelf());

    // The shorts' record takes no logo, so a print leaves them as they are.
    const Ref<SceneObject> shorts = Floor0("Shorts");
    DropAt("Shorts", {9, 2.3f, 0});
    ASSERT_EQ(shorts->Parent(), Floor0("Machine/SnapperHolder"));
    Floor0("Machine/Go")->GetComponent<ClothesMashineButtonTurnOn>()->ActionUp(Vector3(0));
    Step(200);
    EXPECT_FALSE(shorts->Find("LogoPositions/Moon")->IsActiveSelf());
    EXPECT_EQ(shorts->Find("LogoPositions")->GetComponent<ClothesMashineLogos>()->GetIndex(), -1);
}

TEST_F(Garments, AnUnprintedTopShowsNoLogoAndAGiftBagPacksAGarment) {
    Start(Kid("Kid", 6) + Garment("Tee", 3) + Garment("Shorts", 9) + R"(
- name: Bag
  at: [12, 0.9]
  components:
    - BoxCollider: {size: [1, 1], offset: [0, 0.5], zone: true}
    - ObjectBottom
    - GiftBag
  children: [{name: MovePosition, at: [0, 0.5]}, {name: Background}]
)");
    DropAt("Tee", {6, 2, 0});
    EXPECT_EQ(KidOf("Kid").m_LastLogosID, -1);
    const Ref<SceneObject> shorts = Floor0("Shorts");
    DropAt("Shorts", {12, 1.3f, 0});
    EXPECT_EQ(shorts->Parent(), Floor0("Bag"));
    EXPECT_TRUE(shorts->Find("ClothesPacked")->IsActive()) << "packed in the bag";
}

TEST_F(Garments, AGarmentWithoutARecordIsAContentError) {
    Start(Garment("Tee", 3) + Garment("Scarf", 5));
    const std::vector<std::string> faults = TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], testing::HasSubstr("Scarf"));
    EXPECT_TRUE(Clothes("Tee").m_Parameters);
    EXPECT_FALSE(Clothes("Scarf").m_Parameters);
}

}  // namespace
}  // namespace topsy
