/*
 * Turns a described animation into a StateMachine in which names have become indices. Parse reads
 * the parameters first and then each layer, because motions and conditions look their parameters
 * up while they are being read. Within a layer the states come before the transitions for the same
 * reason, so a transition may name a state written further down. Reading a motion also adds its
 * clips to the machine's list. A name that is not found is reported at the piece of data that
 * holds it.
 */
#include "engine/animation/state_machine.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

namespace topsy {
namespace {

constexpr float kDefaultFade = 0.1f;

// A linear search, in which the first of several items with the same name wins.
std::optional<std::size_t> IndexOf(const auto& items, std::string_view name) {
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return item.name == name; });
    return found == items.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - items.begin()));
}

// Unwraps a lookup, and reports a failed one at `where`. The dereference relies on Fail not
// returning.
std::size_t Require(std::optional<std::size_t> index, std::string_view kind, std::string_view name, const Data& where) {
    if (!index) where.Fail(fmt::format("unknown {} '{}'", kind, name));
    return *index;
}

/// The values of a key that takes one value or a list of them.
std::span<const Data> OneOrMore(const Data& map, std::string_view key) {
    // A lone value is viewed in place as a span of one, so the result must not outlive `map`.
    const Data* value = map.Find(key);
    return value && value->IsScalar() ? std::span(value, 1) : map.ItemsOf(key);
}

// Recurses into blends, so a blend may hold further blends. With "blend: Speed" and "at: {0: Idle,
// 2: Run}", `thresholds` becomes {0, 2} and `blended` holds the two motions at the same indices.
// Empty data gives a motion with neither clip nor blend.
StateMachine::Motion ReadMotion(const Data& data, StateMachine& machine) {
    StateMachine::Motion motion;
    if (data.IsNothing()) return motion;
    // "speed" is let through because a state hands over its whole map; ReadLayer reads that key.
    if (data.IsMap()) data.AllowOnly({"clip", "blend", "at", "speed"});

    if (const Data* blend = data.IsMap() ? data.Find("blend") : nullptr) {
        motion.parameter = Require(machine.FindParameter(blend->Text()), "parameter", blend->Text(), *blend);
        for (const auto& [threshold, inner] : WrittenKeys(data["at"]).values) {
            motion.thresholds.push_back(threshold);
            motion.blended.push_back(ReadMotion(*inner, machine));
        }
    } else if ((motion.clip = ReadAs<Asset<Clip>>(data.IsMap() ? data["clip"] : data))) {
        // A clip is added at each mention, so the list can hold the same one twice.
        machine.clips.push_back(motion.clip);
    }
    return motion;
}

/// "Sit", "not Sit", or a comparison such as "IdleIndex == 2".
StateMachine::Condition ReadCondition(const Data& data, const StateMachine& machine) {
    using Test = StateMachine::Condition::Test;
    static constexpr std::pair<std::string_view, Test> kTests[]{
        {"==", Test::Equal}, {"!=", Test::NotEqual}, {"<", Test::Less}, {">", Test::Greater}};

    // The defaults, NotEqual and 0, already express a bare name: "Sit" holds while the parameter
    // is anything but 0. "not Sit" only swaps the test and so means Sit == 0. Words are split at
    // spaces, so "Index==2" counts as one name.
    StateMachine::Condition condition;
    std::istringstream words(data.Text());
    std::string name;
    std::string sign;
    words >> name;
    if (name == "not") {
        words >> name;
        condition.test = Test::Equal;
    } else if (words >> sign) {
        const auto test = std::ranges::find(kTests, sign, [](const auto& entry) { return entry.first; });
        if (test == std::end(kTests) || !(words >> condition.value)) data.Fail("expected a test such as 'Index == 2'");
        condition.test = test->second;
    }
    // `sign` serves again to catch a leftover word, such as the 3 in "Index == 2 3".
    if (words >> sign) data.Fail("expected one condition; several go in a list");
    condition.parameter = Require(machine.FindParameter(name), "parameter", name, data);
    return condition;
}

