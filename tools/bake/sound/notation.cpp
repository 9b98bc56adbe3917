/*
 * Turns note text into a Phrase whose notes have their starts and lengths in seconds. ParsePhrase
 * hands the text to a PhraseParser, which splits it into lines and words; a word either closes a
 * bar or is matched against a pattern and becomes a note, a rest or a tie. Length, velocity, the
 * running time and the beats of the open bar pass from word to word, so words must be read in
 * order. With a meter, the finished bars are then copied until they fill the song.
 */
#include "bake/sound/notation.h"

#include <regex>
#include <utility>

#include "bake/text.h"

namespace topsy::bake {
namespace {

constexpr Range kKeys{0, 127};
constexpr Range kLengths{0.005, 64};
constexpr Range kVelocities{1, 127};
constexpr Range kVibratoSemitones{0, 12};
constexpr Range kVibratoHertz{0.1, 100};
constexpr int kDefaultVelocity = 90;
constexpr double kDefaultVibratoHertz = 6;
/// Beats by which a bar may be off, as thirds do not add up exactly.
constexpr double kBarSlack = 1e-6;

// The step is the letter's index in kOctave, where a dot holds the place of each black key: C is
// 0, E is 4, F is 5. C4 gives (4 + 1) * 12 + 0 = 60 and Bb3 gives 48 + 11 - 1 = 58. G9 is the
// highest key at 127, so G#9 yields nothing.
std::optional<int> ParsePitch(std::string_view text) {
    static const std::regex kPitch("([A-G])(#|b)?([0-9])");
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    std::match_results<std::string_view::iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, kPitch)) return std::nullopt;
    const int step = static_cast<int>(kOctave.find(match.str(1))) + (match[2] == "#") - (match[2] == "b");
    const int key = (std::stoi(match.str(3)) + 1) * kSemitonesPerOctave + step;
    return kKeys.Contains(key) ? std::optional(key) : std::nullopt;
}

// Text without exactly one '/' is read as a plain number. 3/4 gives 0.75, while an unreadable term
// or a zero denominator gives nothing.
std::optional<double> ParseFraction(std::string_view text) {
    const auto terms = Split(text, "/");
    if (terms.size() != 2) return ParseNumber(text);
    const auto numerator = ParseNumber(terms[0]);
    const auto denominator = ParseNumber(terms[1]);
    if (!numerator || denominator.value_or(0) == 0) return std::nullopt;
    return *numerator / *denominator;
}

class PhraseParser {
public:
    PhraseParser(Place place, Instrument instrument, std::optional<Meter> meter)
        : place_(std::move(place)), meter_(meter), phrase_{instrument} {}

    // Moves the phrase out and leaves the parser spent, hence the call on a temporary.
    Phrase Parse(std::string_view text) && {
        const int firstLine = place_.line;
        const auto lines = Split(text, "\n");
        for (int line = 0; line < std::ssize(lines); ++line) {
            for (const auto word : Words(lines[line])) {
                place_.line = firstLine + line;
                word == "|" ? EndBar() : ReadEvent(std::string(word));
            }
        }
        if (meter_) FillSong();
        return std::move(phrase_);
    }

private:
    // `C4:1/2@80~0.5x6` splits into C4, 1/2, 80, 0.5 and 6. At 0.5 seconds per beat that note
    // lasts 0.25 seconds and adds half a beat to the bar.
    void ReadEvent(const std::string& word) {
        static const std::regex kEvent("([^:@~]+)(?::([^:@~]+))?(?:@([0-9]+))?(?:~([^x]+)(?:x(.+))?)?");
        enum Group { kWhat = 1, kLength, kVelocity, kDepth, kRate };
        std::smatch match;
        if (!std::regex_match(word, match, kEvent)) {
            Fail(place_, "cannot read '{}': a note is PITCH:LENGTH@VELOCITY~DEPTHxRATE", word);
        }
        // A rest or tie can set these too, and later words inherit them.
        length_ = Number(match[kLength], "length", kLengths).value_or(length_);
        velocity_ = static_cast<int>(Number(match[kVelocity], "velocity", kVelocities).value_or(velocity_));
        const double seconds = length_ * (meter_ ? meter_->secondsPerBeat : 1);

        if (match[kDepth].matched && (match[kWhat] == "r" || match[kWhat] == "_")) {
            Fail(place_, "'{}' cannot have a vibrato of its own", word);
        } else if (match[kWhat] == "r") {
            sounding_ = false;
        } else if (match[kWhat] == "_") {
            // This also keeps back() from running on an empty list. Bar lines leave sounding_
            // alone, so a tie may cross them.
            if (!sounding_) Fail(place_, "'_' must follow a note");
            phrase_.notes.back().length += seconds;
        } else {
            Note note{place_, phrase_.length, seconds, velocity_};
            ReadPitches(match.str(kWhat), note);
            note.vibratoSemitones = Number(match[kDepth], "vibrato depth", kVibratoSemitones).value_or(0);
            note.vibratoHertz = Number(match[kRate], "vibrato rate", kVibratoHertz).value_or(kDefaultVibratoHertz);
            phrase_.notes.push_back(std::move(note));
            sounding_ = true;
        }
        phrase_.length += seconds;
        beatsInBar_ += length_;
    }

