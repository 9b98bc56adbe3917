#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace topsy {

class ComponentRegistry;

/// What makes the engine run one app and not another.
struct AppSetup {
    std::string firstScene;  ///< Without one the run begins with an empty scene.
    /// Adds the classes of the layers above the engine.
    std::function<void(ComponentRegistry&)> registerComponents;
    std::function<void()> beforeFirstScene;
    /// For the tools that watch a run: the class of the app's current state, and the floor being played, if any.
    std::function<std::optional<std::string>()> currentState;
    std::function<std::optional<int>()> currentFloor;
    /// The rules of play that the driver's monkey checks once the world has settled: what is broken, in words.
    std::function<std::vector<std::string>()> brokenRules;
};

/// One run of an app, from the waking of its first scene to the teardown of the last. A process can make any number of
/// runs, one after another.
class Engine {
public:
    /// Throws, after logging why, when the first scene cannot be loaded.
    Engine(Host& host, const AppSetup& app);
    ~Engine();

    /// Waits until the next frame is due and runs it. While the app is paused only the host's events are heard.
    void RunFrame();
    bool HasQuit() const;

private:
    struct Parts;

    void Hear(AppEvent event);
    void SetFocused(bool focused);
    void SetPaused(bool paused);

    Host& host_;
    std::unique_ptr<Parts> parts_;
    std::vector<HostEvent> events_;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace topsy
