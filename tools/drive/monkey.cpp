/*
 * Plays random, seeded input through a Driver and then checks what state the app is in. RunMonkey
 * lets a Monkey act and lift its fingers, steps on while the world settles, gathers faults,
 * non-finite objects and the app's own broken rules, and last sends the app through RoadHome. All
 * draws come from one stream, so one draw added or removed changes everything the monkey does
 * after it. Findings are lines of text, and an empty list means that none were made.
 */
#include "drive/monkey.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "drive/reach.h"
#include "engine/core/random.h"
#include "engine/gui/button.h"
#include "engine/gui/gui.h"
#include "engine/host/application.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace topsy {
namespace {

constexpr int kMostFingers = 5;
constexpr int kSettleFrames = 200;
/// The one button that the monkey must never press.
constexpr std::string_view kExitConfirm = "BackPanel/Panel/Confirm";

// The size is compared first, because the subtraction would wrap round for a text shorter than
// `end`.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// One toddler, who remembers which fingers are on the screen.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed) : driver_(driver), random_(seed) {}

    // The end is looked at between acts only. The last act and the pause after it run to their
    // finish, so play can go past `frames`.
    void Play(int frames) {
        // Nobody can touch or leave the app before its first frame is shown.
        if (Time::Frame() == 0) Step(1);
        const std::int64_t end = Time::Frame() + frames;
        while (Time::Frame() < end && !driver_.HasQuit()) {
            Act();
            Step(random_.Range(0, 30));
        }
        LiftAll();
    }

    void LiftAll() {
        // Up erases from down_, so the loop has to run over a copy.
        for (const int finger : std::set<int>(down_)) Up(finger);
    }

private:
    void Act() {
        // An integer Range leaves out its upper bound, so this is 0 to 12 and the default case is
        // 12 alone. Tapping things, dragging and tapping buttons have two numbers each and so come
        // up twice as often as any other act.
        const int action = random_.Range(0, 13);
        switch (action) {
            case 0:
            case 1:
                return TapThing();
            case 2:
            case 3:
                return DragOnto();
            case 4:
                return Fling();
            case 5:
                return Hold();
            case 6:
            case 7:
                return TapButton();
            case 8:
                return LiftOverButton();
            case 9:
                return ManyFingers();
            case 10:
                return TapAnywhere();
            case 11:
                driver_.Back();
                return Step(random_.Range(1, 20));
            default:
                driver_.Pause();
                // With 0 frames the app is left and entered again before it has run a frame in
                // between.
                Step(random_.Range(0, 3));
                driver_.Resume();
                return Step(1);
        }
    }

    /// Objects that something interactable sits on and a finger can reach now.
    std::vector<Vector2> Things() {
        std::vector<Vector2> points;
        World::Visit(Include::Active, [&](SceneObject& object) {
            bool interactable = false;
            bool collides = false;
            for (const Component& component : object.Components()) {
                // The two flags may come from different components of the object, but a disabled
                // component sets neither.
                interactable |= component.Type().Is("InteractableObject") && component.IsEnabled();
                collides |= component.Type().Is("Collider") && component.IsEnabled();
            }
            if (interactable && collides) {
                if (const auto pixel = TouchPoint(object)) points.push_back(*pixel);
            }
        });
        return points;
    }

    // Leaves out the confirm button so that it is never aimed at; Down refuses it once more for
    // touches that would land on it by chance.
    std::vector<Vector2> Buttons() {
        std::vector<Vector2> points;
        World::Visit(Include::Active, [&](SceneObject& object) {
            const Ref<Button> button = object.GetComponent<Button>();
            if (!button || !button->IsRunning() || EndsWith(object.Path(), kExitConfirm)) return;
            if (const auto pixel = TouchPoint(object)) points.push_back(*pixel);
        });
        return points;
    }

    /// A copy, so that the list may be a temporary.
    template <class T>
    std::optional<T> Pick(const std::vector<T>& items) {
        // An empty list takes no draw from the stream.
        if (items.empty()) return std::nullopt;
        return items[static_cast<std::size_t>(random_.Range(0, static_cast<int>(items.size())))];
    }

    Vector2 AnyPixel() {
        const Vector2 screen = Application::ScreenSize().ToVector();
        return {random_.Range(0.0f, screen.x - 1), random_.Range(0.0f, screen.y - 1)};
    }

    // The result is not held to the screen, so a pixel near the edge may end up outside it.
    Vector2 Jitter(Vector2 pixel, float pixels) {
        return pixel + Vector2(random_.Range(-pixels, pixels), random_.Range(-pixels, pixels));
    }

    // The lowest number not in use, or -1 when all five are down. Down turns -1 away, so callers
    // pass the result on unchecked.
    int FreeFinger() const {
        for (int finger = 0; finger < kMostFingers; ++finger) {
            if (!down_.contains(finger)) return finger;
        }
        return -1;
    }

