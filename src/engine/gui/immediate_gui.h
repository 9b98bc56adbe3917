#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/run_service.h"

struct ImGuiContext;

namespace topsy {

class Painter;
struct Sprite;

/// Immediate-mode panels over everything else, for testers and grown-ups: code that has something to show adds a
/// function that calls ImGui, and every frame, before the canvases hear the fingers, each is run once. The first
/// finger is the mouse. A finger that comes down on a panel is the panel's alone.
class ImmediateGui : public RunService<ImmediateGui> {
public:
    ImmediateGui();
    ~ImmediateGui();

    /// Runs once a frame, between ImGui's NewFrame and Render, for as long as its owner lives.
    static void Add(Callback<> build) { Get().builders_.Add(std::move(build)); }
    static void Remove(Ref<Referent> owner) { Get().builders_.Remove(owner); }
    /// Whether a finger that comes down now at this pixel belongs to a panel.
    static bool HoldsPointer(Vector2 pixel);
    /// The height of a line of text, in pixels; panels size their buttons from it so that a finger can hit them.
    static float LineHeight();

    void Frame();
    void Draw(Painter& painter);

private:
    void Feed();
    void Restyle();

    ImGuiContext* context_ = nullptr;
    Event<> builders_;
    std::shared_ptr<Sprite> atlas_;
    int styledForHeight_ = 0;
    bool pointerWasDown_ = false;
    bool drawn_ = false;
};

}  // namespace topsy
