#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.h"

namespace topsy {

/// The layers, states and transitions that an Animator runs (docs/animation.md). Everything refers to parameters and to
/// states by their index.
struct StateMachine {
    /// All kinds are kept as floats: a bool or a trigger is 0 or 1.
    struct Parameter {
        std::string name;
        float initial = 0;
        bool isTrigger = false;
    };

    /// A clip, or a blend of the two motions between whose thresholds a parameter lies, or nothing.
    struct Motion {
        Asset<Clip> clip;
        std::size_t parameter = 0;
        std::vector<float> thresholds;
        std::vector<Motion> blended;
    };

    struct State {
        std::string name;
        Motion motion;
        float speed = 1;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        bool Holds(float parameterValue) const;

        std::size_t parameter = 0;
        Test test = Test::NotEqual;
        float value = 0;
    };

    struct Transition {
        std::vector<std::size_t> from;  ///< Empty for every state but `to`.
        std::size_t to = 0;
        std::vector<Condition> conditions;
        float after = 0;  ///< How many times the state must have played through.
        float fade = 0;   ///< In seconds.
    };

    struct Layer {
        std::optional<std::size_t> FindState(std::string_view name) const;

        float weight = 1;
        bool additive = false;
        std::vector<State> states;  ///< It begins in the first.
        std::vector<Transition> transitions;
        /// For each state, the transitions that lead from it, by their index and in their order.
        std::vector<std::vector<std::size_t>> leaving;
    };

    /// The file of that name under animation/.
    static std::shared_ptr<StateMachine> Load(const std::string& name);
    static std::shared_ptr<StateMachine> Parse(const Data& data);

    std::optional<std::size_t> FindParameter(std::string_view name) const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<Asset<Clip>> clips;  ///< All that the states use.
};

}  // namespace topsy
