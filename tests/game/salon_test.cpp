/*
 * Exercises the hair and beard tools: the dryer hood with its chair, the shaver, the scissors and
 * the beard shelves. Most tests build children with hair on floor 0, carry a tool or a child with
 * a finger, step a set number of frames and then read which style objects are active. A style
 * counts as worn when its object under `Hair` is active, so the order of those children decides
 * what comes next. Frame counts stand for time at 50 frames a second. The remaining tests call a
 * tool's method directly on a small scene.
 */
#include <fmt/format.h>

#include "character_stage.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/salon.h"

namespace topsy {
namespace {

/// A head of hair: a short style shown in brown, two afros and a long style.
constexpr std::string_view kHair = R"(change:
  "Body1/Spine1/Spine2/Spine3/Head 1":
    children:
      - name: Hair
        children:
          - {name: Short, sprite: test/disc, color: "#804020", children: [{name: Back, sprite: test/disc}]}
          - {name: Afro1, sprite: test/disc, active: false, children: [{name: Back, sprite: test/disc}]}
          - {name: Long, sprite: test/disc, active: false}
          - {name: Afro2, sprite: test/disc, active: false}
)";

// Reads the hair through `Shown` and `ColorOf`, and works the hood through `TapHood`. The
// character and its hair must exist before the helpers are called, because they dereference what
// they find without a check.
class Salon : public CharacterStage {
protected:
    // The hood hangs at y = 5.2 and comes down to 4.6 in 0.5 s, which is 25 frames; the tests wait
    // 30 or more before they look at a lowered hood.
    static constexpr std::string_view kHood = R"(
- name: Chair
  at: [8, 1.2]
  components:
    - BoxCollider: {size: [2, 2], zone: true}
    - ChairDryer: {m_SnapTags: [Character], m_StateName: Sit, m_MinDistance: 1.5, m_CanOrder: false}
- name: Hood
  at: [8, 5.2]
  sprite: test/disc
  components:
    - BoxCollider: {size: [1, 1]}
    - TweenLocalPosition: {duration: 0.5, enabled: false, ignoreTimeScale: false}
    - HairDryer: {m_Chair: ../Chair, m_LoweredPosition: [8, 4.6, 0], m_Sound: Bling, m_Emotion: Laugh,
                  m_CanOrder: false}
  children:
    - {name: Particle, components: [ParticleSystem: {sprites: [test/disc], emission: false}]}
    - {name: Particle2, components: [ParticleSystem: {sprites: [test/disc], emission: false}]}
)";

    static SceneObject& HairOf(Character& kid) { return *kid.Object().Find(kHairPath); }
    // Joins the active styles with commas. A head that wrongly shows two gives "Short,Afro1" and a
    // shaved one gives an empty string, so one comparison catches both.
    static std::string Shown(Character& kid) {
        std::string shown;
        for (const Ref<SceneObject>& style : HairOf(kid).Children()) {
            if (style->IsActiveSelf()) shown += (shown.empty() ? "" : ",") + style->name;
        }
        return shown;
    }
    static Color ColorOf(Character& kid, std::string_view style) {
        return HairOf(kid).Find(style)->GetComponent<SpriteRenderer>()->color;
    }
    // Takes the height from the hood as it stands now, so the same helper hits it both raised and
    // lowered.
    void TapHood() {
        Press(0, {8, Floor0("Hood")->Position().y, 0});
        Lift(0);
    }
};

TEST_F(Salon, TheHoodLowersOverAnEmptyChairSilentlyAndRisesAgain) {
    StartWith(std::string(kHood));
    HairDryer& hood = *Floor0("Hood")->GetComponent<HairDryer>();
    // Drops the sounds made so far, so that the later check covers only the tap.
    Sounds();
    TapHood();
    Step(40);
    EXPECT_NEAR(Floor0("Hood")->LocalPosition().y, 4.6f, 1e-3f);
    EXPECT_THAT(Sounds(), testing::Not(testing::Contains("game/Bling")));
    EXPECT_FALSE(hood.makingAfro);
    EXPECT_FALSE(hood.m_Particle->IsEmitting());
    TapHood();
    Step(40);
    EXPECT_NEAR(Floor0("Hood")->LocalPosition().y, 5.2f, 1e-3f);
}

