/*
 * Plays named clips straight from their own clocks, without a state machine. CrossFade only sets
 * weights and rates, and Advance does the rest each frame: it moves time and weight, hands the
 * clip to the poser, and rewinds states that have ended or faded out. The pose is then written
 * without returning anything to rest, and the cues follow.
 */
#include "engine/animation/clip_player.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace topsy {

ClipPlayer::State* ClipPlayer::Find(std::string_view name) {
    // In an empty list the first state is also the end, so an empty name gives null there.
    const auto found = name.empty() ? states_.begin() : std::ranges::find(states_, name, &State::name);
    return found == states_.end() ? nullptr : &*found;
}

ClipPlayer::State& ClipPlayer::Get(std::string_view name) {
    if (State* state = Find(name)) return *state;
    throw std::invalid_argument(fmt::format("there is no clip '{}'", name));
}

void ClipPlayer::AddClip(Asset<Clip> clip, std::string name) {
    if (!clip) detail::ThrowEmptyRef(typeid(Clip));
    states_.push_back({std::move(name), std::move(clip)});
}

void ClipPlayer::RemoveClip(std::string_view name) {
    // Compared by address, so a second state of the same name stays. When nothing is found the
    // pointer is null and matches none.
    states_.remove_if([doomed = Find(name)](const State& state) { return &state == doomed; });
}

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
    State& next = Get(name);
    for (State& state : states_) {
        if (seconds > 0) {
            // The rate starts from the weight reached so far: over 2 s, a clip at 0.5 rises by
            // 0.25 a second, and another at 0.5 falls by as much. The clip's time is left alone.
            state.fadeRate = (&state == &next ? 1 - state.weight : -state.weight) / seconds;
        } else if (&state == &next) {
            state.weight = 1;
            state.fadeRate = 0;
        } else if (state.playing) {
            Rewind(state);
        }
    }
    next.playing = true;
}

void ClipPlayer::Stop() {
    std::ranges::for_each(states_, Rewind);
}

bool ClipPlayer::IsPlaying() const {
    return std::ranges::any_of(states_, &State::playing);
}

void ClipPlayer::Advance(float seconds) {
    if (!IsPlaying()) return;
    for (State& state : states_) {
        if (!state.playing) continue;
        const Clip& clip = *state.clip;
        const float before = state.time;
        state.time += seconds * state.speed;
        // Only a clip that does not loop is held within its length here; a loop is wrapped further
        // down.
        if (!clip.loop) state.time = std::clamp(state.time, 0.0f, clip.length);
        state.weight = std::clamp(state.weight + state.fadeRate * seconds, 0.0f, 1.0f);

        poser_.Add(Object(), state.clip, state.time, state.weight);
        poser_.PassCues(clip, before, state.time);
        // Wrapped only after the cues were passed, as they need the whole step. In a loop of 1 s,
        // a step from 0.9 to 1.1 takes in a cue at 0.05, and the time then becomes 0.1.
        if (clip.loop && clip.length > 0) state.time -= std::floor(state.time / clip.length) * clip.length;

        // A clip that reaches its end in the middle of a fade holds its last pose until the fade is over.
        const bool atEnd =
            !clip.loop && (state.speed > 0 ? state.time >= clip.length : state.speed < 0 && state.time <= 0);
        // A rising rate is left out, since a clip that has just begun to fade in may still have no
        // weight.
        const bool fadedOut = state.fadeRate <= 0 && state.weight == 0;
        if (fadedOut || (atEnd && state.weight == 1)) Rewind(state);
    }
    poser_.EndLayer(1, false);
    poser_.Apply(Poser::Released::Stay);
    // With nothing left to drive, the next clip takes the pose of its own day as the rest pose.
    if (!IsPlaying()) poser_.Apply(Poser::Released::Stay);
    poser_.SendCues(Object());
}

void ClipPlayer::Validate() const {
    for (const Asset<Clip>& clip : clips_) {
        if (!clip) throw std::invalid_argument("a clip is missing");
        clip->CheckFits(Object());
    }
}

void ClipPlayer::OnBuilt() {
    // "npc/walk" goes by "walk". Without a slash, rfind gives npos, which wraps to 0 when 1 is
    // added, so the whole name is kept.
    for (const Asset<Clip>& clip : clips_) AddClip(clip, clip->name.substr(clip->name.rfind('/') + 1));
}

void ClipPlayer::OnEnabled() {
    Base::OnEnabled();
    if (autoplay && !states_.empty() && !IsPlaying()) Play();
}

void ClipPlayer::OnDisabled() {
    // Disabling only the component keeps its time, so that it can go on from there.
    if (autoplay && !Object().IsActive()) Stop();
}

void ClipPlayer::Rewind(State& state) {
    state.playing = false;
    state.time = state.weight = state.fadeRate = 0;
}

}  // namespace topsy
