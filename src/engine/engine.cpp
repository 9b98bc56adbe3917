/*
 * Builds the engine's parts, runs them frame by frame and takes them down again. The constructor
 * makes the parts, then calls the app's hook and loads the first scene. RunFrame waits for the
 * next frame, takes in the host's events and, unless paused or quitting, steps the world, draws it
 * and clears away what has ended. Focus and pause changes reach the components between frames'
 * steps, as events are heard before any stepping.
 */
#include "engine/engine.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/components.h"
#include "engine/core/random.h"
#include "engine/gui/gui.h"
#include "engine/gui/immediate_gui.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/scheduler.h"

namespace topsy {
namespace {

ComponentRegistry AllClasses(const AppSetup& app) {
    ComponentRegistry classes;
    // The engine's own classes are registered before the app's callback sees the registry.
    RegisterEngineComponents(classes);
    if (app.registerComponents) app.registerComponents(classes);
    return classes;
}

}  // namespace

/// Each part may use those above it for as long as it lives.
struct Engine::Parts {
    // Members are built in the order of their declaration below, not of this list. The painter
    // callback uses `gui` and `immediateGui`, so both are declared before `graphics` and outlive
    // it.
    Parts(Host& host, const AppSetup& app)
        : log([&host](const LogLine& line) { host.Log(line); }),
          application(host),
          random(host.Settings().seed.value()),
          resources(host.Settings().resourceFolders),
          preferences(host.Settings().dataFolder),
          graphics(host,
                   [this](Painter& painter) {
                       gui.DrawLabels(painter);
                       immediateGui.Draw(painter);
                   }),
          audio(host),
          world(AllClasses(app)) {}

    /// Game code ends first, while everything that it may call is still there.
    ~Parts() {
        EndObjects();
        locals.EndAll();
        EndObjects();  // Any that the ending statics have made.
        Preferences::Save();
    }

    void EndObjects() {
        world.TearDownScenes();
        // Tasks are abandoned after the scenes are torn down but before the remains are freed, the
        // same order as at the end of a frame.
        scheduler.AbandonAll();
        world.FreeRemains();
    }

    EngineLog log;
    Time time;
    Application application;
    Random random;
    Resources resources;
    Preferences preferences;
    Input input;
    Physics physics;
    Fonts fonts;
    Gui gui;
    ImmediateGui immediateGui;
    Graphics graphics;
    Animations animations;
    Audio audio;
    World world;
    Scenes scenes;
    Scheduler scheduler;
    RunLocals locals;
};

// If anything below throws, ~Engine does not run but ~Parts does: objects are still ended and
// preferences saved, without OnQuit being sent.
Engine::Engine(Host& host, const AppSetup& app) : host_(host), parts_(std::make_unique<Parts>(host, app)) {
    if (app.beforeFirstScene) app.beforeFirstScene();
    if (app.firstScene.empty()) parts_->world.AddScene("");
    if (!Scenes::LoadNow(app.firstScene)) {
        std::string folders;
        for (const auto& folder : host.Settings().resourceFolders) folders += "\n  " + folder.string();
        throw std::runtime_error("The first scene cannot be loaded. The resources were looked for in:" + folders);
    }
}

Engine::~Engine() {
    // Runs while all parts are whole; parts_ is destroyed only after this body, and that ends the
    // scenes.
    parts_->world.Broadcast(&Component::OnQuit);
    parts_->application.ReportPerformance();
}

bool Engine::HasQuit() const {
    return parts_->application.IsQuitting();
}

void Engine::RunFrame() {
    Parts& run = *parts_;
    const Time::Duration now = run.application.AwaitFrame();
    run.audio.AdvanceTo(now);
    events_.clear();
    // Events are taken even while paused, or Resumed would never be heard. Order within a batch
    // counts: after a Paused, later finger events of the same batch are dropped.
    host_.TakeEvents(events_);
    for (const HostEvent& event : events_) {
        if (const auto* finger = std::get_if<FingerEvent>(&event); !finger) {
            Hear(std::get<AppEvent>(event));
        } else if (!paused_) {
            run.input.Take(*finger);
        }
    }
    // Audio has been advanced by now, but game time, input and the world stand still for this
    // frame.
    if (paused_ || HasQuit()) return;

    const int physicsSteps = run.time.BeginFrame(now);
    run.application.ReadScreenSize();
    run.input.BeginFrame(Application::ScreenSize());
    run.immediateGui.Frame();
    run.gui.BeginFrame();
    run.scenes.CarryOutRequests();
    run.world.StartPending();

    // The number of steps comes from the clock, so physics may step several times in one frame or
    // not at all. In each step the components go first.
    for (int step = 0; step < physicsSteps; ++step) {
        run.world.StepPhysics();
        run.physics.Step();
    }
    run.world.StepFrame();
    run.scheduler.ResumeInFrame();
    run.animations.Advance(Time::Delta());
    run.world.StepLateFrame();
    run.graphics.Present();
    // These tasks resume after the frame is presented, so what they change is first drawn in the
    // next one.
    run.scheduler.ResumeAtEndOfFrame();

    // Clearing up comes last, so objects doomed anywhere in the frame, end-of-frame tasks
    // included, are torn down before their remains are freed.
    run.world.TearDownDoomed();
    run.scheduler.Sweep();
    run.world.FreeRemains();
}

void Engine::Hear(AppEvent event) {
    switch (event) {
        case AppEvent::Back:
            if (!paused_) parts_->input.TakeBack();
            return;
        case AppEvent::FocusLost:
        case AppEvent::FocusGained:
            return SetFocused(event == AppEvent::FocusGained);
        case AppEvent::Paused:
        case AppEvent::Resumed:
            return SetPaused(event == AppEvent::Paused);
        case AppEvent::Quit:
            return Application::Quit();
    }
}

void Engine::SetFocused(bool focused) {
    // A repeated event stops here, so components hear of each change once. Fingers are cancelled
    // before they hear that focus is lost.
    if (std::exchange(focused_, focused) == focused) return;
    if (!focused) parts_->input.CancelAll();
    parts_->world.Broadcast([focused](Component& component) { component.OnFocusChanged(focused); });
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    if (paused) parts_->input.CancelAll();
    // Comes before the save below, so preferences that a component sets in OnPauseChanged are
    // saved too.
    parts_->world.Broadcast([paused](Component& component) { component.OnPauseChanged(paused); });
    parts_->audio.SetPaused(paused);
    // A paused app may be killed without another word.
    if (paused) Preferences::Save();
}

}  // namespace topsy
