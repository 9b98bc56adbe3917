#pragma once

#include <functional>
#include <optional>

#include "engine/core/run_service.h"
#include "engine/host/host.h"
#include "engine/render/device.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "engine/scene/roster.h"

namespace topsy {

/// Draws what the cameras and canvases see. The graphics device is not touched before the first picture is asked for.
class Graphics : public RunService<Graphics> {
public:
    /// `overlay` paints over all views of the screen.
    Graphics(Host& host, std::function<void(Painter&)> overlay) : host_(host), overlay_(std::move(overlay)) {}

    /// The screen as it would look now.
    static Bitmap Screenshot();
    /// Draws the screen where nobody sees it, and waits until that is done. Answers the number of draw calls.
    static int DrawUnseen();

    /// Draws the screen and shows it, if the host has a window.
    void Present();
    Bitmap Read(RenderTarget& target);

    /// The running views of a target, or with an empty one of the screen, in drawing order. Good until the next call.
    std::span<View* const> ViewsOf(Ref<RenderTarget> target);
    Roster<View>& Views() { return views_; }
    Roster<Renderer>& Renderers() { return renderers_; }

private:
    Device& OpenDevice();
    void PaintViews(Ref<RenderTarget> target, Painter& painter);
    /// Fills the screen's list, and draws the targets that it shows.
    int PrepareScreen();
    int DrawTarget(RenderTarget& target);
    void MakeRoomAhead();

    Host& host_;
    std::function<void(Painter&)> overlay_;
    Roster<View> views_;
    Roster<Renderer> renderers_;
    std::vector<View*> ordered_;
    std::vector<RenderTarget*> shownTargets_;

    DrawList screenList_;
    DrawList targetList_;
    std::shared_ptr<const Texture> unseenScreen_;
    std::optional<Device> device_;
    /// The baked textures that have no room yet, once the first picture is drawn.
    std::optional<std::vector<std::weak_ptr<const Texture>>> roomAhead_;
};

}  // namespace topsy
