/*
 * Plays the engine's machine on SDL: it opens the window, fills in the options left empty, paces
 * the frames and turns SDL's queue into HostEvents. TakeEvents drains the queue through Translate,
 * which brings fingers and the left mouse button to the same pixel positions and leaves other
 * events to ToAppEvent. AwaitFrame keeps frameTime_, the time told to the game, close to the
 * steady clock counted from start_.
 */
#include "engine/host/window_host.h"

#include <SDL.h>
#include <fmt/core.h>

#include <map>
#include <random>
#include <thread>

#include "engine/host/gl_window.h"

namespace topsy {
namespace {

// The mouse shares the source field with SDL's finger ids, and takes the lowest value to stay
// apart from them.
constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();
constexpr PixelSize kSmallestWindow{320, 240};

/// The first of the player's languages that we have a name for.
std::string SystemLanguage() {
    const std::map<std::string_view, const char*> names{
        {"ar", "Arabic"},     {"da", "Danish"},    {"de", "German"},     {"en", "English"},
        {"es", "Spanish"},    {"fr", "French"},    {"id", "Indonesian"}, {"it", "Italian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},   {"sv", "Swedish"},    {"tr", "Turkish"},
    };
    const Owned<SDL_Locale, SDL_free> locales(SDL_GetPreferredLocales());
    // The list ends at an entry without a language, and is null if SDL has none to offer. For a
    // player who prefers `fi` and then `sv`, the first has no name here and the answer is Swedish.
    for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
        if (const auto name = names.find(locale->language); name != names.end()) return name->second;
    }
    return "English";
}

std::filesystem::path DefaultDataFolder(const char* appName) {
    const Owned<char, SDL_free> folder(SDL_GetPrefPath("", appName));
    // With no folder of the player's own the game still runs; its saves just fail.
    return folder ? folder.get() : "/dev/null";
}

std::optional<AppEvent> ToAppEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return AppEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Paused;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Resumed;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // A key held down repeats its event, and only the first may count as a press.
            if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) return AppEvent::Back;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppEvent::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppEvent::FocusGained;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return AppEvent::Paused;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximizing a visible window gives Resumed as well, so one can come without a
                // Paused before it.
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    return AppEvent::Resumed;
            }
    }
    return std::nullopt;
}

}  // namespace

WindowHost::WindowHost(Options options, const char* title, const char* appName, bool fullscreen)
    : options_(std::move(options)) {
    // A touch must not also arrive as a mouse click, and the click that gives the window focus counts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // GlWindow starts SDL's video, so the hints are set before it. The calls that follow need its
    // window or its current context.
    window_ = std::make_unique<GlWindow>(fullscreen ? GlWindow::Kind::FullScreen : GlWindow::Kind::OnScreen, title,
                                         options_.size);
    SDL_SetWindowMinimumSize(window_->Handle(), kSmallestWindow.width, kSmallestWindow.height);
    SDL_GL_SetSwapInterval(1);
    SDL_EnableScreenSaver();

    // random_device gives an unsigned int, so a seed drawn here fills only part of the 64-bit
    // field.
    if (!options_.seed) options_.seed = std::random_device()();
    if (options_.language.empty()) options_.language = SystemLanguage();
    if (options_.dataFolder.empty()) options_.dataFolder = DefaultDataFolder(appName);
    // Taken last, so that the time spent on opening the window does not make the first frame late.
    start_ = Clock::now();
}

WindowHost::~WindowHost() = default;

// A frame that is about on time is given exactly the time it was due, so that the game's steps are all equally long.
Time::Duration WindowHost::AwaitFrame(Time::Duration period) {
    frameTime_ += period;
    const auto now = std::chrono::duration_cast<Time::Duration>(Clock::now() - start_);
    // Say 100 ms was told last and the period is 20. At 130 the frame is still told 120, and the
    // next one can catch up; at 145, more than a period behind, the time jumps to 145 and the
    // missed steps are dropped.
    if (now > frameTime_ + period) frameTime_ = now;
    std::this_thread::sleep_until(start_ + frameTime_);
    return frameTime_;
}

void WindowHost::TakeEvents(std::vector<HostEvent>& events) {
    for (SDL_Event event; SDL_PollEvent(&event);) Translate(event, events);
}

void WindowHost::Translate(const SDL_Event& event, std::vector<HostEvent>& events) const {
    using Kind = FingerEvent::Kind;
    // SDL measures from the top left: fingers in fractions of the window, the mouse in the window's own points.
    const auto add = [&](Kind kind, std::int64_t source, Vector2 fraction) {
        // On a screen of 1280x720 the fraction (0.25, 0.25) becomes the pixel position (320, 540).
        const Vector2 position = Vector2(fraction.x, 1 - fraction.y) * ScreenSize().ToVector();
        // Input does not read the position of an Up, so a Move goes first and brings the touch to
        // where it was released.
        if (kind == Kind::Up) events.push_back(FingerEvent{Kind::Move, source, position});
        events.push_back(FingerEvent{kind, source, position});
    };
    const auto addMouse = [&](Kind kind, int x, int y) {
        PixelSize points;
        SDL_GetWindowSize(window_->Handle(), &points.width, &points.height);
        // A dense display has more pixels than points, so the mouse goes by fractions too. The
        // half aims at the middle of a point: x 0 of 640 points becomes pixel 1 of 1280.
        add(kind, kMouse, (Vector2(x, y) + 0.5f) / points.ToVector());
    };
    const auto addFinger = [&](Kind kind) {
        // A touchpad reports fingers by their place on the pad, not on the screen, so only direct
        // devices pass.
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        add(kind, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
    };

    switch (event.type) {
        case SDL_FINGERDOWN:
            return addFinger(Kind::Down);
        case SDL_FINGERMOTION:
            return addFinger(Kind::Move);
        case SDL_FINGERUP:
            return addFinger(Kind::Up);
        case SDL_MOUSEMOTION:
            // A mouse that moves with its left button up touches nothing.
            if (event.motion.state & SDL_BUTTON_LMASK) addMouse(Kind::Move, event.motion.x, event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return addMouse(event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up, event.button.x, event.button.y);
        default:
            if (const auto appEvent = ToAppEvent(event)) events.push_back(*appEvent);
    }
}

PixelSize WindowHost::ScreenSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_->Handle(), &size.width, &size.height);
    // Never below 1, because Application::ScreenRatio and Input::BeginFrame divide by the height.
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

void WindowHost::ShowFrame() {
    SDL_GL_SwapWindow(window_->Handle());
}

void WindowHost::Log(const LogLine& line) {
    std::fputs((line.ToString() + "\n").c_str(), stderr);
}

void WindowHost::OpenLink(const std::string& address) {
    // A failure is only logged; the caller is not told.
    if (SDL_OpenURL(address.c_str()) != 0) EngineLog::Warning(fmt::format("cannot open a link: {}", SDL_GetError()));
}

void WindowHost::KeepScreenAwake(bool awake) {
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace topsy
