/*
 * Checks a set of small components one by one: turning on a press or on landing, sounding on a tap
 * or a press, random places, and the helpers that set up localized pictures and texts. The things
 * stand apart in one scene, and most tests call the component's actions directly, so that no
 * finger or hit test gets in between. Two collectors are read and emptied along the way, Sounds()
 * for what was played and TakeFaults() for what was reported. The localizer tests load a scene of
 * their own on top of the same fixture.
 */
#include "game/core/objects/small_behaviours.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/gui/graphic.h"
#include "engine/scene/component_type.h"
#include "game/core/objects/gravity_object.h"
#include "game/game_components.h"
#include "play_stage.h"
#include "services/language/language_manager.h"
#include "services/services_components.h"

namespace topsy {
namespace {

// The starting angles differ from the turned ones (10 against 45, 30 against 90), so a turn and a
// return can be told apart.
constexpr std::string_view kThings = R"(
- name: Knob
  at: [8, 3]
  rotation: 10
  components:
    - BoxCollider: {size: [0.6, 0.6]}
    - RotateOnDown: {m_RotateBack: true, m_Rotation: [0, 0, 45], m_CanOrder: false}
- name: Stand
  at: [8.5, 3]
  components: [InteractableObject: {m_CanOrder: false}]
- name: Puck
  at: [12, 3]
  rotation: 30
  components:
    - BoxCollider: {size: [0.4, 0.2], offset: [0, 0.1]}
    - ObjectBottom
    - RotateOnGround: {m_Rotation: [0, 0, 90]}
    - GravityObject
- name: Bell
  at: [20, 3]
  components:
    - BoxCollider: {size: [0.6, 0.6]}
    - AudioSource: {clip: test/Ding}
    - SoundObject: {m_CanOrder: false}
- name: Horn
  at: [22, 3]
  components:
    - BoxCollider: {size: [0.6, 0.6]}
    - AudioSource: {clip: test/Ding}
    - SoundDownObject: {m_CanOrder: false}
- name: Patch
  at: [4, 2]
  components: [RandomGroundPosition: {m_Center: [1, 0.5, 0], m_Height: 0.4, m_Width: 2}]
)";

class SmallBehaviours : public PlayStage {
protected:
    SmallBehaviours() {
        StartPlay(kThings);
        Step();
        Sounds();
    }

    static SceneObject& Thing(std::string_view name) { return At("App/Building/Floor0/" + std::string(name)); }
};

TEST_F(SmallBehaviours, APressedThingTurnsAndComesBackOnlyWhereNothingTakesIt) {
    RotateOnDown& knob = *Thing("Knob").GetComponent<RotateOnDown>();
    knob.ActionDown(Vector3(0));
    EXPECT_NEAR(Thing("Knob").LocalAngles().z, 45, 1e-3f);
    knob.ActionUp(Vector3(0));
    EXPECT_NEAR(Thing("Knob").LocalAngles().z, 10, 1e-3f);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());

    // A holder in reach keeps it in the pressed pose.
    SceneObject& stand = Thing("Stand");
    // The callback is empty because it is enough that something listens for the release. The stand
    // is 0.5 from the knob, and with it there the knob keeps its 45 degrees instead of going back
    // to 10.
    knob.AddEvent(ActionType::Up, stand, {stand.GetComponent<InteractableObject>().Get(), [] {}}, 1);
    knob.ActionDown(Vector3(0));
    knob.ActionUp(Vector3(0));
    EXPECT_NEAR(Thing("Knob").LocalAngles().z, 45, 1e-3f);
}

TEST_F(SmallBehaviours, AThingLandsInItsPoseAndTakesItsOwnBackOnlyWhenAskedTo) {
    for (const bool back : {false, true}) {
        SceneObject& puck = Thing("Puck");
        RotateOnGround& rule = *puck.GetComponent<RotateOnGround>();
        rule.m_RotateBack = back;
        // The pose to go back to is set along with the angles, because the first round leaves the
        // puck lying at 90.
        rule.m_InitRotation = Vector3(0, 0, 30);
        puck.SetAngles({0, 0, 30});
        puck.SetPosition({12, 3, 0});
        puck.GetComponent<GravityObject>()->ApplyGravity(false);
        // 0.8 s lets the puck fall and land, and landing is what turns it to 90.
        Step(40);
        EXPECT_NEAR(puck.Angles().z, 90, 1e-3f) << back;
        rule.ActionDown(Vector3(0));
        EXPECT_NEAR(puck.LocalAngles().z, back ? 30 : 90, 1e-3f) << back;
        // Ends the press, so that the second round does not start with a thing still held.
        rule.ActionUp(Vector3(0));
    }
}

