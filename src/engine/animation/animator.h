#pragma once

#include <string_view>

#include "engine/animation/animation.h"
#include "engine/animation/state_machine.h"

namespace topsy {

/// Runs a state machine on its object. What no state drives any longer returns to its rest pose. States, weights and
/// parameters are kept while it is not running. An unknown parameter, state or layer throws.
class Animator final : public Animation {
public:
    float speed = 1;
    COMPONENT(Animator, Animation, machine_, speed)

    void SetFloat(std::string_view parameter, float value) { parameters_[IndexOf(parameter)] = value; }
    void SetInteger(std::string_view parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    void SetBool(std::string_view parameter, bool value) { SetFloat(parameter, value ? 1.0f : 0.0f); }
    /// Stays set until a transition takes it.
    void SetTrigger(std::string_view parameter) { SetBool(parameter, true); }
    float GetFloat(std::string_view parameter) const { return parameters_[IndexOf(parameter)]; }
    bool GetBool(std::string_view parameter) const { return GetFloat(parameter) != 0; }

    float LayerWeight(int layer) const { return layers_.at(static_cast<std::size_t>(layer)).weight; }
    void SetLayerWeight(int layer, float weight) { layers_.at(static_cast<std::size_t>(layer)).weight = weight; }

    /// Jumps to the start of the state, on the first layer that has one of that name.
    void Play(std::string_view state);
    /// Jumps to the start of the layer's first state.
    void Rewind(int layer);
    /// The state that the layer is in, or is fading into.
    const std::string& StateName(int layer) const;
    bool IsInTransition(int layer) const { return !layers_.at(static_cast<std::size_t>(layer)).fading.empty(); }

    void Advance(float seconds) override;

private:
    struct Playing {
        std::size_t state = 0;
        float phase = 0;  ///< How many times it has played through.
        float weight = 1;
    };

    struct Layer {
        float weight = 1;
        float fade = 0;
        /// The state that it is in or fading into, kept here as it is asked of every frame.
        Playing present;
        std::vector<Playing> fading;  ///< Those it is fading out of, the oldest first.
    };

    void Validate() const override;
    void OnBuilt() override;
    std::size_t IndexOf(std::string_view parameter) const;
    void TakeTransition(const StateMachine::Layer& rules, Layer& layer);
    static void Fade(Layer& layer, float seconds);
    /// How a state that plays counts in the pose: not at all, or mixed in, and with or without its cues.
    enum class Mix { None, Quiet, WithCues };

    void Pose(const StateMachine::State& state, Playing& playing, float seconds, Mix mix);
    /// Calls `visit(clip, weight)` for the clips of a motion that count at the moment.
    template <class Visitor>
    void ForEachClip(const StateMachine::Motion& motion, float weight, Visitor&& visit) const;

    Asset<StateMachine> machine_;
    std::vector<float> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace topsy
