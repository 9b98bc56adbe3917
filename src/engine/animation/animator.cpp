/*
 * Runs each layer of a state machine and mixes the layers into one pose. In a frame, a layer may
 * take one transition, then moves its fade on, then hands the clips of its fading and present
 * states to the poser. When all layers are in, the pose is written once and the cues are sent.
 * Parameters and layers are kept in the order of the machine's own lists, so one index serves both
 * sides, and parameters are shared by all layers.
 */
#include "engine/animation/animator.h"

#include <fmt/core.h>

#include <algorithm>

namespace topsy {
namespace {

/// Sums of frame times fall this far short of a whole phase or weight.
constexpr float kRounding = 1e-4f;

/// A phase is not counted far beyond this, so that it stays precise however long a state plays.
constexpr float kManyRounds = 100;

}  // namespace

void Animator::Play(std::string_view state) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (const auto index = machine_->layers[i].FindState(state)) {
            // Phase and weight take their defaults, 0 and 1, so the state starts afresh at full
            // weight and nothing is left to fade.
            layers_[i].present = {*index};
            layers_[i].fading.clear();
            return;
        }
    }
    throw std::invalid_argument(fmt::format("the animator has no state '{}'", state));
}

void Animator::Rewind(int layer) {
    Layer& rewound = layers_.at(static_cast<std::size_t>(layer));
    rewound.present = Playing();
    rewound.fading.clear();
}

const std::string& Animator::StateName(int layer) const {
    const auto index = static_cast<std::size_t>(layer);
    // The checked access comes first: it throws for a layer out of range, a negative one included,
    // before the unchecked index below is used.
    const std::size_t state = layers_.at(index).present.state;
    return machine_->layers[index].states[state].name;
}

void Animator::Advance(float seconds) {
    // A negative speed counts as 0, so time never runs backwards for a state machine through this
    // setting.
    seconds *= std::max(speed, 0.0f);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const StateMachine::Layer& rules = machine_->layers[i];
        Layer& layer = layers_[i];
        // The transition comes before the fade, so that one with no fade time is complete within
        // the same frame.
        TakeTransition(rules, layer);
        Fade(layer, seconds);
        // A layer of no weight changes no pose, but its states play on and may still leave by their exit times.
        const bool counts = layer.weight > 0;
        for (Playing& playing : layer.fading) {
            // States on their way out still shape the pose but send no cues.
            Pose(rules.states[playing.state], playing, seconds, counts ? Mix::Quiet : Mix::None);
        }
        Pose(rules.states[layer.present.state], layer.present, seconds, counts ? Mix::WithCues : Mix::None);
        if (counts) poser_.EndLayer(std::min(layer.weight, 1.0f), rules.additive);
    }
    poser_.Apply(Poser::Released::ReturnToRest);
    // Cues go out after the pose is written, so the code that they call finds the object already
    // posed.
    poser_.SendCues(Object());
}

void Animator::Validate() const {
    if (!machine_) throw std::invalid_argument("it needs a machine");
    for (const Asset<Clip>& clip : machine_->clips) clip->CheckFits(Object());
}

void Animator::OnBuilt() {
    if (!machine_) return;
    for (const auto& parameter : machine_->parameters) parameters_.push_back(parameter.initial);
    for (const auto& layer : machine_->layers) layers_.push_back({.weight = layer.weight});
}

std::size_t Animator::IndexOf(std::string_view parameter) const {
    // Without a machine this ends in the same exception as an unknown name.
    if (const auto index = machine_ ? machine_->FindParameter(parameter) : std::nullopt) return *index;
    throw std::invalid_argument(fmt::format("the animator has no parameter '{}'", parameter));
}

void Animator::TakeTransition(const StateMachine::Layer& rules, Layer& layer) {
    const Playing& present = layer.present;
    const auto holds = [&](const auto& condition) { return condition.Holds(parameters_[condition.parameter]); };
    const std::vector<std::size_t>& leaving = rules.leaving[present.state];
    const auto index = std::ranges::find_if(leaving, [&](std::size_t candidate) {
        const StateMachine::Transition& transition = rules.transitions[candidate];
        // The first candidate that fits wins. The rounding lets a phase of 0.99995 pass for an
        // exit at 1, and a transition without conditions needs only its phase.
        return present.phase + kRounding >= transition.after && std::ranges::all_of(transition.conditions, holds);
    });
    if (index == leaving.end()) return;

    const StateMachine::Transition& taken = rules.transitions[*index];
    for (const auto& condition : taken.conditions) {
        // Only the transition that is taken uses up its triggers. As parameters are shared, layers
        // later in this frame no longer see them set.
        if (machine_->parameters[condition.parameter].isTrigger) parameters_[condition.parameter] = 0;
    }
    // The state left keeps the weight it has reached. If A has 0.4 and B 0.6 when C is entered,
    // both fade on from there, and the sum stays 1.
    layer.fading.push_back(layer.present);
    layer.present = {.state = taken.to, .weight = 0};
    layer.fade = taken.fade;
}