// Follows one full cycle, from seating through lowering, blowing and rising, and then a second one
// to see the next afro. Bo has the same hair but is never seated.
TEST_F(Salon, TheHoodGivesTheSeatedCharacterAnAfroInItsColourAndCyclesTheAfros) {
    StartWith(Kid("Ann", 3, kHair) + Kid("Bo", 13, kHair) + std::string(kHood));
    Character& ann = KidOf("Ann");
    // Let go 0.3 beside the chair, so sitting down has to snap her into place.
    Carry(ann.Object(), {8.3f, 1.2f, 0});
    Step(25);
    // The rest depends on this: over an empty chair the hood makes neither a sound nor an afro.
    ASSERT_EQ(Floor0("Chair")->GetComponent<ChairDryer>()->m_Character, &ann);
    Sounds();
    TapHood();
    EXPECT_THAT(Sounds(), testing::Contains("game/Bling")) << "at once, as it starts down";
    Step(30);
    HairDryer& hood = *Floor0("Hood")->GetComponent<HairDryer>();
    EXPECT_TRUE(hood.makingAfro);
    EXPECT_TRUE(hood.m_Particle->IsEmitting());
    TapHood();
    EXPECT_TRUE(hood.makingAfro) << "a tap while it blows is ignored";
    Step(80);
    EXPECT_EQ(Shown(ann), "Afro1");
    EXPECT_EQ(ColorOf(ann, "Afro1"), ColorOf(ann, "Short"));
    // The back of the hair is a separate child sprite, so the colour has to reach the children of
    // the style as well.
    EXPECT_EQ(HairOf(ann).Find("Afro1/Back")->GetComponent<SpriteRenderer>()->color, ColorOf(ann, "Short"));
    EXPECT_FALSE(hood.m_Particle->IsEmitting());
    Step(40);
    EXPECT_NEAR(Floor0("Hood")->LocalPosition().y, 5.2f, 1e-3f) << "it rose again";
    EXPECT_EQ(ann.m_CurrentEmotion, ExpressionType::Laugh);

    TapHood();
    Step(110);
    // `Long` lies between the two afros in the list, so this also shows that styles of other kinds
    // are passed over.
    EXPECT_EQ(Shown(ann), "Afro2") << "the next afro, by the hood's own count";
}

// The floor is switched off 40 frames after the tap, in the middle of the blow, and stays off for
// 200 frames, longer than the whole treatment takes. The old style must still be there on return,
// and 60 more frames must be enough to finish.
TEST_F(Salon, AnAfroCutShortByARideFinishesWhenTheFloorIsBack) {
    StartWith(Kid("Ann", 3, kHair) + std::string(kHood));
    Character& ann = KidOf("Ann");
    Carry(ann.Object(), {8.3f, 1.2f, 0});
    Step(25);
    TapHood();
    Step(40);
    SceneObject& floor = *World::Find("App/Building/Floor0");
    floor.SetActive(false);
    Step(200);
    floor.SetActive(true);
    EXPECT_EQ(Shown(ann), "Short");
    Step(60);
    EXPECT_EQ(Shown(ann), "Afro1");
}

