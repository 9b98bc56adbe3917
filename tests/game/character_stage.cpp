/*
 * Builds the small world in which characters are tried. The constructor writes a character
 * template and its animation machines to files, and Kid and Thing answer scene text that refers to
 * that template or describes an object to carry. StartWith takes such text and starts play with
 * the managers in place. After that, PartOf finds a piece of a character and Carry drags a thing
 * with the finger. The files have to be written before the start, since the scene text knows them
 * only by name.
 */
#include "character_stage.h"

#include <fmt/format.h>

namespace topsy {

namespace {

// In the second layer each bool leads from Idle to its own pose, and the way back lists all four
// as off. There is no path from pose to pose, so Sit has to return to Idle before Hoop can begin.
// A fade of 0 changes the state without a blend that a test would have to wait out. The last three
// layers start with weight 0.
constexpr std::string_view kBody = R"(
parameters: {IdleIndex: 0, SingingIndex: 0, JumpingIndex: 0, DragPowerHorizontal: 0, DragPowerVertical: 0,
             Sit: false, Hoop: false, Jump: false, SkateRide: false}
layers:
  - states: {Stand: }
  - states: {Idle: , Sit: , Hoop: , Jump: , SkateRide: }
    transitions:
      - {from: Idle, to: Sit, when: Sit, fade: 0}
      - {from: Idle, to: Hoop, when: Hoop, fade: 0}
      - {from: Idle, to: Jump, when: Jump, fade: 0}
      - {from: Idle, to: SkateRide, when: SkateRide, fade: 0}
      - {from: [Sit, Hoop, Jump, SkateRide], to: Idle, when: [not Sit, not Hoop, not Jump, not SkateRide], fade: 0}
  - states: {Breathe: }
  - weight: 0
    states: {Drag: }
  - weight: 0
    states: {RightHandUp: }
  - weight: 0
    states: {LeftHandUp: }
)";

// With no parameters and no transitions, nothing in this machine changes the mouth by itself; the
// state has to be chosen from outside.
constexpr std::string_view kMouth = R"(
layers:
  - states: {Neutral: , Smile: , Open: , Eat: , Laugh: , Wow: , Mad: , Drink: }
)";

// One bool works both ways, so the eyes follow Close and need no second signal to open again.
constexpr std::string_view kEyes = R"(
parameters: {Close: false}
layers:
  - states: {Open: , Closed: }
    transitions:
      - {from: Open, to: Closed, when: Close, fade: 0}
      - {from: Closed, to: Open, when: not Close, fade: 0}
)";

// Offsets add up down the tree: Body1 at 0.6, Spine3 at 0.9 and two arm steps of -0.3 put the
// hands 0.9 above the character's origin and 0.9 to either side. Names such as RightSprite1 and
// Hand occur twice, so a part has to be found by its path, and renaming a node breaks such paths.
// Three HatTriggers share the head's one collider, each for its own type of thing. Of the eight
// m_EmotionSound entries only the one at index 1 has sounds.
constexpr std::string_view kKid = R"(
tag: Character
layer: 14
components:
  - Character: {m_CanSlide: false, m_EmotionSound: [{}, {m_Sounds: [game/Pick, game/Drop]}, {}, {}, {}, {}, {}, {}]}
  - Snapper
  - ObjectBottom
  - BoxCollider: {size: [1.2, 2.4], offset: [0, 1.2]}
  - Animator: {machine: test/body}
  - AudioSource
