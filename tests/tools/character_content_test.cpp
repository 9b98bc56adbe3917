/*
 * Builds each character template and checks it against what the game expects: child paths,
 * animator parameters and states, a distinct look, and poses measured in world units. The tests
 * drive the root's animator by parameters and layer weights, step frames, and read bones, shoes or
 * the shadow afterwards. Animators on the mouth, hair and eyes are separate ones and are reached
 * by path. Reading a pose needs at least one step after the change that causes it.
 */
#include <set>
#include <tuple>

#include <fmt/core.h>

#include "app/app_setup.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

constexpr const char* kCharacters[] = {"Mia",   "Leo",  "Ana",  "Sam", "Zoe",  "Kai",
                                       "Amara", "Omar", "Rose", "Joe", "Lily", "Ravi"};

// Ends in a slash, as does kHead, so that a child's name can be appended directly; kHeadBone has
// none because it names the bone itself.
constexpr const char* kSpine = "Body1/Spine1/Spine2/Spine3/";
constexpr const char* kHeadBone = "Body1/Spine1/Spine2/Spine3/Head 1";
constexpr const char* kHead = "Body1/Spine1/Spine2/Spine3/Head 1/";

/// Parts that the game's code finds by name below a character.
constexpr const char* kParts[] = {
    "Body0",
    "Body1/RightLeg1 1/RightSprite1",
    "Body1/RightLeg1 1/RightLeg2 1/RightSprite2",
    "Body1/RightLeg1 1/RightLeg2 1/RightLeg3 1",
    "Body1/LeftLeg1 1/LeftSprite1",
    "Body1/LeftLeg1 1/LeftLeg2 1/LeftSprite2",
    "Body1/LeftLeg1 1/LeftLeg2 1/LeftLeg3 1",
    "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftSprite1",
    "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftSprite2",
    "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1/Hand",
    "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightSprite1",
    "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightSprite2",
    "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1/Hand",
    "Body1/Spine1/Spine2/LogoPositions",
    "Body1/BodySprite",
    "Body1/BodySprite2",
    "Body1/BodySkirt",
    "Skirt",
    "BodyTrigger",
    "Body1/Spine1/Spine2/Spine3/Head 1/Mouth/Particle_eating",
    "Body1/Spine1/Spine2/Spine3/Head 1/Eyes/EyesOpen",
    "Body1/Spine1/Spine2/Spine3/Head 1/BeardParent",
    "Body1/Spine1/Spine2/Spine3/Head 1/HairTrigger",
};

// Each of these must be a state in the mouth's animator under exactly this name.
constexpr const char* kExpressions[] = {"Neutral", "Smile", "Open", "Eat", "Laugh", "Wow", "Mad", "Drink"};

/// Each character by itself, standing still at the scale of the building.
class Characters : public Stage {
protected:
    Characters() { driver_.emplace(TopsyTower()); }

    // Throws nothing itself for a wrong name, so the tests dereference the result at once. No
    // place is given, and the measurements below compare within the character or against y = 0.
    static Ref<SceneObject> Make(const std::string& name) {
        return Instantiate(Resources::Load<Template>("characters/" + name));
    }

    static Animator& Body(SceneObject& character) { return *character.GetComponent<Animator>(); }

    // The side goes into the path three times: "Right" gives Body1/RightLeg1 1/RightLeg2
    // 1/RightLeg3 1/Shoe. The result is dereferenced unchecked, so a character must have both
    // shoes.
    static SceneObject& Shoe(SceneObject& character, const std::string& side) {
        return *character.Find("Body1/" + side + "Leg1 1/" + side + "Leg2 1/" + side + "Leg3 1/Shoe");
    }
};