// The height at which the shaver is held picks its target: 0.45 above the head's origin takes the
// hair, 0.1 below it takes the beard, and 0.3 above does nothing. The test passes through all
// three in the order neutral, hair, beard.
TEST_F(Salon, TheShaverTakesTheHairFromAboveAndTheBeardFromBelow) {
    StartWith(Kid("Ann", 8, kHair) + R"(
- name: Rack
  at: [13, 3]
  components: [BeardShelves]
  children:
    - {name: ShelfMustashes1, components: [BeardShelf: {m_ShelvesController: ..}]}
- name: Beard
  at: [5.5, 0.9]
  sprite: test/disc
  components:
    - BoxCollider: {size: [0.3, 0.2]}
    - ObjectBottom
    - BeardMount: {m_Type: Beard, m_Shelves: ../Rack}
- name: Shaver
  at: [4, 0.9]
  sprite: test/disc
  components:
    - AudioSource
    - AudioSource: {enabled: false}
    - BoxCollider: {size: [0.2, 0.3]}
    - CircleCollider: {radius: 0.2, zone: true}
    - ObjectBottom
    - Shaver: {m_Emotion: Wow}
    - GravityObject: {m_Mask: [Ground]}
  children:
    - {name: HairParticles, active: false}
)");
    Character& ann = KidOf("Ann");
    SceneObject& shaver = *Floor0("Shaver");
    SceneObject& beard = *Floor0("Beard");
    const Vector3 head = ann.Object().Find(kHead)->Position();
    Carry(beard, head + Vector3(0, -0.2f, 0));
    Step(20);
    ASSERT_TRUE(beard.GetComponent<BeardMount>()->m_IsMounted);
    // The scale as worn is kept for the end, where the shelf must show its negative.
    const float beardScale = beard.LocalScale().x;

    // Held at a height: the finger moves so that the shaver's origin comes there.
    // Held at a height: the finger keeps moving so that the shaver's origin stays there.
    Vector3 finger = shaver.Position();
    Press(0, finger);
    Step(12);
    // Steers by feedback: each frame moves the finger by half of the shaver's remaining error.
    // With the shaver 0.4 too low, the finger goes up by 0.2 and the next frame measures again.
    // `finger` is shared with the code outside and carries over from call to call, so it must be
    // set to the shaver's position before each new press.
    const auto holdAt = [&](Vector3 at, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            finger += (at - shaver.Position()) * 0.5f;
            MoveTo(0, finger);
        }
    };
    // 80 frames are 1.6 s, longer than the 1.2 s after which a shave starts, so a wrongly chosen
    // target would show here.
    holdAt(head + Vector3(0, 0.3f, 0), 80);
    EXPECT_EQ(Shown(ann), "Short") << "between hair and beard it does nothing";
    EXPECT_EQ(shaver.GetComponent<Shaver>()->isShaving, 0);

    // 65 frames are 1.3 s: past the start of the shave, but well short of the further second after
    // which the hair goes.
    holdAt(head + Vector3(0, 0.45f, 0), 65);
    EXPECT_TRUE(shaver.GetComponent<Shaver>()->shaving) << "after 1.2 s";
    EXPECT_EQ(Shown(ann), "Short") << "the hair goes a second later";
    // A ride to another floor comes in between; the shave finishes when the floor is back.
    Lift(0);
    SceneObject& floor = *World::Find("App/Building/Floor0");
    floor.SetActive(false);
    // Two seconds away would outlast the second that is left, so hair that is still there on
    // return shows that the shave did not finish while the floor was off.
    Step(100);
    floor.SetActive(true);
    EXPECT_EQ(Shown(ann), "Short");
    Step(52);
    EXPECT_EQ(Shown(ann), "");

    Step(40);
    finger = shaver.Position();
    Press(0, finger);
    Step(12);
    // 130 frames are 2.6 s, enough for the 1.2 s delay and the second that follows it in a single
    // hold.
    holdAt(head + Vector3(0, -0.1f, 0), 130);
    Lift(0);
    Step(60);
    EXPECT_EQ(beard.Parent(), Floor0("Rack/ShelfMustashes1")) << "the beard went to the free shelf";
    EXPECT_FLOAT_EQ(beard.LocalScale().x, -beardScale) << "mirrored";
    EXPECT_TRUE(beard.IsActive());
}