void Animator::Fade(Layer& layer, float seconds) {
    if (layer.fading.empty()) return;
    const float before = layer.present.weight;
    const float after = layer.fade > 0 ? before + seconds / layer.fade : 1;
    if (after + kRounding >= 1) {
        layer.present.weight = 1;
        layer.fading.clear();
        return;
    }
    // Shrinks the old states by the same factor, so that all weights still add up to 1. With a
    // fade of 0.5 s and steps of 0.1 s, the new state goes 0, 0.2, 0.4, and a single old one goes
    // 1, 0.8, 0.6. The return above keeps the divisor from reaching 0.
    for (Playing& playing : layer.fading) playing.weight *= (1 - after) / (1 - before);
    layer.present.weight = after;
    // A state that was left again before it counted for anything must not pile up.
    std::erase_if(layer.fading, [](const Playing& playing) { return playing.weight < kRounding; });
}

// The clips of a blend run in step, each stretched to their mean length.
void Animator::Pose(const StateMachine::State& state, Playing& playing, float seconds, Mix mix) {
    // The mean length of the clips by weight, and the share of the weight that lies on clips with
    // any length.
    float length = 0;
    float moving = 0;
    ForEachClip(state.motion, 1, [&](const Asset<Clip>& clip, float weight) {
        length += clip->length * weight;
        if (clip->length > 0) moving += weight;
    });
    // Whole rounds are taken off, so a loop stays at the same point, and before `before` is read,
    // so that the step for the cues is not torn apart.
    if (playing.phase > 2 * kManyRounds) playing.phase -= kManyRounds;
    const float before = playing.phase;
    // Dividing by `length / moving` leaves still clips out of the mean. Half a 1 s clip and half a
    // clip of no length give 0.5 / 0.5, so a round still takes 1 s. A motion with no length at all
    // counts as played through at once.
    playing.phase = length > 0 ? before + seconds * state.speed * moving / length : 1;
    if (mix == Mix::None) return;

    ForEachClip(state.motion, 1, [&](const Asset<Clip>& clip, float weight) {
        const auto timeAt = [&](float phase) { return (clip->loop ? phase : std::min(phase, 1.0f)) * clip->length; };
        poser_.Add(Object(), clip, timeAt(playing.phase), weight * playing.weight);
        // Only a clip with more than half of the blend sends cues, so two clips in step do not
        // both send theirs. The weight of the state's own fade plays no part in this.
        if (mix == Mix::WithCues && weight > 0.5f) poser_.PassCues(*clip, timeAt(before), timeAt(playing.phase));
    });
}

template <class Visitor>
void Animator::ForEachClip(const StateMachine::Motion& motion, float weight, Visitor&& visit) const {
    if (weight <= 0) return;
    if (motion.clip) return visit(motion.clip, weight);
    if (motion.blended.empty()) return;

    const std::vector<float>& thresholds = motion.thresholds;
    const float value = parameters_[motion.parameter];
    // The index of the first threshold above the value. Outside the thresholds the nearest motion
    // plays alone.
    const auto above = static_cast<std::size_t>(std::ranges::upper_bound(thresholds, value) - thresholds.begin());
    if (above == 0) return ForEachClip(motion.blended.front(), weight, visit);
    if (above == thresholds.size()) return ForEachClip(motion.blended.back(), weight, visit);
    // With thresholds 0, 1, 3 and a value of 2, `above` is 2 and the share is 0.5. The search puts
    // the value below the upper threshold and not below the lower one, so the divisor is above 0.
    // Exactly on a threshold the share is 0, and the upper motion drops out by its weight.
    const float share = (value - thresholds[above - 1]) / (thresholds[above] - thresholds[above - 1]);
    ForEachClip(motion.blended[above - 1], weight * (1 - share), visit);
    ForEachClip(motion.blended[above], weight * share, visit);
}

}  // namespace topsy
