#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene_object.h"
#include "foundation/functional/subject.h"

namespace topsy {

/// Lets a plain object hear whether the app has focus: put it on an object of your own and subscribe.
class OnApplicationFocusForwarder final : public Component {
public:
    COMPONENT(OnApplicationFocusForwarder, Component)

    /// True when the app gains focus.
    IRxObservable<bool>& onApplicationFocusChanged() { return *_onApplicationFocusChanged; }

private:
    void OnFocusChanged(bool focused) override { _onApplicationFocusChanged->Push(focused); }

    std::shared_ptr<Subject<bool>> _onApplicationFocusChanged = std::make_shared<Subject<bool>>();
};

/// The same for the app going to the background (true) and coming back (false).
class OnApplicationPauseForwarder final : public Component {
public:
    COMPONENT(OnApplicationPauseForwarder, Component)

    IRxObservable<bool>& onApplicationPauseChanged() { return *_onApplicationPauseChanged; }

private:
    void OnPauseChanged(bool paused) override { _onApplicationPauseChanged->Push(paused); }

    std::shared_ptr<Subject<bool>> _onApplicationPauseChanged = std::make_shared<Subject<bool>>();
};

/// The same for the app quitting.
class OnApplicationQuitForwarder final : public Component {
public:
    COMPONENT(OnApplicationQuitForwarder, Component)

    Event<> onApplicationQuit;

private:
    void OnQuit() override { onApplicationQuit.Raise(); }
};

/// Shows the frames per second, averaged over the last ten frames and refreshed once a second, in the top left corner.
class FpsCounter final : public Component {
public:
    COMPONENT(FpsCounter, Component)

    static constexpr std::size_t FRAME_COUNT_TO_AVERAGE_FROM = 10;
    static constexpr float UPDATE_INTERVAL = 1;

    /// Makes the one counter, which lasts for the run; a second call does nothing.
    static void Instantiate();
    static inline Ref<FpsCounter> instance;

    /// Empty until the first refresh.
    const std::string& Shown() const { return fps; }

private:
    void OnSetup() override;
    void OnFrame() override;
    Routine Refresh();
    /// The mean of the queued rates, rounded half to even.
    void TakeAverage();

    LabelStyle style;
    std::deque<float> frameTimes;  ///< Frames per second of the latest frames.
    std::string fps;
    Rect rect{10, 10, 200, 200};
};

struct EpochTime {
    /// Whole seconds since the start of 1970, UTC.
    static std::int32_t GetTime();
};

}  // namespace topsy