// Calls `GiveAfro` directly on hair that has no afro among its styles. The shown style must stay,
// or the head would end up bald.
TEST_F(Salon, TheHoodLeavesAHeadWithoutAnAfroAsItIs) {
    HairDryer dryer;
    Start(R"(
- name: Hair
  children:
    - {name: Short, sprite: test/disc}
    - {name: Long, sprite: test/disc, active: false}
)");
    SceneObject& hair = At("Hair");
    dryer.GiveAfro(hair);
    EXPECT_TRUE(hair.Find("Short")->IsActiveSelf());
}

// Calls the cut directly on made-up lists of styles, without scissors or a character.
TEST_F(Salon, ACutShowsTheNextStyleThatIsNotAnAfro) {
    struct Case {
        std::string_view styles;  // the shown one first marked with *
        std::string_view after;
    };
    // The search starts after the shown style, skips afros and wraps round. From `A` it passes
    // `Afro1` to `B`; from `B` it wraps to `A`; with no other plain style it comes back to `A`;
    // and with afros alone the shown one stays.
    for (const auto& [styles, after] :
         {Case{"*A Afro1 B", "B"}, Case{"A Afro1 *B", "A"}, Case{"*A Afro1", "A"}, Case{"*Afro1 Afro2", "Afro1"}}) {
        std::string scene = "- name: Hair\n  children:\n";
        std::string shown;
        // Splits at single spaces. "*A Afro1 B" gives `A`, active, then goes on at index 3. For
        // the last name `end` is the full size, so `start` lands beyond it and the loop ends. Two
        // spaces in a row would make an empty name, on which `front()` is not allowed.
        for (std::size_t start = 0; start < styles.size();) {
            std::size_t end = styles.find(' ', start);
            if (end == std::string_view::npos) end = styles.size();
            std::string_view name = styles.substr(start, end - start);
            const bool active = name.front() == '*';
            if (active) name.remove_prefix(1);
            scene += fmt::format("    - {{name: {}, sprite: test/disc, active: {}}}\n", name, active);
            start = end + 1;
        }
        Start(scene);
        Scizors::CutToNextStyle(At("Hair"));
        for (const Ref<SceneObject>& style : At("Hair").Children()) {
            // Names are joined without a separator, so two styles left visible would read "AB" and
            // fail the comparison.
            if (style->IsActiveSelf()) shown += style->name;
        }
        EXPECT_EQ(shown, after) << styles;
    }
}

/// Scissors on the floor beside the children.
constexpr std::string_view kScissors = R"(
- name: Scissors
  at: [3, 0.9]
  sprite: test/disc
  components:
    - AudioSource
    - AudioSource
    - CircleCollider: {radius: 0.3, zone: true}
    - ObjectBottom
    - Scizors: {m_Emotion: Smile}
    - GravityObject: {m_Mask: [Ground]}
  children:
    - {name: HairParticles, active: false}
)";

// One long hold, checked at four moments. Cuts go from `Short` to `Long` and back to `Short`,
// passing over the afro that follows each of them.
TEST_F(Salon, ScissorsHeldAtAHeadCutAfterAMomentAndAgainLater) {
    StartWith(Kid("Ann", 8, kHair) + std::string(kScissors));
    Character& ann = KidOf("Ann");
    SceneObject& scissors = *Floor0("Scissors");
    const Vector3 head = ann.Object().Find(kHead)->Position();
    Press(0, scissors.Position());
    MoveTo(0, head, 5);
    // With the 5 frames of the approach this makes 73 frames, just under 1.5 s.
    MoveTo(0, head, 68);
    EXPECT_EQ(Shown(ann), "Short") << "1.4 s is not enough";
    MoveTo(0, head, 12);
    EXPECT_EQ(ann.Object().Find(fmt::format("{}/HairParticles", kHead))->IsActiveSelf(), true) << "snips fly at once";
    MoveTo(0, head, 26);
    EXPECT_EQ(Shown(ann), "Long") << "and the style changes 0.5 s later";
    MoveTo(0, head, 180);
    EXPECT_EQ(Shown(ann), "Short") << "3.5 s more cuts again";
    Lift(0);
}

