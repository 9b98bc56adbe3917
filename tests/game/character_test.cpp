/*
 * Drives a small character with simulated touches and direct calls, then steps frames and reads
 * back its fields, layers, animators and sounds. The first tests cover being carried: the pick-up,
 * the layers, the swing of the limbs, sliding after a throw and letting go of held things. The
 * later ones cover faces, voices, crumbs and eyes. A frame lasts 0.02 s, so many step counts sit
 * just before or just after the end of a delay. Tests that loop build a new stage each time round,
 * so they fetch the character again instead of keeping a reference.
 */
#include "character_stage.h"

namespace topsy {
namespace {

class Characters : public CharacterStage {};

// Samples 1 to 11 leave 2 to 11 in the window, which add up to 65 and average 6.5. An empty window
// averages 0, so the average can be asked for before any sample is added.
TEST(CharacterDragWindow, KeepsTheLastTenSamplesAndAveragesThem) {
    std::vector<float> window;
    EXPECT_EQ(Character::GetAvarageDragPower(window), 0);
    for (int i = 1; i <= 11; ++i) Character::AddDragSpeed(static_cast<float>(i), window);
    ASSERT_EQ(window.size(), 10u);
    EXPECT_EQ(window.front(), 2) << "the eleventh pushes out the oldest";
    EXPECT_EQ(window.back(), 11);
    EXPECT_FLOAT_EQ(Character::GetAvarageDragPower(window), 6.5f);
    // Filling with 0 brings the average to 0 but keeps ten entries, so a later sample is averaged
    // with nine zeros.
    Character::FillDragSpeed(0, window);
    EXPECT_EQ(window.size(), 10u);
    EXPECT_EQ(Character::GetAvarageDragPower(window), 0);
}

// The feet rest at y 0.9, so hands 0.9 above and to each side of the origin come out at (9.1, 1.8)
// and (10.9, 1.8). The head's zone is centred at 3.5, close to the touch at 3.6.
TEST_F(Characters, ATouchOnTheBodyHeadOrHandsPicksItUp) {
    for (const Vector3 at :
         {Vector3(10, 2, 0), Vector3(10, 3.6f, 0), Vector3(9.1f, 1.8f, 0), Vector3(10.9f, 1.8f, 0)}) {
        StartWith(Kid("Kid", 10));
        Character& kid = KidOf("Kid");
        Press(0, at);
        EXPECT_TRUE(kid.m_Pressed) << at.x << " " << at.y;
        // The offset between finger and origin is kept from the press: a grab at 9.1 ends with the
        // finger at 11.1 and the character at 12, not under the finger.
        MoveTo(0, at + Vector3(2, 0.5f, 0), 15);
        EXPECT_NEAR(kid.Object().Position().x, 12, 0.05f) << at.x << " " << at.y;
        Lift(0, 40);
        EXPECT_FALSE(kid.m_Pressed);
        EXPECT_NEAR(kid.Object().Position().y, 0.9f, 0.01f) << "it falls back onto the ground";
    }
}

TEST_F(Characters, CarriedItIsInTheCarriedLayerAndWhatItWearsComesBack) {
    StartWith(Kid("Kid", 10) + Thing("Hat", "MountRefactor", 4, 0.9f, "m_Type: Hat"));
    Character& kid = KidOf("Kid");
    SceneObject& hat = *Floor0("Hat");
    // The hat gets the worn layer before it is mounted, so that the release has a layer to give
    // back that differs from the character's own.
    hat.SetLayer(kWornLayer);
    Carry(hat, kid.Object().Find(kHead)->Position());
    Step(5);
    ASSERT_TRUE(hat.IsWithin(kid.Object()));
    kid.Object().Find("Body1/BodySkirt")->SetLayer(9);

    Press(0, {10, 2, 0});
    MoveTo(0, {11, 2.5f, 0}, 20);
    EXPECT_EQ(kid.Object().Layer(), kCarriedLayer);
    EXPECT_EQ(hat.Layer(), kCarriedLayer);
    EXPECT_EQ(kid.Object().Find("Body1/BodySkirt")->Layer(), 9) << "other layers are left alone";
    EXPECT_GT(kid.m_Animator->LayerWeight(Character::kDragLayer), 0.9f) << "the limbs swing while it is carried";
    // One frame is enough to restore the layers. The swing weight eases out, so it is checked 40
    // frames later.
    Lift(0, 1);
    EXPECT_EQ(kid.Object().Layer(), kCharacterLayer);
    EXPECT_EQ(kid.Object().Find("Body1")->Layer(), kCharacterLayer);
    EXPECT_EQ(hat.Layer(), kWornLayer);
    Step(40);
    EXPECT_EQ(kid.m_Animator->LayerWeight(Character::kDragLayer), 0) << "the swing eases out after the release";
}

TEST_F(Characters, ANewEasingOfTheDragLayerReplacesTheRunningOne) {
    StartWith(Kid("Kid", 10));
    Character& kid = KidOf("Kid");
    // One frame leaves the easing towards 1 unfinished. If it ran on beside the one towards 0,
    // both would write the same weight and it might not settle.
    kid.MoveToLayerWeight(1);
    Step();
    kid.MoveToLayerWeight(0);
    Step(30);
    EXPECT_EQ(kid.m_Animator->LayerWeight(Character::kDragLayer), 0);
    EXPECT_EQ(kid.m_DragLayerWeight, 0);
}

TEST_F(Characters, TheSwingFollowsTheFingerInBothAxes) {
    StartWith(Kid("Kid", 10));
    Character& kid = KidOf("Kid");
    Press(0, {10, 2, 0});
    Step(12);
    // Each move goes 0.1 right and 0.05 down, so the power must be positive in x and negative in
    // y.
    for (int i = 1; i <= 20; ++i) MoveTo(0, {10 + 0.1f * i, 2 - 0.05f * i, 0});
    EXPECT_GT(kid.m_AnimationDragPower.x, 0.3f);
    EXPECT_LT(kid.m_AnimationDragPower.y, -0.3f);
    EXPECT_EQ(kid.m_Animator->GetFloat("DragPowerHorizontal"), kid.m_AnimationDragPower.x);
    Lift(0, 60);
}

TEST_F(Characters, OnlySlidingShoesLetItSlideOnAfterAThrow) {
    for (const bool sliding : {false, true}) {
        StartWith(Kid("Kid", 10));
        Character& kid = KidOf("Kid");
        kid.m_SlidingShoes = kid.m_CanSlide = sliding;
        Press(0, {10, 2, 0});
        Step(12);
        for (int i = 1; i <= 6; ++i) MoveTo(0, {10 + 0.4f * i, 2, 0});
        Lift(0);
        // Taken after the finger lifts, so the 2.4 units of dragging don't count as sliding.
        // Without the shoes up to 0.5 of drift is accepted.
        const float let = kid.Object().Position().x;
        Step(60);
        EXPECT_EQ(kid.Object().Position().x > let + 0.5f, sliding);
    }
}

TEST_F(Characters, ReleasingFromHandsLetsEverythingHeldFall) {
    StartWith(Kid("Kid", 10) + Thing("Cup", "MountRefactor", 4, 0.9f, "m_Type: RightHand"));
    Character& kid = KidOf("Kid");
    // Called first with empty hands, which must do no harm.
    kid.ReleaseObjectsFromHands();
    SceneObject& cup = *Floor0("Cup");
    Carry(cup, kid.Object().Find(kHand)->Position());
    Step(5);
    ASSERT_TRUE(cup.IsWithin(kid.Object()));
    kid.ReleaseObjectsFromHands();
    Step(40);
    EXPECT_EQ(cup.Parent(), World::Find("App/Building/Floor0"));
    EXPECT_FALSE(Trigger(kid, kHand).m_MountedObject);
    EXPECT_NEAR(cup.Position().y, 0.9f, 0.01f);
}

// Faces and voices.

TEST_F(Characters, AnExpressionShowsAfterAMomentAndItsVoicesTakeTurns) {
    StartWith(Kid("Kid", 10));
    Character& kid = KidOf("Kid");
    // Reading the sounds also empties the list, so this call drops whatever was noted before the
    // first expression.
    Sounds();
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The face waits 0.3 s, or 15 frames: still neutral after 10, changed after 16. Two voices
        // alternate, so the third round is back at the first.
        kid.PlayFacialExpression(ExpressionType::Smile, Color{0, 0, 0, 0});
        Step(10);
        EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Neutral) << "not before 0.3 s";
        Step(6);
        EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Smile);
        EXPECT_EQ(kid.m_EmotionsPlayer->StateName(0), "Smile");
        EXPECT_TRUE(kid.IsPlayingSound());
        Step(100);
        EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Neutral) << "back once the voice has played";
        EXPECT_FALSE(kid.IsPlayingSound());
        for (const std::string& s : Sounds()) heard.push_back(s);
    }
    EXPECT_THAT(heard, testing::ElementsAre("game/Pick", "game/Drop", "game/Pick"));
}

