/*
 * Plays the app from its launch through every floor and returns timings, allocations, draw calls
 * and memory as figures with marks. RunBenchmark is the script: Session runs single frames and
 * touches, Tour carries characters about by means of it, Grips picks where the fingers go, and
 * Measure times a stretch of frames. The session starts out paced by the real clock, for the
 * start-up figures, and runs unpaced from the ground floor on. Whatever goes wrong on the way
 * throws, so no figures come from a broken run.
 */
#include "drive/benchmark.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <thread>

#include "drive/allocations.h"
#include "drive/driver.h"
#include "drive/reach.h"
#include "engine/gui/button.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace topsy {
namespace {

using Clock = std::chrono::steady_clock;
// Session turns seconds into frames at 50 a second, which is this period, so the two must change
// together.
constexpr Time::Duration kFramePeriod = std::chrono::milliseconds(20);
constexpr int kFingers = 5;
constexpr int kFloors = 4;

/// Seconds since the kernel started this process, so that loading the program and its libraries counts too.
double SecondsSinceLaunch() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    // The command's name is in brackets and may hold spaces; after it come the third field onwards.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skipped;
    // The start time is field 22 and the stream stands at field 3, so nineteen fields are skipped.
    for (int field = 3; field < 22; ++field) fields >> skipped;
    double startTicks = 0;
    fields >> startTicks;
    timespec now{};
    // The start time counts from boot in clock ticks, so the present must be taken from a clock
    // that starts at boot too. At 100 ticks a second, 12345 ticks are 123.45 s.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The proportional set size, in MiB: each shared page counts for the share that this process has of it.
double ProportionalSetMiB() {
    std::ifstream file("/proc/self/smaps_rollup");
    for (std::string line; std::getline(file, line);) {
        // The value follows the four characters of the label and is in kB; stod skips the blanks
        // and stops at the unit.
        if (line.starts_with("Pss:")) return std::stod(line.substr(4)) / 1024;
    }
    // NaN compares false with any mark, so a size that cannot be read shows up as a mark not met.
    return NAN;
}

double Milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// Picks by rank with whole-number division: for 200 values, 50 gives index 100 and 99 gives index
// 198. The percentage must stay below 100, or the index would lie past the end. An empty list
// gives NaN, which meets no mark.
double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return NAN;
    std::ranges::sort(values);
    return values[values.size() * static_cast<std::size_t>(percent) / 100];
}

bool IsCharacter(const SceneObject& object) {
    return std::ranges::any_of(object.Components(),
                               [](const Component& component) { return component.Type().Is("Character"); });
}

/// What a stretch of frames cost.
struct Stretch {
    std::vector<double> update;  ///< ms a frame
    std::vector<double> render;  ///< ms a frame
    std::int64_t updateAllocations = 0;
    std::int64_t renderAllocations = 0;
    int drawCalls = 0;  ///< the most in a frame

    // Adds the two parts frame by frame, because the p99 of the sums is not the sum of the two
    // p99s. Both lists must be of one length, which Measure sees to by adding to both in each
    // frame.
    std::vector<double> Whole() const {
        std::vector<double> whole(update.size());
        for (std::size_t frame = 0; frame < whole.size(); ++frame) whole[frame] = update[frame] + render[frame];
        return whole;
    }
};

/// Plays the game by touches, as the playthroughs do, and draws each frame where a window would show it.
class Session {
public:
    // The age of the process and the start are taken before the driver is built, so that building
    // it counts in Now. Members are initialised in the order of their declaration, so that order
    // matters here.
    Session(const AppSetup& app, Options options)
        : launchedAgo_(SecondsSinceLaunch()), start_(Clock::now()), driver_(app, std::move(options)) {}

    /// Seconds since launch.
    double Now() const { return launchedAgo_ + std::chrono::duration<double>(Clock::now() - start_).count(); }