// The heads are 0.6 apart, close enough for the scissors to reach both at the midpoint. The second
// head is thus entered before the first is left, and leaving the first must not cancel the cut
// that is pending at the second.
TEST_F(Salon, ScissorsMovedFromOneHeadToTheNextCutTheNext) {
    StartWith(Kid("Ann", 8, kHair) + Kid("Bea", 8.6f, kHair) + std::string(kScissors));
    Character &ann = KidOf("Ann"), &bea = KidOf("Bea");
    const Vector3 first = ann.Object().Find(kHead)->Position(), next = bea.Object().Find(kHead)->Position();
    Press(0, Floor0("Scissors")->Position());
    MoveTo(0, first, 5);
    // Across, through the place where both heads are in reach, and on to the second, where it is held.
    MoveTo(0, (first + next) / 2.0f, 3);
    // 110 frames are 2.2 s: enough for the wait and the 0.5 s until the style changes, but too
    // short for a second cut, which would bring `Short` back.
    MoveTo(0, next, 110);
    EXPECT_EQ(Shown(ann), "Short");
    EXPECT_EQ(Shown(bea), "Long") << "leaving the first head did not stop the cut at the second";
    Lift(0);
}

// Seven shelves stand at heights 1 to 7, and all but the fourth start with a beard. Three beards
// are then added, so one finds a place and two have to queue.
TEST_F(Salon, FullShelvesHideShavedBeardsUntilAShelfFrees) {
    std::string scene = "- name: Rack\n  components: [BeardShelves]\n  children:\n";
    for (int i = 1; i <= 7; ++i) {
        scene += fmt::format(
            "    - name: ShelfMustashes{0}\n      at: [0, {0}]\n      components: [BeardShelf: {{m_ShelvesController: "
            "..}}]\n",
            i);
        if (i != 4) scene += "      children: [{name: Old, components: [BeardMount]}]\n";
    }
    Start(scene +
          "- {name: Beard1, sprite: test/disc}\n- {name: Beard2, sprite: test/disc}\n- {name: Beard3, sprite: "
          "test/disc}\n");
    BeardShelves& rack = The<BeardShelves>("Rack");
    ASSERT_EQ(rack.m_Positions.size(), 7u);
    rack.AddBeard(&At("Beard1"));
    EXPECT_TRUE(World::Find("Rack/ShelfMustashes4/Beard1")) << "the one empty shelf takes it";
    // The shelf is at (0, 4), so a beard sits 0.2 to the left of its shelf and 0.2 above it.
    EXPECT_EQ(World::Find("Rack/ShelfMustashes4/Beard1")->Position(), Vector3(-0.2f, 4.2f, 0));
    rack.AddBeard(&At("Beard2"));
    rack.AddBeard(&At("Beard3"));
    EXPECT_FALSE(At("Beard2").IsActiveSelf()) << "the others wait, hidden";
    EXPECT_FALSE(At("Beard3").IsActiveSelf());
    // The test does not remove `Old` from this shelf; clearing the busy mark is enough for the
    // next beard in the queue to move in, and that marks the shelf busy again.
    rack.SetShelfBusy(At("Rack/ShelfMustashes2"), false);
    // Looked up by its new path, since the beard has left the top level and now hangs under the
    // shelf.
    SceneObject& beard2 = *World::Find("Rack/ShelfMustashes2/Beard2");
    EXPECT_TRUE(beard2.IsActiveSelf()) << "the oldest goes first";
    EXPECT_FALSE(At("Beard3").IsActiveSelf());
    EXPECT_TRUE(rack.IsBusy(At("Rack/ShelfMustashes2")));
    EXPECT_EQ(At("Rack/ShelfMustashes2").GetComponent<BeardShelf>()->currentBeard, &beard2);
    EXPECT_EQ(At("Rack/ShelfMustashes6").GetComponent<BeardShelf>()->currentBeard,
              World::Find("Rack/ShelfMustashes6/Old"))
        << "a beard that the scene put there counts";
}

}  // namespace
}  // namespace topsy