TEST_F(Characters, HaveEveryPartAndAnimatorStateThatTheGameLooksFor) {
    for (const char* name : kCharacters) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> character = Make(name);
        for (const char* part : kParts) EXPECT_TRUE(character->Find(part)) << part;

        Animator& body = Body(*character);
        for (const char* parameter :
             {"SingingIndex", "JumpingIndex", "IdleIndex", "DragPowerHorizontal", "DragPowerVertical", "Sit"}) {
            // This asks only whether the parameter exists, whatever its kind: IdleIndex is set as
            // an integer and Sit as a boolean in the tests further down.
            EXPECT_NO_THROW(body.SetFloat(parameter, 0)) << parameter;
        }
        EXPECT_EQ(body.StateName(1), "Idle");
        // Layer 3 is the carried pose, which the dragging test raises to 1; a new character must
        // start without it.
        EXPECT_EQ(body.LayerWeight(3), 0);
        EXPECT_NO_THROW(body.SetLayerWeight(5, 0));

        Animator& mouth = *character->Find(fmt::format("{}Mouth", kHead))->GetComponent<Animator>();
        // The state is read straight after Play, with no frame between, so Play has to take effect
        // at once.
        for (const char* expression : kExpressions) {
            mouth.Play(expression);
            EXPECT_EQ(mouth.StateName(0), expression);
        }
        Animator& hair = *character->Find(fmt::format("{}Hair", kHead))->GetComponent<Animator>();
        EXPECT_NO_THROW(hair.Play("HairAnimation"));
        EXPECT_NO_THROW(hair.Play("Idle"));
        EXPECT_NO_THROW(
            character->Find(fmt::format("{}Eyes", kHead))->GetComponent<Animator>()->SetBool("Close", true));
        Destroy(character);
    }
}

TEST_F(Characters, AreTwelveDifferentPeopleEachWithOneStyleOfManyIncludingAfros) {
    std::set<std::tuple<std::string, std::string, std::string>> looks;
    for (const char* name : kCharacters) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> character = Make(name);
        int ordinary = 0;
        int afros = 0;
        std::vector<std::string> shown;
        for (const Ref<SceneObject>& style : character->Find(fmt::format("{}Hair", kHead))->Children()) {
            // The conditional picks which of the two counters is incremented. A style counts as an
            // afro when its name contains "Afro" anywhere.
            ++(style->name.find("Afro") != std::string::npos ? afros : ordinary);
            // The object's own flag is read, so the result doesn't depend on whether its parents
            // are active.
            if (style->IsActiveSelf()) shown.push_back(style->name);
        }
        EXPECT_GE(ordinary, 3);
        EXPECT_GE(afros, 1);
        // An assertion rather than an expectation, because shown.front() below needs an element.
        ASSERT_THAT(shown, SizeIs(1));

        const Color skin = character->Find(kHeadBone)->GetComponent<SpriteRenderer>()->color;
        const std::string top = character->Find(fmt::format("{}RightArm1 1/RightSprite1", kSpine))
                                    ->GetComponent<SpriteRenderer>()
                                    ->sprite->name;
        // A look is skin colour, hair style and the sprite of the upper right arm. Two characters
        // may share one or two of these, but if all three agree the set keeps one entry and the
        // size falls short of twelve.
        looks.insert({fmt::format("{} {} {}", skin.r, skin.g, skin.b), shown.front(), top});
        Destroy(character);
    }
    EXPECT_THAT(looks, SizeIs(std::size(kCharacters)));
}

TEST_F(Characters, KeepTheirFeetOnTheGroundThroughEveryIdle) {
    const Ref<SceneObject> character = Make("Kai");
    Step();
    // Taken after one frame, so that the animator has posed the legs, and used as the starting
    // value for both extremes below.
    const float ground = Shoe(*character, "Right").Position().y;
    for (int variant = 0; variant < 4; ++variant) {
        // The idle is switched on the running character, so the blend from the previous variant
        // falls within the 250 frames and must keep the feet down too.
        Body(*character).SetInteger("IdleIndex", variant);
        float highest = ground;
        float lowest = ground;
        // The hips are compared with where they were when this variant began, not with the first
        // pose.
        float hips = character->Find("Body1")->LocalPosition().y;
        float hipsMoved = 0;
        for (int frame = 0; frame < 250; ++frame) {
            Step();
            for (const char* side : {"Right", "Left"}) {
                highest = std::max(highest, Shoe(*character, side).Position().y);
                lowest = std::min(lowest, Shoe(*character, side).Position().y);
            }
            hipsMoved = std::max(hipsMoved, std::abs(character->Find("Body1")->LocalPosition().y - hips));
        }
        // The span covers both shoes and the starting ground together, so one foot standing higher
        // than the other counts as movement as well.
        EXPECT_LT(highest - lowest, 0.02f) << variant;
        // Feet that stay put would also pass if nothing were animated; this variant proves that
        // the body does move above them.
        if (variant == 2) {
            EXPECT_GT(hipsMoved, 0.005f) << "the bounce dips the hips";
        }
    }
}