    /// Runs one frame and draws it. While paced, the frame waits until it is due by the real clock, and a late one is
    /// given the time that really passed, as in a window.
    void Frame() {
        if (paced_) {
            due_ += kFramePeriod;
            const auto now = std::chrono::duration_cast<Time::Duration>(Clock::now() - start_);
            // Up to one period of lateness is let pass, and the sleep then returns at once. For a
            // frame due at 100 ms, 115 ms is still on time; at 130 ms the host is told of a stall
            // of 30 ms, and the schedule goes on from 130 ms instead of chasing the lost frames.
            if (now > due_ + kFramePeriod) {
                driver_.Host().Stall(now - due_);
                due_ = now;
            } else {
                std::this_thread::sleep_until(start_ + due_);
            }
        }
        driver_.Step();
        if (drawn_) Graphics::DrawUnseen();
        Check();
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    // Counts simulated time, so while unpaced it passes as fast as frames can run. Part of a frame
    // is rounded up: 1.5 s is 75 frames and 0.01 s is one.
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 50))); }

    // The condition is asked before each frame, so one that already holds costs no frame. The
    // limit is in frames as well: with 5 s it throws after 251 frames in vain.
    template <class Done>
    void WaitUntil(Done&& done, float seconds, std::string_view what) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > seconds * 50) throw std::runtime_error(fmt::format("{} did not come in {} s", what, seconds));
            Frame();
        }
    }

    std::optional<std::string> State() const { return driver_.App().currentState(); }
    std::optional<int> Floor() const { return driver_.App().currentFloor(); }

    Driver& Player() { return driver_; }
    void SetPaced(bool paced) { paced_ = paced; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    /// A button is pressed once it is there and takes a touch.
    void Tap(std::string_view path) {
        std::optional<Vector2> pixel;
        WaitUntil(
            [&] {
                // Looked up afresh for each frame, because the object may not exist yet when the
                // wait begins. An object without a Button needs only a point where it can be
                // touched.
                const Ref<SceneObject> object = World::Find(path);
                const Ref<Button> button = object ? object->GetComponent<Button>() : nullptr;
                pixel = object ? TouchPoint(*object) : std::nullopt;
                return pixel && (!button || button->interactable);
            },
            5, path);
        // The wait ends only when the pixel has a value, and otherwise throws, so it can be read
        // here without a check.
        TapPixel(*pixel);
    }

    // The finger is down for one frame, and two more run after it is lifted before the caller
    // looks at the result.
    void TapPixel(Vector2 pixel) {
        driver_.Down(0, pixel);
        Frame();
        driver_.Up(0);
        Frames(2);
    }

    static Vector2 PixelOf(Vector3 world) { return Camera::Main()->WorldToScreen(world); }

    /// A finger on the upper wall pulls the view along until the point is in its middle part.
    void BringIntoView(Vector3 world) {
        const Vector2 screen = driver_.Host().ScreenSize().ToVector();
        for (int tries = 0; tries < 8; ++tries) {
            const float x = PixelOf(world).x;
            if (x > 0.15f * screen.x && x < 0.85f * screen.x) return;
            // On a screen 1000 wide, a point at 950 asks for -450 and is held to -400, so the
            // finger goes from 700 to 300. Half the shift on either side of the centre keeps the
            // stroke on the screen. The position is then measured anew, and after eight strokes
            // the method returns wherever the point is.
            const float shift = std::clamp(screen.x / 2 - x, -0.4f * screen.x, 0.4f * screen.x);
            const Vector2 from(screen.x / 2 - shift / 2, screen.y * 0.7f);
            Stroke(from, from + Vector2(shift, 0), 20);
            Wait(0.6f);
        }
    }

    /// A finger comes down, moves along a line over that many frames, holds still a moment and is lifted.
    void Stroke(Vector2 from, Vector2 to, int frames) {
        driver_.Down(0, from);
        Frames(2);
        for (int frame = 1; frame <= frames; ++frame) {
            // Counting from 1 to the full number makes the last move land exactly on the end
            // point.
            driver_.Move(0, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
            Frame();
        }
        Frames(5);
        driver_.Up(0);
        Wait(1.5f);
    }

private:
    // Runs after each frame, so a quit or the first logged fault ends the benchmark at the frame
    // that caused it.
    void Check() {
        if (driver_.HasQuit()) throw std::runtime_error("the app quit");
        if (!driver_.Host().Faults().empty()) {
            throw std::runtime_error("the app logged a fault: " + driver_.Host().Faults().front().ToString());
        }
    }

    double launchedAgo_;
    Clock::time_point start_;
    Driver driver_;
    // When the latest paced frame was due, counted from start_. It stands still while unpaced, so
    // turning pacing on again later would begin with a stall for all the time between.
    Time::Duration due_{};
    bool paced_ = true;
    bool drawn_ = true;
};

std::string FloorPath(int floor) {
    return fmt::format("App/Building/Floor{}", floor);
}

// Gathers the characters into a list before anything is done with them, so a caller can carry them
// to another parent while it goes through the list. A path that leads nowhere gives an empty list.
std::vector<Ref<SceneObject>> CharactersUnder(std::string_view path) {
    std::vector<Ref<SceneObject>> found;
    if (const Ref<SceneObject> root = World::Find(path)) {
        root->Visit(Include::InactiveToo, [&](SceneObject& object) {
            if (IsCharacter(object)) found.emplace_back(object);
        });
    }
    return found;
}

int CountObjectsUnder(std::string_view path) {
    int count = 0;
    if (const Ref<SceneObject> root = World::Find(path)) {
        root->Visit(Include::InactiveToo, [&](SceneObject&) { ++count; });
    }
    return count;
}

// Moves about the building and shifts characters by touches alone, and throws when one does not
// end up where it was carried. SendToStrip and EmptyStrip work on the floor in view, so RideTo has
// to come before them. The session must outlive this object.
class Tour {
public:
    explicit Tour(Session& session) : session_(session) {}

    void OpenStrip() {
        // The same button also shuts the strip, so it is tapped only while the strip is closed.
        if (!StripOpen()) session_.Tap("App/GUI/Selection/Dock/Button");
        session_.Wait(0.8f);
    }

    static bool StripOpen() {
        const Ref<SceneObject> camera = World::Find("App/Building/CharSelection/Rig");
        return camera && camera->IsActive();
    }

    /// Carries each character of the floor being played down into the strip, by its head.
    void SendToStrip(int floor) {
        for (const Ref<SceneObject>& kid : CharactersUnder(FloorPath(floor))) {
            session_.BringIntoView(kid->Position());
            OpenStrip();
            // Worked out only now, because scrolling the view and opening the strip come first and
            // the pixel must fit the picture as it then stands.
            const Vector2 head = Session::PixelOf(kid->Position() + Vector3(0, 2, 0));
            // Screen y grows upwards, so -30 is a short way down.
            session_.Stroke(head, head + Vector2(0, -30), 20);
            if (kid->IsWithin(*World::Find(FloorPath(floor)))) {
                throw std::runtime_error(fmt::format("{} did not go into the strip", kid->Path()));
            }
        }
    }

    /// Brings every character out of the strip onto the floor, spread across the view.
    void EmptyStrip(int floor) {
        const std::string strip = "App/Building/CharSelection/Rig";
        const float width = session_.Player().Host().ScreenSize().ToVector().x;
        // The strip is searched anew in each round, since the character placed last is no longer
        // in it. If any are left after 21 rounds, it gives up rather than loop for ever.
        for (int placed = 0; !CharactersUnder(strip).empty(); ++placed) {
            if (placed > 20) throw std::runtime_error("the strip cannot be emptied");
            OpenStrip();
            std::optional<Vector2> from;
            Ref<SceneObject> kid;
            for (const Ref<SceneObject>& waiting : CharactersUnder(strip)) {
                // Takes the first character that a finger can reach now; the others get their turn
                // in later rounds.
                if ((from = TouchPoint(*waiting))) {
                    kid = waiting;
                    break;
                }
            }
            if (!from) throw std::runtime_error("no character in the strip can be reached");
            // Six columns from 12 % to 88 % of the width, then from the left again. On a width of
            // 1000, the first goes to 120, the sixth to 880 and the seventh to 120.
            const float x = width * (0.12f + 0.76f * static_cast<float>(placed % 6) / 5);
            session_.Stroke(*from, {x, from->y + 330}, 20);
            // It may land on a chair or a bench of the floor.
            if (!kid->IsWithin(*World::Find(FloorPath(floor)))) {
                throw std::runtime_error(fmt::format("{} did not come out of the strip", kid->Path()));
            }
        }
    }

    void RideTo(int floor) {
        // Each round rides one floor and waits until the number changes, so the way from 3 to 0
        // passes 2 and 1. Being on the floor already costs nothing, and value() throws if no floor
        // is being played.
        while (session_.Floor() != floor) {
            const int from = session_.Floor().value();
            session_.Tap(floor > from ? "App/GUI/UD/Dock/Up/Up" : "App/GUI/UD/Dock/Down/Down");
            session_.WaitUntil([&] { return session_.Floor() != from; }, 10, "the next floor");
            session_.Wait(2);
        }
    }

private:
    Session& session_;
};

/// Points at which a finger would pick up a character or a thing of the floor now, characters first.
std::vector<Vector2> Grips(int floor) {
    std::vector<Vector2> characters;
    std::vector<Vector2> things;
    const Ref<SceneObject> root = World::Find(FloorPath(floor));
    root->Visit(Include::Active, [&](SceneObject& object) {
        bool interactable = false;
        bool collides = false;
        for (const Component& component : object.Components()) {
            interactable |= component.Type().Is("InteractableObject") && component.IsEnabled();
            collides |= component.Type().Is("Collider") && component.IsEnabled();
        }
        // Both must be present and enabled on the same object; otherwise it is passed over.
        if (!interactable || !collides) return;
        if (const auto pixel = TouchPoint(object)) (IsCharacter(object) ? characters : things).push_back(*pixel);
    });
    // Fingers far enough apart that no two take the same thing.
    std::vector<Vector2> grips;
    const auto take = [&](const std::vector<Vector2>& points, std::size_t most) {
        for (const Vector2 point : points) {
            if (grips.size() >= most) return;
            const auto near = [&](Vector2 grip) { return glm::distance(grip, point) < 60; };
            if (std::ranges::none_of(grips, near)) grips.push_back(point);
        }
    };
    // Three characters at most come first, then things up to five grips, and then more characters
    // if the things ran out. With eight characters and one thing, all well apart, that makes 3, 1
    // and 1. The second pass cannot take a character twice, because its point is at distance 0
    // from its own grip.
    take(characters, 3);
    take(things, kFingers);
    take(characters, kFingers);
    return grips;
}

/// Runs frames, timing the update and the drawing of each apart and counting their allocations.
template <class BeforeFrame>
Stretch Measure(Session& session, int frames, BeforeFrame&& beforeFrame) {
    // The session must be unpaced, or the sleep inside Frame would count as update time.
    Stretch stretch;
    // Frame would otherwise draw as well, and the drawing would be counted with the update. It is
    // done and timed separately below.
    session.SetDrawn(false);
    for (int frame = 0; frame < frames; ++frame) {
        // Runs before the counter and the clock are read, so moving the fingers is not charged to
        // the frame.
        beforeFrame(frame);

        const std::int64_t before = AllocationCount();
        const Clock::time_point start = Clock::now();
        session.Frame();
        const Clock::time_point updated = Clock::now();
        const std::int64_t between = AllocationCount();
        stretch.drawCalls = std::max(stretch.drawCalls, Graphics::DrawUnseen());
        const Clock::time_point drawn = Clock::now();
        stretch.updateAllocations += between - before;
        stretch.renderAllocations += AllocationCount() - between;
        // The lists grow only after the last reading of the counter and before the next frame's
        // first one, so their own allocations stay out of the figures.
        stretch.update.push_back(Milliseconds(updated - start));
        stretch.render.push_back(Milliseconds(drawn - updated));
    }
    // Drawing is left on, whatever it was before the call.
    session.SetDrawn(true);
    return stretch;
}

}  // namespace

