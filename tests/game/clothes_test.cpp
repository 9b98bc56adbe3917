/*
 * Dresses a character from a small catalogue and checks the sprites, skin textures and garment
 * objects that result. Each garment lying on floor 0 shares its name with a catalogue record, and
 * wearing it passes both to the character. A worn garment becomes an inactive child of the
 * character, so its floor path stops resolving until it is taken off; several checks use just that
 * to tell that it came back. The skin keeps the upper half in _MainTex and the lower half in
 * _MainTex1, and _LowerInFront says which is drawn over the other.
 */
#include "character_stage.h"

namespace topsy {
namespace {

// Three records: a top, a bottom and an outfit, with their own pictures.
constexpr std::string_view kCatalogue = R"(
- name: Managers
  components:
    - ClothesManager:
        m_Clothes:
          - {m_Name: Tee, m_BodyPart: Upper, m_TexturePriority: 1, m_Sprite1: test/upper, m_Sprite2: test/upper,
             m_BodySprite: test/upper, m_BodyTexture: test/upper, m_CanAddLogo: true,
             m_Right1: {m_Position: [0.1, 0, 0]}}
          - {m_Name: Shorts, m_BodyPart: Lower, m_TexturePriority: 2, m_Sprite1: test/lower, m_Sprite2: test/lower,
             m_BodySprite2: test/lower, m_BodyTexture: test/lower, m_MirrorSprites: true}
          - {m_Name: Dress, m_BodyPart: Full, m_Sprite1: test/red, m_Sprite2: test/red, m_FullSprite1: test/disc,
             m_FullSprite2: test/disc, m_BodySprite: test/red, m_BodySprite2: test/red, m_BodyTexture: test/red,
             m_FullBodyTexture: test/disc, m_SkirtTexture: test/red, m_SkirtPosition: [0, -0.2, 0]}
          - {m_Name: Jeans, m_BodyPart: Lower, m_TexturePriority: 1, m_Sprite1: test/lower, m_Sprite2: test/lower}
    - CharRepositioning
)";

class Clothes : public CharacterStage {
protected:
    // Lays out one object per catalogue record beside the given characters. The catalogue is put
    // on the hub before the first frame, because characters with preset ids look their clothes up
    // as they start.
    void StartDressed(std::string_view kid = Kid("Kid", 10)) {
        std::string things(kid);
        for (const char* name : {"Tee", "Shorts", "Dress", "Jeans"}) {
            // The remainder keeps x between 2 and 8, clear of the character at 10.
            things += fmt::format("- {{name: {}, at: [{}, 0.9], sprite: toys/block, components: [BoxCollider]}}\n",
                                  name, static_cast<int>(things.size() % 7) + 2);
        }
        StartPlay(things, kCatalogue);
        App::Instance->m_Clothes = World::Find("Managers")->GetComponent<ClothesManager>();
        Step();
    }
    ClothesManager& Catalogue() { return *ClothesManager::Get(); }
    // The name must be in the catalogue, as the result is dereferenced unchecked.
    const ClothesParameter& Record(std::string_view name) { return *Catalogue().GetParameters(name); }
    // The garment must be lying on floor 0 at this moment, so one that is worn has to come off
    // before it can be passed here again.
    void Wear(Character& kid, std::string_view garment) { kid.ApplyClothes(Floor0(garment), Record(garment)); }
    static const Asset<Sprite>& Picture(const Ref<SceneObject>& part) {
        return part->GetComponent<SpriteRenderer>()->sprite;
    }
    static Material& Skin(Character& kid) { return *kid.m_BodySkin->GetComponent<Renderer>()->OwnMaterial(); }
};

TEST_F(Clothes, ATopAndABottomReskinTheirHalves) {
    StartDressed();
    Character& kid = KidOf("Kid");
    // Held by reference because the path no longer finds it once it is worn.
    const Ref<SceneObject> tee = Floor0("Tee");
    Wear(kid, "Tee");
    EXPECT_EQ(kid.m_UpperPart, tee);
    EXPECT_FALSE(tee->IsActiveSelf()) << "the garment hides under the character";
    EXPECT_EQ(tee->Parent(), &kid.Object());
    EXPECT_EQ(kid.m_ClothesUpperID, 0);
    EXPECT_EQ(Picture(kid.m_ArmRightSprite1), Record("Tee").m_Sprite1);
    EXPECT_EQ(kid.m_ArmRightSprite1->LocalPosition(), Vector3(0.1f, 0, 0));
    EXPECT_EQ(Picture(kid.m_BodySprite), Record("Tee").m_BodySprite);
    EXPECT_EQ(Skin(kid).GetTexture("_MainTex"), Record("Tee").m_BodyTexture);
    EXPECT_EQ(Picture(kid.m_LegRightSprite1), nullptr) << "a top leaves the legs alone";

    Wear(kid, "Shorts");
    EXPECT_EQ(Picture(kid.m_LegLeftSprite2), Record("Shorts").m_Sprite2);
    // With m_MirrorSprites one picture serves both legs, and the left one is flipped.
    EXPECT_TRUE(kid.m_LegLeftSprite2->GetComponent<SpriteRenderer>()->flipX);
    EXPECT_FALSE(kid.m_LegRightSprite2->GetComponent<SpriteRenderer>()->flipX);
    EXPECT_EQ(Skin(kid).GetTexture("_MainTex1"), Record("Shorts").m_BodyTexture);
    // The lower half goes in front when its priority is strictly higher: Shorts 2 against Tee 1
    // gives 1, while Jeans 1 against Tee 1 gives 0.
    EXPECT_EQ(Skin(kid).GetFloat("_LowerInFront"), 1) << "the bottom's priority is higher";
    EXPECT_EQ(Picture(kid.m_ArmRightSprite1), Record("Tee").m_Sprite1) << "the top stays on";

    Wear(kid, "Jeans");
    EXPECT_EQ(Skin(kid).GetFloat("_LowerInFront"), 0) << "equal priorities draw the bottom behind";
    const Ref<SceneObject> shorts = Floor0("Shorts");
    ASSERT_TRUE(shorts);
    EXPECT_TRUE(shorts->IsActiveSelf()) << "the replaced bottom comes back";
    Step(15);
    // It is put down at the character's origin with z lower by 0.1.
    EXPECT_THAT(shorts->Position(), IsNear(kid.Object().Position() - Vector3(0, 0, 0.1f))) << "at the feet";
}

TEST_F(Clothes, AnOutfitTakesOffTopAndBottomAndATopOverItBaresTheLegs) {
    StartDressed();
    Character& kid = KidOf("Kid");
    Wear(kid, "Tee");
    Wear(kid, "Shorts");
    Wear(kid, "Dress");
    EXPECT_TRUE(kid.m_HasFullBody);
    // Both garments are back under the floor, which also lets the top be worn a second time below.
    EXPECT_EQ(Floor0("Tee")->Parent(), World::Find("App/Building/Floor0"));
    EXPECT_TRUE(Floor0("Shorts"));
    EXPECT_FALSE(kid.m_LowerPart);
    // An outfit dresses the legs from its m_FullSprite pictures and the arms from m_Sprite, so the
    // two halves can look different. The lower skin texture likewise comes from m_FullBodyTexture.
    EXPECT_EQ(Picture(kid.m_LegRightSprite1), Record("Dress").m_FullSprite1);
    EXPECT_EQ(Picture(kid.m_BodySprite2), Record("Dress").m_BodySprite2);
    EXPECT_EQ(Skin(kid).GetTexture("_MainTex1"), Record("Dress").m_FullBodyTexture);
    EXPECT_TRUE(kid.m_Skirt->IsActiveSelf());
    EXPECT_EQ(kid.m_SkirtBone->LocalPosition(), Vector3(0, -0.2f, 0));

    // An outfit covers both halves and comes off as a whole. The top fills the upper half again,
    // but nothing fills the lower one, so its pictures, texture and skirt must all be cleared.
    Wear(kid, "Tee");
    EXPECT_FALSE(kid.m_HasFullBody);
    EXPECT_TRUE(Floor0("Dress")) << "the outfit comes off";
    EXPECT_EQ(Picture(kid.m_LegRightSprite1), nullptr) << "the legs stay bare until a bottom is worn";
    EXPECT_EQ(Picture(kid.m_BodySprite2), nullptr);
    EXPECT_EQ(Skin(kid).GetTexture("_MainTex1"), nullptr);
    EXPECT_FALSE(kid.m_Skirt->IsActiveSelf());
    EXPECT_EQ(Picture(kid.m_ArmRightSprite1), Record("Tee").m_Sprite1);
}

TEST_F(Clothes, ABottomOverAnOutfitBaresTheArms) {
    StartDressed();
    Character& kid = KidOf("Kid");
    Wear(kid, "Dress");
    Wear(kid, "Shorts");
    EXPECT_FALSE(kid.m_HasFullBody);
    EXPECT_FALSE(kid.m_UpperPart);
    // The mirror of a top over an outfit: here the upper half is left with nothing to show and is
    // cleared.
    EXPECT_EQ(Picture(kid.m_ArmRightSprite1), nullptr);
    EXPECT_EQ(Skin(kid).GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(Picture(kid.m_LegRightSprite1), Record("Shorts").m_Sprite1);
}

TEST_F(Clothes, PresetIdsDressTheCharacterAtTheStart) {
    // Ids are positions in the catalogue, counted from 0: Tee is 0 and Shorts is 1. The keys are
    // set before the character starts, so it dresses itself without a call to ApplyClothes here.
    StartDressed(Kid("Kid", 10, "set: {Character.m_ClothesUpperID: 0, Character.m_ClothesLowerID: 1}"));
    Character& kid = KidOf("Kid");
    EXPECT_EQ(Picture(kid.m_ArmLeftSprite2), Record("Tee").m_Sprite2);
    EXPECT_EQ(Picture(kid.m_LegLeftSprite1), Record("Shorts").m_Sprite1);
    EXPECT_EQ(Skin(kid).GetFloat("_LowerInFront"), 1);
    EXPECT_FALSE(kid.m_UpperPart) << "no garment object is involved";
}

TEST_F(Clothes, ALogoShowsOnlyOnATopThatTakesOne) {
    StartDressed();
    Character& kid = KidOf("Kid");
    // Joins the names of all active logos, so an expected single name also proves that no other
    // logo is showing.
    const auto shown = [&] {
        std::string names;
        for (const Ref<SceneObject>& logo : kid.m_Logos->Children()) {
            if (logo->IsActiveSelf()) names += logo->name;
        }
        return names;
    };
    kid.ApplyLogo(Record("Tee"), 1);
    EXPECT_EQ(shown(), "Moon");
    // Index 0 is another logo than the one showing, so a bottom that wrongly took part would
    // change the result.
    kid.ApplyLogo(Record("Shorts"), 0);
    EXPECT_EQ(shown(), "Moon") << "a bottom changes nothing";
    kid.ApplyLogo(Record("Dress"), 0);
    EXPECT_EQ(shown(), "") << "an outfit that takes no logo hides it";
    // Shows a logo first, so that -1 has something to hide.
    kid.ApplyLogo(Record("Tee"), 0);
    kid.ApplyLogo(Record("Tee"), -1);
    EXPECT_EQ(shown(), "");
}

TEST_F(Clothes, AGarmentTakenOffBelowTheFloorLandsOnItsEdge) {
    StartDressed();
    Character& kid = KidOf("Kid");
    Wear(kid, "Tee");
    // The garment would drop at the character's feet, at y -1. The result has to be 0.2, inside
    // the floor.
    kid.Object().SetPosition({10, -1, 0});
    Wear(kid, "Dress");
    Step(15);
    EXPECT_NEAR(Floor0("Tee")->Position().y, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace topsy