children:
  - {name: Body0, sprite: test/square}
  - name: Body1
    at: [0, 0.6]
    children:
      - {name: BodySprite, components: [SpriteRenderer]}
      - {name: BodySprite2, components: [SpriteRenderer]}
      - {name: BodySkirt}
      - name: RightLeg1 1
        children:
          - {name: RightSprite1, components: [SpriteRenderer]}
          - name: RightLeg2 1
            children:
              - {name: RightSprite2, components: [SpriteRenderer]}
              - {name: RightLeg3 1, at: [-0.2, -0.5]}
      - name: LeftLeg1 1
        children:
          - {name: LeftSprite1, components: [SpriteRenderer]}
          - name: LeftLeg2 1
            children:
              - {name: LeftSprite2, components: [SpriteRenderer]}
              - {name: LeftLeg3 1, at: [0.2, -0.5]}
      - name: Spine1
        children:
          - name: Spine2
            children:
              - name: LogoPositions
                children:
                  - {name: Star, sprite: test/disc, active: false}
                  - {name: Moon, sprite: test/red, active: false}
              - name: Spine3
                at: [0, 0.9]
                children:
                  - name: RightArm1 1
                    at: [-0.9, 0]
                    children:
                      - {name: RightSprite1, components: [SpriteRenderer]}
                      - name: RightArm2 1
                        at: [0, -0.3]
                        children:
                          - {name: RightSprite2, components: [SpriteRenderer]}
                          - name: RightArm3 1
                            at: [0, -0.3]
                            components:
                              - CircleCollider: {zone: true, radius: 0.25}
                              - CharacterTriggerHand: {m_AvailableTypes: [RightHand, LeftHand], m_CanOrder: false}
                            children:
                              - {name: Hand, sprite: test/disc}
                  - name: LeftArm1 1
                    at: [0.9, 0]
                    children:
                      - {name: LeftSprite1, components: [SpriteRenderer]}
                      - name: LeftArm2 1
                        at: [0, -0.3]
                        children:
                          - {name: LeftSprite2, components: [SpriteRenderer]}
                          - name: LeftArm3 1
                            at: [0, -0.3]
                            components:
                              - CircleCollider: {zone: true, radius: 0.25}
                              - CharacterTriggerHand: {m_AvailableTypes: [RightHand, LeftHand], m_CanOrder: false}
                            children:
                              - {name: Hand, sprite: test/disc}
                  - name: Head 1
                    at: [0, 1.1]
                    components:
                      - CircleCollider: {zone: true, radius: 0.4}
                      - HatTrigger: {m_AvailableTypes: [Hat], m_CanOrder: false}
                      - HatTrigger: {m_AvailableTypes: [Glasses], m_CanOrder: false}
                      - HatTrigger: {m_AvailableTypes: [Beard], m_CanOrder: false}
                    children:
                      - name: Eyes
                        components: [Animator: {machine: test/eyes}]
                        children: [{name: EyesOpen, at: [0, 0.15]}]
                      - {name: BeardParent}
                      - name: Mouth
                        at: [0, -0.2]
                        components: [SpriteRenderer, CharacterMouth, Animator: {machine: test/mouth}]
                        children:
                          - {name: Particle_eating, components: [ParticleSystem: {sprites: [test/disc], color: coral}]}
  - {name: Skirt, active: false, sprite: test/red}
  - name: BodyTrigger
    at: [0, 1.2]
    components:
      - BoxCollider: {zone: true, size: [1, 1]}
      - CharacterTriggerBody: {m_AvailableTypes: [Body, BothHands], m_CanOrder: false}
  - name: ShoeTrigger
    components:
      - BoxCollider: {zone: true, size: [1, 0.3], offset: [0, 0.15]}
      - ShoeTrigger: {m_AvailableTypes: [Shoes], m_CanOrder: false}
)";

}  // namespace

// The file names carry the names used elsewhere: animation/test/body.yaml is the machine that the
// template calls test/body, and templates/test/Kid.yaml is what Kid uses as test/Kid.
CharacterStage::CharacterStage() {
    Write("animation/test/body.yaml", kBody);
    Write("animation/test/mouth.yaml", kMouth);
    Write("animation/test/eyes.yaml", kEyes);
    Write("templates/test/Kid.yaml", kKid);
}

// The lines of `more` become further keys of the same list item, so they are written from column
// zero and get their two spaces of indent here. Empty lines are dropped.
std::string CharacterStage::Kid(std::string_view name, float x, std::string_view more) {
    std::string kid = fmt::format("- use: test/Kid\n  name: {}\n  at: [{}, 0.9]\n", name, x);
    for (std::size_t start = 0; start < more.size();) {
        // The last line may have no line break; find then gives npos, which min turns into the
        // size. For "a: 1\nb: 2", nine characters long, the ends are 4 and 9, and start becomes 5
        // and then 10, which stops the loop.
        const std::size_t end = std::min(more.find('\n', start), more.size());
        if (end > start) kid += "  " + std::string(more.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return kid;
}

std::string CharacterStage::Thing(std::string_view name, std::string_view mount, float x, float y,
                                  std::string_view fields) {
    // Doubled braces come out of fmt as single ones: HatTrigger with the fields "m_CanOrder:
    // false" gives "- HatTrigger: {m_CanOrder: false}", and empty fields give "{}".
    return fmt::format(R"(
- name: {}
  at: [{}, {}]
  sprite: toys/ball
  components:
    - BoxCollider: {{size: [0.4, 0.4], offset: [0, 0.2]}}
    - ObjectBottom
    - {}: {{{}}}
)",
                       name, x, y, mount, fields);
}

void CharacterStage::StartWith(std::string_view things, std::string_view extra) {
    // The text for Managers ends with a line break, so `extra` begins on a line of its own and has
    // to be list items from column zero.
    StartPlay(things, std::string(R"(
- name: Managers
  components: [ClothesManager, CharRepositioning]
)") + std::string(extra));
    // The managers exist only once play has started, so App gets them here, ahead of the Step
    // below, which then runs with both in place.
    if (const Ref<SceneObject> managers = World::Find("Managers")) {
        App::Instance->m_Clothes = managers->GetComponent<ClothesManager>();
        App::Instance->m_Reposition = managers->GetComponent<CharRepositioning>();
    }
    Step();
}

// The two names are joined by a slash: "Body1/Spine1" and "Spine2" look for "Body1/Spine1/Spine2".
// An empty path would leave a name that begins with a slash.
Ref<SceneObject> CharacterStage::PartOf(Character& c, std::string_view path, std::string_view child) {
    return c.Object().Find(fmt::format("{}/{}", path, child));
}

void CharacterStage::Carry(SceneObject& thing, Vector3 to, int frames) {
    // The pick-up hop lifts a thing 0.2 above the point where the finger holds it.
    Press(0, thing.Position() + Vector3(0, 0.1f, 0));
    // These frames leave time for the hop before the finger starts to move.
    Step(12);
    // The finger stops 0.3 below the goal to make up for the way the thing is held: for a goal at
    // y = 2 it goes to 1.7.
    MoveTo(0, to - Vector3(0, 0.3f, 0), frames);
    Lift(0);
}

}  // namespace topsy