StateMachine::Layer ReadLayer(const Data& data, StateMachine& machine) {
    data.AllowOnly({"weight", "additive", "states", "transitions"});
    StateMachine::Layer layer{ReadOr(data, "weight", 1.0f), ReadOr(data, "additive", false)};
    for (const Data& state : data.MembersOf("states")) {
        layer.states.push_back(
            {state.Key(), ReadMotion(state, machine), state.IsMap() ? ReadOr(state, "speed", 1.0f) : 1});
        if (layer.states.back().speed < 0) state.Fail("a state cannot play backward");
    }
    // Guarantees a first state for the layer to begin in, even if it has no name and plays
    // nothing.
    if (layer.states.empty()) layer.states.emplace_back();

    const auto stateNamed = [&](const Data& name) {
        return Require(layer.FindState(name.Text()), "state", name.Text(), name);
    };
    for (const Data& written : data.ItemsOf("transitions")) {
        written.AllowOnly({"from", "to", "when", "after", "fade"});
        StateMachine::Transition& transition = layer.transitions.emplace_back();
        transition.to = stateNamed(written["to"]);
        for (const Data& from : OneOrMore(written, "from")) transition.from.push_back(stateNamed(from));
        for (const Data& when : OneOrMore(written, "when"))
            transition.conditions.push_back(ReadCondition(when, machine));
        // Without conditions a transition waits by default until the state has played through
        // once; with them it need not wait.
        transition.after = ReadOr(written, "after", transition.conditions.empty() ? 1.0f : 0.0f);
        transition.fade = ReadOr(written, "fade", kDefaultFade);
    }
    // Needs the complete lists of states and transitions. As the transitions are the outer loop,
    // the indices for each state ascend in written order.
    layer.leaving.resize(layer.states.size());
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        const StateMachine::Transition& transition = layer.transitions[i];
        for (std::size_t state = 0; state < layer.states.size(); ++state) {
            // Of three states, a transition to state 1 without "from" leaves states 0 and 2. A
            // state can lead to itself only when "from" names it. Counting above 0 adds a
            // transition once even if "from" repeats the state.
            const bool leadsFromHere =
                transition.from.empty() ? transition.to != state : std::ranges::count(transition.from, state) > 0;
            if (leadsFromHere) layer.leaving[state].push_back(i);
        }
    }
    return layer;
}

}  // namespace

bool StateMachine::Condition::Holds(float parameterValue) const {
    switch (test) {
        case Test::Equal:
            return parameterValue == value;
        case Test::NotEqual:
            return parameterValue != value;
        case Test::Less:
            return parameterValue < value;
        case Test::Greater:
            return parameterValue > value;
    }
    return false;
}

std::optional<std::size_t> StateMachine::Layer::FindState(std::string_view name) const {
    return IndexOf(states, name);
}

std::optional<std::size_t> StateMachine::FindParameter(std::string_view name) const {
    return IndexOf(parameters, name);
}

std::shared_ptr<StateMachine> StateMachine::Load(const std::string& name) {
    return LoadDescribed<StateMachine>("animation", name);
}

std::shared_ptr<StateMachine> StateMachine::Parse(const Data& data) {
    data.AllowOnly({"parameters", "layers"});
    auto machine = std::make_shared<StateMachine>();
    for (const Data& parameter : data.MembersOf("parameters")) {
        const bool isTrigger = parameter.Text() == "trigger";
        // The trigger test comes before Bool, so the word "trigger" is not read as a bool. A
        // number keeps its value, true gives 1, and false or a trigger gives 0.
        const float initial = parameter.IsNumber() ? parameter.Float() : !isTrigger && parameter.Bool() ? 1.0f : 0.0f;
        machine->parameters.push_back({parameter.Key(), initial, isTrigger});
    }
    for (const Data& layer : data["layers"].Items()) machine->layers.push_back(ReadLayer(layer, *machine));
    return machine;
}

}  // namespace topsy
