/*
 * Feeds short texts to ParsePhrase and checks the notes, or the error message, that come back.
 * Starts and lengths are in seconds; in the test without a meter a beat lasts one.
 */
#include "bake/sound/notation.h"

#include <gmock/gmock.h>

namespace topsy::bake {
namespace {

using namespace testing;

constexpr Meter kWaltz{.secondsPerBeat = 0.5, .beatsPerBar = 3, .bars = 4};

auto IsNote(double start, double length, int velocity, const std::vector<int>& keys) {
    return AllOf(Field(&Note::start, DoubleEq(start)), Field(&Note::length, DoubleEq(length)),
                 Field(&Note::velocity, velocity), Field(&Note::keys, keys));
}

TEST(Notation, LengthAndVelocityHoldButOrnamentsDoNot) {
    const Phrase phrase = ParsePhrase("A4>C5>G4:1/4@70~0.5x9 r C#4+Bb4 _:1 Cb4@20", {}, {}, std::nullopt);
    // The length 1/4 holds for the rest and the chord, so the chord starts at 0.5. The tie adds 1
    // to its 0.25, and the last note starts at 1.75 with the tie's length.
    ASSERT_THAT(phrase.notes,
                ElementsAre(IsNote(0, 0.25, 70, {69}), IsNote(0.5, 1.25, 70, {61, 70}), IsNote(1.75, 1, 20, {59})));
    // Semitones from the first key, 69: C5 is 72 and G4 is 67.
    EXPECT_THAT(phrase.notes[0].glide, ElementsAre(0, 3, -2));
    EXPECT_EQ(phrase.notes[0].vibratoSemitones, 0.5);
    EXPECT_EQ(phrase.notes[0].vibratoHertz, 9);
    EXPECT_EQ(phrase.notes[1].vibratoSemitones, 0);
}

TEST(Notation, PatternRepeatsToFillTheSong) {
    const Phrase phrase = ParsePhrase("kick:3 | r:1/3 r r triangle:2", {}, {.isDrumKit = true}, kWaltz);
    // Six beats play twice to fill the song's twelve. Three rests of 1/3 make one beat, so the
    // triangle starts at beat 4, which is 2 seconds.
    EXPECT_THAT(phrase.notes, ElementsAre(IsNote(0, 1.5, 90, {36}), IsNote(2, 1, 90, {81}), IsNote(3, 1.5, 90, {36}),
                                          IsNote(5, 1, 90, {81})));
}

TEST(Notation, RejectsWhatItCannotPlay) {
    // A length of 3 fills a bar, so a text such as H4:3 has no second fault that could be reported
    // instead.
    const std::pair<const char*, const char*> cases[] = {
        {"H4:3", "unknown note 'H4'"},  {"C4+:3", "unknown note ''"},
        {"C4:3/0", "length"},           {"C4:3@128", "velocity"},
        {"C4@90:3", "cannot read"},     {"r _ C4", "must follow a note"},
        {"C4:3 | C4:2", "bar 2 has 2"}, {"C4:3 | C4 | C4 |", "3 bars do not"},
    };
    for (const auto& [text, words] : cases) {
        const auto parse = [notes = text] { ParsePhrase(notes, {}, {}, kWaltz); };
        EXPECT_THAT(parse, ThrowsMessage<std::runtime_error>(HasSubstr(words))) << text;
    }
}

}  // namespace
}  // namespace topsy::bake