std::vector<Figure> RunBenchmark(const AppSetup& app, Options options, int frames) {
    // Read first, because the next statement moves the options away.
    const std::string size = fmt::format("{}x{}", options.size.width, options.size.height);
    Session session(app, std::move(options));
    std::vector<Figure> figures;
    // Unless told otherwise, a mark is an upper limit, as it is for every figure below.
    const auto add = [&](std::string name, std::string unit, double value, double mark, bool atLeast = false) {
        figures.push_back({std::move(name), std::move(unit), value, mark, atLeast});
    };

    // From the launch to the title screen, and into the building.
    session.Frame();
    // Frame has drawn by the time it returns, so this moment includes the first picture.
    add("first picture, after launch", "s", session.Now(), 0.3);
    // Tap would wait for the same things, but the time has to be noted before the button is
    // pressed.
    session.WaitUntil(
        [&] {
            const Ref<SceneObject> play = World::Find("Intro/GUI/PlayButton/Play");
            const Ref<Button> button = play ? play->GetComponent<Button>() : nullptr;
            return button && button->interactable && TouchPoint(*play);
        },
        10, "the play button");
    add("play button, after launch", "s", session.Now(), 1.5);
    session.Tap("Intro/GUI/PlayButton/Play");
    session.WaitUntil([&] { return session.State() == "LevelState"; }, 5, "the floors");
    session.Wait(1.2f);
    session.Tap("Intro/GUI/Levels/Floor1");
    // The frame that loads it, and then its first picture, which fetches the pictures of the floor.
    double gameLoad = NAN;
    double gameShown = NAN;
    session.SetDrawn(false);
    while (!Scenes::IsLoaded("Game")) {
        // Each round overwrites both times, so those of the frame in which the scene got loaded
        // remain. The second time starts at the same moment and therefore includes the first.
        const Clock::time_point start = Clock::now();
        session.Frame();
        gameLoad = std::chrono::duration<double>(Clock::now() - start).count();
        Graphics::DrawUnseen();
        gameShown = std::chrono::duration<double>(Clock::now() - start).count();
    }
    session.SetDrawn(true);
    add("frame that loads \"Game\"", "s", gameLoad, 0.25);
    add("the same, and its picture drawn", "s", gameShown, 0.25);
    session.WaitUntil([&] { return session.Floor() == 0; }, 10, "the ground floor");
    // The start-up figures are done, so the tour need not keep to the real clock, and it draws
    // only where it asks to.
    session.SetPaced(false);
    session.SetDrawn(false);
    session.Wait(1.5f);

    // Up through the building, gathering every character into the strip, then down to the fullest floor.
    std::map<int, int> objects;
    // Counted before any character is moved, since carrying them off would change the numbers.
    // Among equals max_element takes the first, so the lowest floor wins.
    for (int floor = 0; floor < kFloors; ++floor) objects[floor] = CountObjectsUnder(FloorPath(floor));
    const int fullest = std::ranges::max_element(objects, {}, [](const auto& entry) { return entry.second; })->first;
    Tour tour(session);
    for (int floor = 0; floor < kFloors; ++floor) {
        tour.RideTo(floor);
        // One picture of each floor fetches its textures now, not in a measured frame, and brings
        // them into the memory figure at the end.
        Graphics::DrawUnseen();
        // The characters of the fullest floor stay where they are; the others join them through
        // EmptyStrip.
        if (floor != fullest) tour.SendToStrip(floor);
    }
    tour.RideTo(fullest);
    tour.EmptyStrip(fullest);
    if (tour.StripOpen()) session.Tap("App/GUI/Selection/Dock/Button");
    session.Wait(2);
    const auto characters = CharactersUnder(FloorPath(fullest)).size();

    // Five fingers pick up what they can reach, then each draws circles with its load.
    const std::vector<Vector2> grips = Grips(fullest);
    Driver& player = session.Player();
    for (std::size_t finger = 0; finger < grips.size(); ++finger) player.Down(static_cast<int>(finger), grips[finger]);
    const auto circle = [&](int frame) {
        for (std::size_t finger = 0; finger < grips.size(); ++finger) {
            const float turn = 2 * std::numbers::pi_v<float> *
                               (static_cast<float>(frame) / 100 + static_cast<float>(finger) / kFingers);
            // A turn takes 100 frames and has a radius of 80 pixels, with the grip at its lowest
            // point. For finger 0, frame 0 gives no offset, frame 25 gives (80, 80) and frame 50
            // gives (0, 160). Each further finger is a fifth of a turn ahead.
            const Vector2 offset = Vector2(std::sin(turn), 1 - std::cos(turn)) * 80.0f;
            player.Move(static_cast<int>(finger), grips[finger] + offset);
        }
    };
    // Runs on through both stretches, so the fingers do not jump between them. The number that
    // Measure passes starts at 0 again in each.
    int moved = 0;
    // One full turn whose result is dropped, so that what happens only at the start of a drag
    // stays out of the measured stretch.
    Measure(session, 100, [&](int) { circle(moved++); });
    const Stretch dragging = Measure(session, frames, [&](int) { circle(moved++); });
    for (std::size_t finger = 0; finger < grips.size(); ++finger) player.Up(static_cast<int>(finger));
    // Lets the dropped things settle before the idle stretch is measured.
    session.Wait(5);
    const Stretch idling = Measure(session, frames, [](int) {});

    const std::string where = fmt::format("floor {}, {} characters", fullest, characters);
    add(fmt::format("update p99, idling ({})", where), "ms", Percentile(idling.update, 99), 1);
    add(fmt::format("update p99, {} fingers dragging", grips.size()), "ms", Percentile(dragging.update, 99), 1);
    add("update p50, dragging", "ms", Percentile(dragging.update, 50), 1);
    // If no frames were measured, the division gives NaN and the mark is missed.
    add("allocations a frame, idling", "", static_cast<double>(idling.updateAllocations) / frames, 0);
    add("allocations a frame, dragging", "", static_cast<double>(dragging.updateAllocations) / frames, 0);
    add("allocations a frame, drawing", "",
        static_cast<double>(idling.renderAllocations + dragging.renderAllocations) / (2 * frames), 0);
    add("draw calls a frame, at most", "", std::max(idling.drawCalls, dragging.drawCalls), 20);
    add(fmt::format("drawing p99 at {}, dragging", size), "ms", Percentile(dragging.render, 99), 20);
    add(fmt::format("whole frame p99 at {}, dragging", size), "ms", Percentile(dragging.Whole(), 99), 20);
    // Read last, when every floor has been visited and drawn.
    add("proportional set size, every floor visited", "MiB", ProportionalSetMiB(), 180);
    return figures;
}

std::string MachineLoad() {
    std::ifstream file("/proc/loadavg");
    std::string lastMinute = "unknown";
    // The first field is the average of the last minute. If the file cannot be opened, the string
    // keeps its first value.
    file >> lastMinute;
    return lastMinute;
}

std::string FormatFigures(const std::vector<Figure>& figures) {
    std::string table = fmt::format("{:<58} {:>10}   {:<12}\n", "figure", "measured", "mark");
    for (const Figure& figure : figures) {
        const std::string mark =
            fmt::format("{} {:g} {}", figure.atLeast ? "at least" : "at most", figure.mark, figure.unit);
        // The widths are minimums: a longer name pushes its row to the right and is not cut off.
        table += fmt::format("{:<58} {:>10.3f}   {:<20} {}\n", figure.name, figure.value, mark,
                             figure.Met() ? "met" : "FALLS SHORT");
    }
    return table;
}

}  // namespace topsy