    // `C4+E4>G4` gives the keys 60 and 64 and the glide {0, 7}. Stops are measured from the first
    // key, so a chord glides as a whole.
    void ReadPitches(std::string_view text, Note& note) const {
        const auto stops = Split(text, ">");
        if (stops.size() > 1 && phrase_.instrument.isDrumKit) Fail(place_, "drums cannot glide");
        for (const auto name : Split(stops.front(), "+")) note.keys.push_back(Key(name));
        note.glide = {0};
        for (const auto stop : std::span(stops).subspan(1)) note.glide.push_back(Key(stop) - note.keys.front());
    }

    int Key(std::string_view name) const {
        const bool isDrum = phrase_.instrument.isDrumKit;
        const auto key = isDrum ? FindDrum(name) : ParsePitch(name);
        if (!key) Fail(place_, "unknown {} '{}'", isDrum ? "drum" : "note", name);
        return *key;
    }

    // Nothing means that the part was left out, and the caller then keeps its held or default
    // value. A part that is present but unreadable or out of range is an error instead.
    std::optional<double> Number(const std::ssub_match& text, std::string_view what, Range range) const {
        if (!text.matched) return std::nullopt;
        const auto number = ParseFraction(text.str());
        if (!number || !range.Contains(*number)) {
            Fail(place_, "{} '{}' must be from {} to {}", what, text.str(), range.min, range.max);
        }
        return number;
    }

    void EndBar() {
        if (!meter_) Fail(place_, "only songs have bar lines");
        ++bars_;
        if (std::abs(beatsInBar_ - meter_->beatsPerBar) > kBarSlack) {
            Fail(place_, "bar {} has {:g} beats instead of {}", bars_, beatsInBar_, meter_->beatsPerBar);
        }
        beatsInBar_ = 0;
    }

    void FillSong() {
        // The last bar line may be left out. Text without a bar also goes through EndBar, which
        // counts one, so the remainder below never divides by zero.
        if (beatsInBar_ > 0 || bars_ == 0) EndBar();
        if (meter_->bars % bars_ != 0) Fail(place_, "{} bars do not go evenly into the song's {}", bars_, meter_->bars);
        // A copy, as adding to phrase_.notes while looping over it would invalidate the loop.
        const std::vector<Note> pattern = phrase_.notes;
        for (int repeat = 1; repeat < meter_->bars / bars_; ++repeat) {
            for (Note note : pattern) {
                note.start += repeat * phrase_.length;
                phrase_.notes.push_back(std::move(note));
            }
        }
        // Set only now, because the loop needs the length of one pass: 4 bars in a song of 16 get
        // three copies, shifted by 1, 2 and 3 passes.
        phrase_.length = meter_->Seconds();
    }

    Place place_;
    std::optional<Meter> meter_;
    Phrase phrase_;
    double length_ = 1;  ///< Like the velocity, it holds until a note gives another.
    int velocity_ = kDefaultVelocity;
    bool sounding_ = false;
    double beatsInBar_ = 0;
    int bars_ = 0;
};

}  // namespace

Phrase ParsePhrase(std::string_view text, const Place& place, Instrument instrument,
                   const std::optional<Meter>& meter) {
    return PhraseParser(place, instrument, meter).Parse(text);
}

}  // namespace topsy::bake
