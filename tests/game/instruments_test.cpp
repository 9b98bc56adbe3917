/*
 * Plays a band in the character stage and checks that its members keep to one song. An instrument
 * starts its AudioSource and joins the SoundManager's list when a character takes it in hand or
 * settles at its seat. A newcomer starts at the place that the song has reached, and when the
 * instrument that came first leaves, those that remain carry the time on. Scenes are text joined
 * from Kid(), Held() and kSeats, and Carry() and Seat() bring characters and instruments together.
 * The last test needs no stage and checks the arithmetic of the keyboard's pitch.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "character_stage.h"
#include "engine/audio/audio_clip.h"
#include "engine/storage/resources.h"
#include "game/core/audio/sound_manager.h"
#include "game/objects/instruments.h"

namespace topsy {
namespace {

/// The band's things: instruments to hold, a drum kit and a microphone to stand at, and a keyboard.
class Band : public CharacterStage {
protected:
    // Writes one instrument for the hand, with kind as its component's name and part as its music.
    // The text of more goes inside that component's braces, so it has to begin with a comma, as ",
    // m_MountPosition: [0.1, 0, 0]" does. The result ends in a line break after the component
    // list, so a caller can add a "  children:" line that belongs to the same object.
    static std::string Held(std::string_view name, std::string_view kind, float x, std::string_view part,
                            std::string_view more = "") {
        return fmt::format(R"(
- name: {}
  at: [{}, 0.9]
  sprite: toys/ball
  components:
    - AudioSource
    - BoxCollider: {{size: [0.4, 0.4], offset: [0, 0.2]}}
    - ObjectBottom
    - {}: {{m_Type: RightHand, m_AnimationStateName: Hoop, m_MusicSound: {}, m_ClickSound: test/Ding{}}}
)",
                           name, x, kind, part, more);
    }
    // This text does not pass through fmt::format, so its braces are single. Both sticks rest at
    // (0, 1, 1), where the drum test expects Stick1 back, and m_Stick1Transform gives that stick a
    // different place in the hand.
    static constexpr std::string_view kSeats = R"(
- name: Drums
  at: [10, 1.2]
  components:
    - AudioSource
    - BoxCollider: {size: [2, 2], zone: true}
    - Drums2: {m_SnapTags: [Character], m_StateName: Sit, m_MusicSound: test/Loop4, m_MinDistance: 1.5,
               m_CanOrder: false, m_Stick1Transform: {m_Position: [0, 0.1, 0]}}
  children:
    - {name: Stick1, at: [0, 1, 1], sprite: test/disc}
    - {name: Stick2, at: [0, 1, 1], sprite: test/disc}
- name: Mic
  tag: Microphone
  at: [14, 1.2]
  components:
    - AudioSource
    - BoxCollider: {size: [2, 2], zone: true}
    - PushOutInstrument: {m_SnapTags: [Character], m_StateName: Sit, m_MusicSound: test/Loop4, m_MinDistance: 1.5,
                          m_CanOrder: false}
    - TweenScale: {from: [1, 1, 1], to: [1.2, 1.2, 1], duration: 0.2, enabled: false}
    - Microphone2
  children:
    - {name: Particle System, components: [ParticleSystem: {sprites: [test/disc], emission: false}]}
)";

    static SoundManager& Manager() { return *App::Instance->m_Sounds; }
    static AudioSource& SourceOf(std::string_view name) { return *Floor0(name)->GetComponent<AudioSource>(); }
    static AudioSource& SourceOf(SceneObject& thing) { return *thing.GetComponent<AudioSource>(); }
    Vector3 HandOf(Character& kid) { return kid.Object().Find(kHand)->Position(); }
    /// Lets a character go where it sits down on a seat.
    void Seat(Character& kid, std::string_view seat) {
        // Lets go 0.3 beside the seat, well within its m_MinDistance of 1.5. The 25 steps after it
        // give the character half a second to settle.
        Carry(kid.Object(), Floor0(seat)->Position() + Vector3(0.3f, 0, 0));
        Step(25);
    }
};

TEST_F(Band, HeldInstrumentsJoinTheSongWhereTheFirstIs) {
    StartWith(Kid("Ann", 4) + Kid("Bo", 8) + Kid("Cy", 12) + Held("Violin", "Violin", 2, "test/Loop4") +
              Held("Clapper", "ClapperMount", 6, "test/Loop4") + Held("Horn", "InstrumentMount", 10, "test/Loop2"));
    Character& ann = KidOf("Ann");
    SceneObject& violinThing = *Floor0("Violin");
    SceneObject& clapperThing = *Floor0("Clapper");
    SceneObject& horn = *Floor0("Horn");
    Carry(violinThing, HandOf(ann));
    Step();
    AudioSource& violin = SourceOf(violinThing);
    ASSERT_TRUE(violin.IsPlaying()) << "held, it plays";
    EXPECT_TRUE(Manager().HasInstrument(violinThing));
    EXPECT_EQ(violin.GetClip(), Resources::Load<AudioClip>("test/Loop4"));
    EXPECT_TRUE(violin.Loops());

    // Two seconds of the violin alone, so that a clapper starting from its beginning would be
    // clearly out of step.
    Step(100);
    Carry(clapperThing, HandOf(KidOf("Bo")));
    Step();
    AudioSource& clapper = SourceOf(clapperThing);
    ASSERT_TRUE(clapper.IsPlaying());
    // The tolerance is one step of 0.02 s and a little room for rounding.
    EXPECT_NEAR(clapper.Time(), violin.Time(), 0.021f) << "in step, within a frame";

    // The short part comes in where the song's place falls within it.
    Carry(horn, HandOf(KidOf("Cy")));
    Step();
    // Loop2 repeats every two seconds: with the violin at 3.1 s, the horn has to be at 1.1 s.
    EXPECT_NEAR(SourceOf(horn).Time(), std::fmod(violin.Time(), 2.0f), 0.021f);

    // The violin stops; the clapper is the clock now, and a newcomer follows it.
    Press(0, violinThing.Position() + Vector3(0, 0.05f, 0));
    MoveTo(0, {2, 2, 0}, 5);
    Lift(0, 30);
    EXPECT_FALSE(violin.IsPlaying());
    EXPECT_FALSE(Manager().HasInstrument(violinThing));
    // The violin comes back to a song that went on without it, so it has to take its place from
    // the clapper and not resume where it stopped.
    Carry(violinThing, HandOf(ann));
    Step();
    EXPECT_NEAR(violin.Time(), clapper.Time(), 0.021f);
}

TEST_F(Band, AViolinsBowAndAClappersHalfGoToTheOtherHandAndBack) {
    // The bow starts hidden on the violin, and the half starts at (0.1, 0.05) on the clapper.
    // Their places in the hand differ from these, so the local positions below show that the mount
    // settings were applied.
    StartWith(Kid("Ann", 4) +
              Held("Violin", "Violin", 2, "test/Loop4", ", m_StickTransform: {m_Position: [0, 0.2, 0]}") +
              "  children: [{name: Stick, active: false, sprite: test/disc}]\n" +
              Held("Clapper", "ClapperMount", 8, "test/Loop4", ", m_MountPosition: [0.1, 0, 0]") +
              "  children: [{name: Half, at: [0.1, 0.05], sprite: test/disc}]\n");
    Character& ann = KidOf("Ann");
    SceneObject& bow = *Floor0("Violin/Stick");
    Carry(*Floor0("Violin"), HandOf(ann));
    Step();
    EXPECT_EQ(bow.Parent(), ann.Object().Find(kLeftHand));
    EXPECT_TRUE(bow.IsActive());
    EXPECT_EQ(bow.LocalPosition(), Vector3(0, 0.2f, 0));
    EXPECT_TRUE(ann.m_Animator->GetBool("Hoop")) << "its playing pose";

    SceneObject& half = *Floor0("Clapper/Half");
    // The clapper goes to the hand that still holds the violin. This must send the violin off,
    // which includes stopping its music and taking the bow back out of the left hand.
    Carry(*Floor0("Clapper"), HandOf(ann));
    Step(30);
    EXPECT_EQ(bow.Parent(), Floor0("Violin")) << "the violin came off, and its bow with it";
    EXPECT_FALSE(bow.IsActive());
    EXPECT_FALSE(SourceOf("Violin").IsPlaying());
    EXPECT_EQ(half.Parent(), ann.Object().Find(kLeftHand));
    EXPECT_EQ(half.LocalPosition(), Vector3(0.1f, 0, 0));
}

TEST_F(Band, APlayingInstrumentIsSilentWhenPickedAndASilentOneClicks) {
    StartWith(Kid("Ann", 4) + Held("Violin", "Violin", 2, "test/Loop4") +
              Held("Horn", "InstrumentMount", 8, "test/Loop4"));
    Sounds();
    Press(0, Floor0("Horn")->Position() + Vector3(0, 0.1f, 0));
    EXPECT_THAT(Sounds(), testing::Contains("test/Ding")) << "its own click, in place of the pick sound";
    EXPECT_THAT(Sounds(), testing::Not(testing::Contains("game/Pick")));
    Lift(0, 30);
    SceneObject& violin = *Floor0("Violin");
    Carry(violin, HandOf(KidOf("Ann")));
    Step();
    ASSERT_TRUE(SourceOf(violin).IsPlaying());
    // Clears what the carry left behind, so that the next reading covers this press alone.
    Sounds();
    Press(0, violin.Position() + Vector3(0, 0.05f, 0));
    EXPECT_THAT(Sounds(), testing::Not(testing::Contains("test/Ding")));
    Lift(0, 5);
}

TEST_F(Band, ANewcomerPushesTheDrummerOffAndTakesTheSticks) {
    // kSeats is a string_view and has to become a std::string before it can be joined to the other
    // parts.
    StartWith(Kid("Ann", 3) + Kid("Bo", 6) + std::string(kSeats));
    Character& ann = KidOf("Ann");
    Character& bo = KidOf("Bo");
    Drums2& drums = *Floor0("Drums")->GetComponent<Drums2>();
    Seat(ann, "Drums");
    ASSERT_EQ(ann.Object().Parent(), Floor0("Drums"));
    EXPECT_TRUE(SourceOf("Drums").IsPlaying());
    // The lookup goes by path, so it finds nothing once the stick has the hand as its parent.
    EXPECT_EQ(Floor0("Drums/Stick1").Get(), nullptr) << "the sticks are in the drummer's hands";
    EXPECT_EQ(ann.Object().Find(fmt::format("{}/Stick1", kLeftHand))->LocalPosition(), Vector3(0, 0.1f, 0));
    const float seatedY = ann.Object().Position().y;

    Step(60);
    Seat(bo, "Drums");
    EXPECT_EQ(bo.Object().Parent(), Floor0("Drums"));
    // Ann has to be gone from the seat in every respect checked here: the list, her parent, her
    // sitting pose and her Down table, where a leftover handler would run when she is next picked
    // up.
    EXPECT_EQ(drums.m_LastObject, std::vector<Ref<SceneObject>>{bo.Object()});
    EXPECT_EQ(ann.Object().Parent(), World::Find("App/Building/Floor0"));
    EXPECT_FALSE(ann.m_Animator->GetBool("Sit"));
    EXPECT_LT(ann.Object().Position().y, seatedY - 0.2f) << "slid down off the riser";
    EXPECT_TRUE(ann.Table(ActionType::Down).empty());
    EXPECT_TRUE(SourceOf("Drums").IsPlaying()) << "the newcomer plays";
    EXPECT_TRUE(bo.Object().Find(fmt::format("{}/Stick1", kLeftHand)));
    // A change of drummer must not enter the drums in the song a second time.
    EXPECT_EQ(Manager().m_Instruments.size(), 1u);

    Press(0, bo.Object().Position() + Vector3(0, 2.2f, 0));
    EXPECT_TRUE(bo.m_Pressed);
    // Carrying Bo away empties the seat with nobody to follow, so this time the music stops and
    // the song ends up without instruments.
    MoveTo(0, {4, 2, 0}, 8);
    Lift(0, 40);
    EXPECT_FALSE(SourceOf("Drums").IsPlaying());
    EXPECT_TRUE(Manager().m_Instruments.empty());
    EXPECT_EQ(Floor0("Drums/Stick1")->LocalPosition(), Vector3(0, 1, 1)) << "the sticks go back";
}

TEST_F(Band, TheMicrophoneSingsWithTheSingersVoiceAndPopsWhenEmpty) {
    StartWith(Kid("Ann", 7, "set: {Character.m_SingingVoice: test/Loop2}") + std::string(kSeats));
    Character& ann = KidOf("Ann");
    Microphone2& mic = *Floor0("Mic")->GetComponent<Microphone2>();
    mic.ActionClick(Vector3(0));
    EXPECT_TRUE(Floor0("Mic")->GetComponent<TweenScale>()->IsEnabled()) << "empty, it pops";
    EXPECT_TRUE(mic.m_Particle->IsEmitting());
    // 15 steps are 0.3 s, which is beyond the 0.2 s that the tween lasts.
    Step(15);
    EXPECT_FALSE(mic.m_Particle->IsEmitting()) << "for 0.2 s";

    Seat(ann, "Mic");
    // Ann's m_SingingVoice takes the place of the Loop4 that the seat has as its own m_MusicSound.
    EXPECT_EQ(SourceOf("Mic").GetClip(), Resources::Load<AudioClip>("test/Loop2"));
    EXPECT_TRUE(SourceOf("Mic").IsPlaying());
    // Switched off by hand, so that only the click below could have turned it on again.
    Floor0("Mic")->GetComponent<TweenScale>()->SetEnabled(false);
    mic.ActionClick(Vector3(0));
    EXPECT_FALSE(Floor0("Mic")->GetComponent<TweenScale>()->IsEnabled()) << "with a singer, it does not";
}

TEST_F(Band, ADestroyedInstrumentLeavesTheSong) {
    StartWith(Kid("Ann", 4) + Kid("Bo", 8) + Held("Violin", "Violin", 2, "test/Loop4") +
              Held("Horn", "InstrumentMount", 6, "test/Loop4"));
    const Ref<SceneObject> violin = Floor0("Violin");
    SceneObject& horn = *Floor0("Horn");
    Carry(*violin, HandOf(KidOf("Ann")));
    Step(50);
    Carry(horn, HandOf(KidOf("Bo")));
    Step();
    // The violin came first, so the song's time has to pass to the horn. The step after it lets
    // the removal take effect.
    Destroy(violin);
    Step();
    EXPECT_EQ(Manager().m_Instruments.size(), 1u);
    // The list and the count are separate fields and have to agree.
    EXPECT_EQ(Manager().m_InstrumentCount, 1);
    EXPECT_NEAR(Manager().GetInstrumentDelta(), SourceOf(horn).Time(), 1e-4f);
}

TEST_F(Band, ABandOfFourStaysInStepAsPlayersJoinLeaveAndRideAway) {
    StartWith(Kid("Ann", 1) + Kid("Bo", 3.5f) + Kid("Cy", 5) +
              Kid("Di", 12, "set: {Character.m_SingingVoice: test/Loop4}") + Kid("Ed", 15) +
              Held("Violin", "Violin", 2.2f, "test/Loop4") + std::string(kSeats) + R"(
- name: Keys
  at: [7, 1.2]
  components:
    - AudioSource
    - BoxCollider: {size: [1.5, 2], zone: true}
    - InstrumentSnapper: {m_SnapTags: [Character], m_StateName: Sit, m_MusicSound: test/Loop2, m_MinDistance: 1.5,
                          m_CanOrder: false}
)");
    // Points to sources whose objects live through the whole test. The drums' entry serves both
    // drummers.
    std::vector<AudioSource*> band;
    // Gives the spread between the earliest and the latest place in the song among the sources
    // that play. Times are taken modulo 2 s because Loop2 is that long: 3.1 s in one part and 1.1
    // s in another are the same place. With nothing playing the result is 0, so the number of
    // instruments or their playing is checked beside it.
    const auto inStep = [&] {
        std::vector<float> times;
        for (AudioSource* source : band) {
            if (source->IsPlaying()) times.push_back(std::fmod(source->Time(), 2.0f));
        }
        return times.empty() ? 0 : std::ranges::max(times) - std::ranges::min(times);
    };
    Seat(KidOf("Ann"), "Drums");
    band.push_back(&SourceOf("Drums"));
    // The waits of 37, 23 and 41 steps are uneven, so the players do not join at the beginning of
    // a loop by design of the schedule.
    Step(37);
    SceneObject& violin = *Floor0("Violin");
    Carry(violin, HandOf(KidOf("Bo")));
    band.push_back(&SourceOf(violin));
    Step(23);
    Seat(KidOf("Cy"), "Keys");
    band.push_back(&SourceOf("Keys"));
    Step(41);
    Seat(KidOf("Di"), "Mic");
    band.push_back(&SourceOf("Mic"));
    ASSERT_EQ(Manager().m_Instruments.size(), 4u);
    EXPECT_LT(inStep(), 0.021f) << "four players, within a frame";

    // A newcomer pushes the drummer off; the clock passes on and the drums come back in step.
    Step(30);
    Seat(KidOf("Ed"), "Drums");
    EXPECT_LT(inStep(), 0.021f);
    ASSERT_EQ(Manager().m_Instruments.size(), 4u);

    // The floor is left and seen again: the band starts together.
    SceneObject& floor = *World::Find("App/Building/Floor0");
    floor.SetActive(false);
    Step(50);
    floor.SetActive(true);
    Step();
    // Checked before the spread, since inStep() passes over silent sources and a single player
    // would look in step.
    for (AudioSource* source : band) EXPECT_TRUE(source->IsPlaying()) << source->Object().name;
    EXPECT_LT(inStep(), 0.021f);
}

TEST(SynthesizerKeys, PitchFollowsWhereTheKeyboardIsTapped) {
    const Vector3 low{0, 0, 0};
    const Vector3 high{2, 0, 0};
    // The factor is the share of the way from low to high: x 1 out of 2 gives 0.5. Points past the
    // ends are held at 0 and 1, as x -1 and 3 show, and the 0.3 in y does not count.
    for (const auto& [x, factor] : {std::pair{1.0f, 0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}}) {
        const float t = Synthesizer::GetPointFactor(low, high, {x, 0.3f, 0});
        EXPECT_FLOAT_EQ(t, factor) << x;
    }
    // A tap in the middle has to give a pitch of 1.25, so changing one limit alone breaks this.
    EXPECT_FLOAT_EQ(Synthesizer::kLowestPitch + (Synthesizer::kHighestPitch - Synthesizer::kLowestPitch) * 0.5f, 1.25f);
}

}  // namespace
}  // namespace topsy