TEST_F(Characters, ANewExpressionCutsTheVoiceOfTheLast) {
    StartWith(Kid("Kid", 10));
    Character& kid = KidOf("Kid");
    kid.PlayFacialExpressionFast(ExpressionType::Wow, Color{0, 0, 0, 0});
    Step(200);
    EXPECT_EQ(kid.m_EmotionsPlayer->StateName(0), "Wow") << "a face without a voice still shows";
    EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Wow) << "and stays, with no voice to end it";

    kid.PlayFacialExpressionFast(ExpressionType::Smile, Color{0, 0, 0, 0});
    // Kept before the next expression replaces the field, so the test can tell that the old voice
    // object itself is gone.
    const Ref<SceneObject> first = kid.m_AudioSource;
    ASSERT_TRUE(first);
    kid.PlayFacialExpressionFast(ExpressionType::Laugh, Color{0, 0, 0, 0});
    // The reference turns false once its object is destroyed, which is checked after a frame has
    // run.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(kid.IsPlayingSound());
    EXPECT_EQ(kid.m_EmotionsPlayer->StateName(0), "Laugh");
}

TEST_F(Characters, EatingSprinklesCrumbsForASecond) {
    for (const bool fast : {false, true}) {
        StartWith(Kid("Kid", 10));
        Character& kid = KidOf("Kid");
        ParticleSystem& crumbs = *kid.m_MouthParticle;
        const Color before = crumbs.color;
        const auto eat = [&](Color c) {
            fast ? kid.PlayFacialExpressionFast(ExpressionType::Eat, c)
                 : kid.PlayFacialExpression(ExpressionType::Eat, c);
            // The slow call shows its face after 15 frames, so 16 are needed before crumbs can be
            // expected; the fast one needs just one frame.
            Step(fast ? 1 : 16);
        };
        eat(Color{0, 0, 0, 0});
        EXPECT_TRUE(crumbs.IsEmitting());
        EXPECT_EQ(crumbs.color.r, before.r) << "a clear colour keeps the crumbs' colour";
        // Crumbs last a second, or 50 frames, so 52 more take both variants past the end.
        Step(52);
        EXPECT_FALSE(crumbs.IsEmitting()) << fast;
        eat(Color{0, 0, 1, 1});
        EXPECT_EQ(crumbs.color.b, 1);
    }
}

TEST_F(Characters, EyesClosedTwiceOpenOnceAfterTheFirst) {
    StartWith(Kid("Kid", 10));
    Character& kid = KidOf("Kid");
    Animator& eyes = *kid.Object().Find("Body1/Spine1/Spine2/Spine3/Head 1/Eyes")->GetComponent<Animator>();
    kid.CloseEyesOneTime();
    Step(25);
    kid.CloseEyesOneTime();
    EXPECT_TRUE(eyes.GetBool("Close"));
    // This is frame 76 from the first call and 51 from the second. The eyes are open by now, and
    // the second call's own opening, due within the next 30 frames, finds nothing to change.
    Step(51);
    EXPECT_FALSE(eyes.GetBool("Close"));
    Step(30);
    EXPECT_FALSE(eyes.GetBool("Close")) << "the second one's opening comes while they are open";
}

}  // namespace
}  // namespace topsy