    /// False, and nothing done, where the finger would press the exit dialog's confirm button.
    bool Down(int finger, Vector2 at) {
        if (finger < 0) return false;
        // Looks at the very pixel to be touched, so jittered and random positions are covered too.
        if (const Ref<SceneObject> target = Gui::TargetAt(at); target && EndsWith(target->Path(), kExitConfirm)) {
            return false;
        }
        driver_.Down(finger, at);
        down_.insert(finger);
        return true;
    }
    void Up(int finger) {
        // One lift in ten is a cancel instead. The finger leaves down_ either way, and its number
        // is free again.
        if (random_.Range(0, 10) == 0) {
            driver_.Cancel(finger);
        } else {
            driver_.Up(finger);
        }
        down_.erase(finger);
    }
    void Step(int frames) { driver_.Step(frames); }

    /// Moves a finger in even steps, a frame each.
    void Slide(int finger, Vector2 from, Vector2 to, int frames) {
        // Starts at 1 because the finger is already at `from`. With 3 frames it goes to 1/3, 2/3
        // and 3/3 of the way, so the last step ends on `to`.
        for (int frame = 1; frame <= frames; ++frame) {
            driver_.Move(finger, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
            Step(1);
        }
    }

    void TapAt(Vector2 at) {
        const int finger = FreeFinger();
        if (!Down(finger, at)) return;
        // 0 to 3 frames; with 0, the press and the lift are both posted before the next frame
        // runs.
        Step(random_.Range(0, 4));
        Up(finger);
    }

    void TapThing() {
        if (const std::optional<Vector2> thing = Pick(Things())) TapAt(Jitter(*thing, 6));
    }
    void TapButton() {
        if (const std::optional<Vector2> button = Pick(Buttons())) TapAt(*button);
    }
    void TapAnywhere() { TapAt(AnyPixel()); }

    void DragOnto() {
        const std::vector<Vector2> things = Things();
        // Both picks come from one list, so a thing may be dragged onto itself.
        const std::optional<Vector2> from = Pick(things);
        const std::optional<Vector2> to = Pick(things);
        if (!from || !to) return;
        const int finger = FreeFinger();
        if (!Down(finger, *from)) return;
        // One frame at the starting point lets the app see the press there before the finger moves
        // away.
        Step(1);
        Slide(finger, *from, Jitter(*to, 8), random_.Range(4, 30));
        Step(random_.Range(0, 10));
        Up(finger);
    }

    void Fling() {
        const std::optional<Vector2> from = Pick(Things());
        const Vector2 start = from ? *from : AnyPixel();
        const int finger = FreeFinger();
        if (!Down(finger, start)) return;
        Step(1);
        // Up to 900 pixels sideways in 3 frames is up to 300 a frame, and the lift follows the
        // last move without a rest.
        Slide(finger, start, start + Vector2(random_.Range(-900.0f, 900.0f), random_.Range(-300.0f, 300.0f)), 3);
        Up(finger);
    }

    void Hold() {
        const std::optional<Vector2> from = Pick(Things());
        const Vector2 start = from ? *from : AnyPixel();
        const int finger = FreeFinger();
        if (!Down(finger, start)) return;
        const int frames = random_.Range(30, 150);
        // Moves once every 10 frames and rounds the time up: 35 frames become four rounds, thus
        // 40. Each jitter is taken from `start`, so the finger trembles around one place and does
        // not wander off.
        for (int frame = 0; frame < frames; frame += 10) {
            driver_.Move(finger, Jitter(start, 20));
            Step(10);
        }
        Up(finger);
    }

    // Carries a press that began on a thing to a button and lifts it there, which is not the same
    // as a tap on that button.
    void LiftOverButton() {
        const std::optional<Vector2> from = Pick(Things());
        const std::optional<Vector2> button = Pick(Buttons());
        if (!from || !button) return;
        const int finger = FreeFinger();
        if (!Down(finger, *from)) return;
        Step(1);
        Slide(finger, *from, *button, random_.Range(3, 15));
        Up(finger);
    }

    void ManyFingers() {
        const std::vector<Vector2> things = Things();
        // 2 to 5 fingers, so that there are never more than FreeFinger has numbers for.
        const int count = random_.Range(2, kMostFingers + 1);
        std::vector<std::pair<int, Vector2>> placed;
        for (int i = 0; i < count; ++i) {
            const std::optional<Vector2> thing = Pick(things);
            const Vector2 at = thing ? *thing : AnyPixel();
            const int finger = FreeFinger();
            // A refused finger stays out of `placed`, so the loops below move and lift only
            // fingers that went down.
            if (Down(finger, at)) placed.emplace_back(finger, at);
            Step(random_.Range(0, 3));
        }
        for (int frame = 0; frame < 20; ++frame) {
            for (auto& [finger, at] : placed) {
                // The jittered place is stored back, so the steps add up and the finger wanders,
                // unlike in Hold.
                at = Jitter(at, 25);
                driver_.Move(finger, at);
            }
            Step(1);
        }
        // Shuffles the fingers, so that they are not lifted in the order they came down. Each
        // round swaps a random one of the first n into place n - 1, which is then settled.
        for (int n = static_cast<int>(placed.size()); n > 1; --n) {
            std::swap(placed[static_cast<std::size_t>(random_.Range(0, n))], placed[static_cast<std::size_t>(n - 1)]);
        }
        for (const auto& [finger, at] : placed) {
            Up(finger);
            Step(random_.Range(0, 3));
        }
    }

    Driver& driver_;
    RandomStream random_;
    // Fingers now on the screen. Only Down and Up change it, so a touch sent straight to the
    // driver would be missed here and by LiftAll.
    std::set<int> down_;
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Gives nothing also when the app supplies no currentState function.
std::optional<std::string> State(Driver& driver) {
    return driver.App().currentState ? driver.App().currentState() : std::nullopt;
}

bool Shows(std::string_view path) {
    const Ref<SceneObject> object = World::Find(path);
    return object && object->IsActive();
}

/// Taps the object at `path` where a finger would reach it; false when none can.
bool TapObject(Driver& driver, std::string_view path) {
    const Ref<SceneObject> object = World::Find(path);
    const auto pixel = object ? TouchPoint(*object) : std::nullopt;
    if (!pixel) return false;
    // Finger 0 is used without the Monkey's knowledge, which works because Play has lifted all of
    // its fingers by then.
    driver.Down(0, *pixel);
    driver.Step(1);
    driver.Up(0);
    driver.Step(2);
    return true;
}

// Looks before each step, so a state already reached costs no frame, and once more after the last
// step.
bool WaitFor(Driver& driver, std::string_view state, int frames) {
    for (int frame = 0; frame < frames && State(driver) != state; ++frame) driver.Step(1);
    return State(driver) == state;
}

/// From wherever play stopped, back to the title screen by the back key, and into the building by touches.
std::optional<std::string> RoadHome(Driver& driver) {
    // Dialogs that are open close first, each at a back key, and may take a moment to slide away.
    const auto home = [&] {
        // The state alone is not enough: the back panel must be gone and the play button within a
        // finger's reach, or the tap below would fail.
        const Ref<SceneObject> play = World::Find("Intro/GUI/PlayButton/Play");
        return State(driver) == "IntroState" && !Shows("Gui/BackPanel/Panel") && play && TouchPoint(*play);
    };
    // At most 16 back keys with 120 frames after each, 1920 frames in all. An app that is home
    // already gets none, as a further back key could open the panel again.
    for (int tries = 0; tries < 16 && !home(); ++tries) {
        driver.Back();
        driver.Step(120);
    }
    if (State(driver) != "IntroState")
        return fmt::format("the back key did not lead to the title screen, but to {}",
                           State(driver).value_or("no state"));
    driver.Step(60);
    if (!TapObject(driver, "Intro/GUI/PlayButton/Play")) return "the play button could not be reached";
    if (!WaitFor(driver, "LevelState", 50)) return "the play button did not lead to the floor selection";
    driver.Step(75);
    if (!TapObject(driver, "Intro/GUI/Levels/Floor1a")) return "the floor buttons could not be reached";
    if (!WaitFor(driver, "GameState", 250)) return "a floor button did not lead into the building";
    for (int frame = 0; frame < 500 && !(driver.App().currentFloor && driver.App().currentFloor()); ++frame) {
        driver.Step(1);
    }
    if (!(driver.App().currentFloor && driver.App().currentFloor() == 0))
        return "the building did not open on its floor";
    return std::nullopt;
}

}  // namespace

std::vector<std::string> RunMonkey(Driver& driver, int frames) {
    std::vector<std::string> broken;
    // Faults logged before the play are not the monkey's doing, so reporting starts at this index.
    const std::size_t faultsBefore = driver.Host().Faults().size();
    // Without a seed in the settings 1 is used, so such runs make the same draws too. The product
    // is unsigned and may wrap round without harm.
    Monkey monkey(driver, driver.Host().Settings().seed.value_or(1) * 0x9E3779B97F4A7C15ull + 7);
    monkey.Play(frames);
    driver.Step(kSettleFrames);
    // A quit is then the only finding: Driver::Step runs no more frames, so the road home could
    // not be walked.
    if (driver.HasQuit()) return {"the app quit"};

    const auto& faults = driver.Host().Faults();
    for (std::size_t i = faultsBefore; i < faults.size(); ++i) broken.push_back("1: " + faults[i].ToString());

    World::Visit(Include::InactiveToo, [&](SceneObject& object) {
        if (!Finite(object.Position()) || !Finite(object.Scale()))
            broken.push_back("3: " + object.Path() + " is not finite");
    });
    if (driver.App().brokenRules) {
        for (const std::string& rule : driver.App().brokenRules()) broken.push_back(rule);
    }
    // Comes after the checks on the world, because it leads the app away from the scene in which
    // the monkey left it.
    if (const auto road = RoadHome(driver)) broken.push_back("7: " + *road);
    for (std::size_t i = faults.size() > faultsBefore ? faults.size() : faultsBefore; i < driver.Host().Faults().size();
         ++i) {
        broken.push_back("1: " + driver.Host().Faults()[i].ToString());
    }
    return broken;
}

}  // namespace topsy