TEST_F(SmallBehaviours, ATapSoundsButALongPressDoesNotWhileAPressAlwaysSounds) {
    Press(0, Thing("Bell").Position());
    Lift(0);
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
    Press(0, Thing("Bell").Position());
    // 26 steps are 0.52 s, which is too long for a tap. The bell's earlier sound was already taken
    // by Sounds(), so an empty list means that this press was silent.
    Step(26);
    Lift(0);
    EXPECT_THAT(Sounds(), testing::IsEmpty());

    SoundDownObject& horn = *Thing("Horn").GetComponent<SoundDownObject>();
    // With interaction off the press itself has no effect, which shows that the sound does not
    // depend on it.
    horn.EnableInteraction(false);
    horn.ActionDown(Vector3(0));
    Step();
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding")) << "it sounds even when the press does nothing";
}

// The patch is at (4, 2) and its box is centred (1, 0.5) further on, 2 wide and 0.4 high. That
// gives x from 4 to 6 and y from 2.3 to 2.7; a cap of 2.5 lowers the top and leaves the bottom.
TEST_F(SmallBehaviours, RandomPlacesLieInTheirBox) {
    const RandomGroundPosition& patch = *Thing("Patch").GetComponent<RandomGroundPosition>();
    float lowest = 100;
    float highest = -100;
    // Many draws are needed because the ends are checked to 0.01. If the heights are spread
    // evenly, all 400 miss one end about once in 25,000 runs.
    for (int i = 0; i < 400; ++i) {
        const float y = patch.GetRandomHeight();
        const float x = patch.GetRandomWidth();
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        ASSERT_GE(x, 4);
        ASSERT_LE(x, 6);
        const float capped = patch.GetRandomHeight(2.5f);
        ASSERT_GE(capped, 2.3f);
        ASSERT_LE(capped, 2.5f);
    }
    EXPECT_NEAR(lowest, 2.3f, 0.01f);
    EXPECT_NEAR(highest, 2.7f, 0.01f);
    // A cap above the box changes nothing.
    for (int i = 0; i < 50; ++i) EXPECT_LE(patch.GetRandomHeight(9), 2.7f);
}

class Localizers : public SmallBehaviours {
protected:
    Localizers() {
        // Takes the place of the things the base constructor has just loaded; the step after it
        // lets the helpers do their work.
        StartPlay(R"(
- {name: Sign, components: [SpriteToLocalize: {m_Languages: [English, French], m_Sprites: [test/square, test/red]}]}
- {name: Short, components: [SpriteToLocalize: {m_Languages: [English, French], m_Sprites: [test/square]}]}
- {name: Label, components: [Text: {text: scene}, TextToLocalize: {m_Key: Hello}]}
)");
        Step();
    }
};

// The scene holds no LocalizedSprite or LocalizedText, so finding them shows that the helpers
// added them. Languages and pictures are paired by index, and two languages with one picture give
// one pair.
TEST_F(Localizers, GiveTheirPairsInOrderThenTranslate) {
    const LocalizedSprite& sign = *At("App/Building/Floor0/Sign").GetComponent<LocalizedSprite>();
    ASSERT_EQ(sign.m_Sprites.size(), 2u);
    EXPECT_EQ(sign.m_Sprites[0].m_Language, "English");
    EXPECT_EQ(sign.m_Sprites[1].m_Language, "French");
    const LocalizedSprite& shortList = *At("App/Building/Floor0/Short").GetComponent<LocalizedSprite>();
    EXPECT_EQ(shortList.m_Sprites.size(), 1u) << "the short list stops at the missing picture";
    EXPECT_EQ(At("App/Building/Floor0/Label").GetComponent<LocalizedText>()->m_TextKey, "Hello");
    // Takes away whatever loading reported; this test makes no claim about it.
    TakeFaults();
}

TEST_F(SmallBehaviours, ALocalizerWithoutTheLanguagesOnlyTellsTheLog) {
    SceneObject& sign = *SceneObject::Create("Sign");
    // A language without a picture, set before the first step so that the helper meets the uneven
    // lists when it starts.
    sign.AddComponent<SpriteToLocalize>()->m_Languages = {"English"};
    Step();
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST(PriceAndColour, HaveTheirDefaults) {
    EXPECT_FLOAT_EQ(PriceObject().m_Price, 1.99f);
    EXPECT_EQ(ObjectColor().m_Color, Color::White());
}

}  // namespace
}  // namespace topsy
