/*
 * Turns one line of text into a deed done to the driver and one line of JSON that tells how it
 * went. ReadCommand looks up a reader by the first word; the reader takes the arguments and
 * returns an Action that holds them. Answer runs the action only once the whole line has been
 * understood, so a malformed line leaves the app as it was. An action that throws halfway may
 * already have changed something.
 */
#include "drive/commands.h"

#include <fmt/core.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "drive/bench.h"
#include "drive/inspect.h"
#include "drive/monkey.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"

namespace topsy {
namespace {

/// The words of a line. Each is taken once, and a wrong or a missing one throws.
class Words {
public:
    explicit Words(const std::string& line) : stream_(line) {}

    // Skips blanks first, so spaces at the end of a line do not count as a word. Asking again at
    // the end gives the same answer.
    bool AnyLeft() { return !(stream_ >> std::ws).eof(); }

    template <class T>
    T Take(std::string_view what) {
        T value{};
        // Reading stops where the value ends: "step 12abc" takes 12 here, and ReadCommand then
        // rejects the line for the "abc" that is left.
        if (!(stream_ >> value)) throw std::invalid_argument(fmt::format("expected {}", what));
        return value;
    }

    /// All that is left, spaces included.
    std::string TakeRest(std::string_view what) {
        std::string rest;
        if (!std::getline(stream_ >> std::ws, rest)) throw std::invalid_argument(fmt::format("expected {}", what));
        return rest;
    }

private:
    std::istringstream stream_;
};

/// A command is read whole before any of it is carried out.
using Action = std::function<void(Driver&, Json& answer)>;

int TakeFrames(Words& words) {
    constexpr int kMostFrames = 10'000'000;
    const int frames = words.Take<int>("a number of frames");
    // Zero is allowed here; ReadBench refuses it for itself.
    if (frames < 0 || frames > kMostFrames) throw std::invalid_argument("the number of frames is out of range");
    return frames;
}

template <auto Method>
Action ReadFingerAt(Words& words) {
    const int finger = words.Take<int>("a finger");
    // The braces matter: they guarantee that x is read before y, which the arguments of an
    // ordinary call would not.
    const Vector2 at{words.Take<float>("x"), words.Take<float>("y")};
    // Captures copies, because the words are gone by the time the action runs.
    return [=](Driver& driver, Json&) { (driver.*Method)(finger, at); };
}

template <auto Method>
Action ReadFinger(Words& words) {
    // The capture is evaluated here, while the line is being read, and not when the action runs.
    return [finger = words.Take<int>("a finger")](Driver& driver, Json&) { (driver.*Method)(finger); };
}

template <auto Method>
Action ReadKey(Words&) {
    return [](Driver& driver, Json&) { (driver.*Method)(); };
}

template <auto Function>
Action ReadQuestion(Words&) {
    return Function;
}

Action ReadStep(Words& words) {
    return [frames = TakeFrames(words)](Driver& driver, Json&) { driver.Step(frames); };
}

void TellStatus(Driver& driver, Json& answer) {
    int objects = 0;
    World::Visit(Include::InactiveToo, [&](SceneObject&) { ++objects; });
    // The app may not have set this function, and if set it may have no state to tell; either way
    // the answer holds null.
    const auto state = driver.App().currentState ? driver.App().currentState() : std::nullopt;
    const auto floor = driver.App().currentFloor ? driver.App().currentFloor() : std::nullopt;
    answer.update({{"state", state ? Json(*state) : Json(nullptr)},
                   {"floor", floor ? Json(*floor) : Json(nullptr)},
                   {"frame", Time::Frame()},
                   {"objects", objects},
                   {"errors", driver.Host().Faults().size()},
                   {"hash", fmt::format("{:016x}", HashWorld())},
                   {"quit", driver.HasQuit()}});
}

void TellLog(Driver& driver, Json& answer) {
    answer["lines"] = Json::array();
    for (const LogLine& line : driver.Host().TakeLog()) answer["lines"].push_back(line.ToString());
}

void TellSounds(Driver& driver, Json& answer) {
    answer["sounds"] = driver.Host().TakeSounds();
}

void TellLinks(Driver& driver, Json& answer) {
    answer["links"] = driver.Host().TakeLinks();
}

Action ReadObjects(Words& words) {
    // An empty name stands for no filter, so every object is listed, inactive ones too.
    const std::string wanted = words.AnyLeft() ? words.Take<std::string>("a class") : "";
    return [wanted](Driver&, Json& answer) {
        const auto matches = [&](const Component& component) { return component.Type().Is(wanted); };
        Json& objects = answer["objects"] = Json::array();
        World::Visit(Include::InactiveToo, [&](SceneObject& object) {
            if (wanted.empty() || std::ranges::any_of(object.Components(), matches)) objects.push_back(Inspect(object));
        });
    };
}

Action ReadShot(Words& words) {
    // Takes the whole rest of the line, so the path may contain spaces.
    return [file = words.TakeRest("a file")](Driver&, Json&) {
        if (const std::error_code error = WriteFileAtomically(file, Graphics::Screenshot().EncodePng())) {
            throw std::system_error(error, "cannot write " + file);
        }
    };
}

Action ReadBench(Words& words) {
    return [frames = TakeFrames(words)](Driver& driver, Json& answer) {
        // Bench itself would raise zero to one frame and report on that, so zero has to be stopped
        // before the call.
        if (frames == 0) throw std::invalid_argument("there is nothing to measure in no frames");
        const BenchResult result = Bench(driver, frames);
        answer.update({{"update_ms", {{"p50", result.update.p50}, {"p99", result.update.p99}}},
                       {"render_ms", {{"p50", result.render.p50}, {"p99", result.render.p99}}},
                       {"draw_calls", result.drawCalls},
                       {"allocations", result.allocations}});
    };
}

Action ReadMonkey(Words& words) {
    return [frames = TakeFrames(words)](Driver& driver, Json& answer) { answer["broken"] = RunMonkey(driver, frames); };
}

Action ReadCommand(const std::string& line) {
    // Built on the first call and kept. A reader must take all of its arguments from the words,
    // since any left over make the line fail.
    static const std::map<std::string, Action (*)(Words&)> kCommands{
        {"step", ReadStep},
        {"down", ReadFingerAt<&Driver::Down>},
        {"move", ReadFingerAt<&Driver::Move>},
        {"up", ReadFinger<&Driver::Up>},
        {"cancel", ReadFinger<&Driver::Cancel>},
        {"back", ReadKey<&Driver::Back>},
        {"pause", ReadKey<&Driver::Pause>},
        {"resume", ReadKey<&Driver::Resume>},
        {"status", ReadQuestion<TellStatus>},
        {"objects", ReadObjects},
        {"log", ReadQuestion<TellLog>},
        {"sounds", ReadQuestion<TellSounds>},
        {"links", ReadQuestion<TellLinks>},
        {"shot", ReadShot},
        {"bench", ReadBench},
        {"monkey", ReadMonkey},
    };
    Words words(line);
    const auto name = words.Take<std::string>("a command");
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw std::invalid_argument(fmt::format("unknown command '{}'", name));
    Action action = command->second(words);
    // Checked after the reader and before the action is returned, so a line with a word too many
    // is never carried out.
    if (words.AnyLeft()) throw std::invalid_argument(fmt::format("unexpected '{}'", words.TakeRest("")));
    return action;
}

}  // namespace

std::string Answer(Driver& driver, const std::string& line) {
    Json answer{{"ok", true}};
    try {
        ReadCommand(line)(driver, answer);
    } catch (const std::exception& error) {
        // Replaces the whole answer, so nothing that the action had put in before it threw is sent
        // along.
        answer = {{"ok", false}, {"error", error.what()}};
    }
    // Logs and error messages may hold bytes that are not UTF-8. By default dump would throw on
    // them, here outside the try block; this way they are replaced.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace topsy