TEST_F(Characters, TrailTheirLegsBehindTheFingerAndLoseTheirShadowWhileCarried) {
    const Ref<SceneObject> character = Make("Zoe");
    Animator& body = Body(*character);
    // The drag parameters show on the body only while this layer has weight.
    body.SetLayerWeight(3, 1);
    for (const float across : {-1.0f, 1.0f}) {
        body.SetFloat("DragPowerHorizontal", across);
        Step(5);
        const float hips = character->Find("Body1")->Position().x;
        for (const char* side : {"Right", "Left"}) {
            const float trail = Shoe(*character, side).Position().x - hips;
            // The product is negative whenever the feet lag. Moving right, a foot 0.2 left of the
            // hips gives -0.2 * 1; moving left, a foot 0.2 to the right gives 0.2 * -1.
            EXPECT_LT(trail * across, -0.1f) << side << " foot, moving " << across;
        }
    }
    EXPECT_LT(character->Find("Shadow")->GetComponent<SpriteRenderer>()->color.a, 0.01f);

    body.SetLayerWeight(3, 0);
    Step();
    // One frame must restore the shadow completely, since the comparison is exact.
    EXPECT_EQ(character->Find("Shadow")->GetComponent<SpriteRenderer>()->color.a, 1);
}

TEST_F(Characters, SitLowerWithTheirFeetStillUnderThem) {
    const Ref<SceneObject> character = Make("Leo");
    Step();
    const float standing = character->Find(kHeadBone)->Position().y;
    Body(*character).SetBool("Sit", true);
    // Thirty frames leave time for the change of state to finish before the head is measured.
    Step(30);
    EXPECT_EQ(Body(*character).StateName(1), "Sit");
    const float sitting = character->Find(kHeadBone)->Position().y;
    EXPECT_LT(sitting, standing - 0.1f);
    // The character stands at the origin, so its ground is y = 0; the head must come down by
    // bending, not by sinking the whole figure.
    EXPECT_NEAR(Shoe(*character, "Right").Position().y, 0, 0.05f);

    Body(*character).SetBool("Sit", false);
    Step(30);
    EXPECT_EQ(Body(*character).StateName(1), "Idle");
}

// The points are centres of zones, bones and markers on the body. Whatever lies there, the ray
// must report the character's root, since that is the object a finger has to pick up.
TEST_F(Characters, AreTakenByAFingerAnywhereOnTheirBodyRatherThanByTheirZones) {
    const Ref<SceneObject> character = Make("Omar");
    Step();
    for (const char* part :
         {"Body1/Spine1/Spine2/Spine3/Head 1/Mouth", "Body1/Spine1/Spine2/Spine3/Head 1/Eyes",
          "Body1/Spine1/Spine2/LogoPositions", "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1/Hand",
          "Body1/RightLeg1 1/RightLeg2 1"}) {
        const Vector3 point = character->Find(part)->Position();
        // The ray starts in front, at z = -10, and runs straight into the scene, which is how a
        // touch at that point looks along the depth axis.
        const RayHit hit = Physics::Intersect({.origin = {point.x, point.y, -10}, .direction = {0, 0, 1}});
        // The message below reads the hit's object, so the test has to stop here when nothing was
        // hit.
        ASSERT_TRUE(hit) << part;
        EXPECT_EQ(hit.Object(), character) << part << " gave " << hit.Object()->Path();
    }
}

}  // namespace
}  // namespace topsy
