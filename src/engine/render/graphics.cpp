#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/host/application.h"
#include "engine/render/camera.h"

namespace topsy {

void View::OnEnabled() {
    Graphics::Get().Views().Join(*this);
}

Bitmap Graphics::Screenshot() {
    DrawUnseen();
    return Get().OpenDevice().Read(Get().unseenScreen_);
}

int Graphics::DrawUnseen() {
    Graphics& self = Get();
    if (!self.unseenScreen_ || self.unseenScreen_->size != Application::ScreenSize()) {
        self.unseenScreen_ = std::make_shared<Texture>(Texture{Application::ScreenSize()});
    }
    int calls = self.PrepareScreen();
    calls += self.OpenDevice().DrawToTexture(self.screenList_, self.unseenScreen_, Color::Black());
    self.OpenDevice().Finish();
    self.MakeRoomAhead();
    return calls;
}

void Graphics::Present() {
    if (!host_.HasWindow()) return;
    PrepareScreen();
    OpenDevice().DrawToWindow(screenList_, Application::ScreenSize());
    host_.ShowFrame();
    MakeRoomAhead();
}

void Graphics::MakeRoomAhead() {
    // Making room for a book of pages takes a while, for the building's own most of all, and would hold up the first
    // picture of a floor. The first picture waits only for the books it shows; room for the others is made one a frame
    // after it, while the shell is shown.
    if (!roomAhead_) {
        const auto textures = Sprite::BakedTextures();
        roomAhead_.emplace(textures.rbegin(), textures.rend());
        return;
    }
    if (roomAhead_->empty()) return;
    const std::shared_ptr<const Texture> next = roomAhead_->back().lock();
    roomAhead_->pop_back();
    if (next) OpenDevice().MakeRoomFor(next);
}

Bitmap Graphics::Read(RenderTarget& target) {
    DrawTarget(target);
    return OpenDevice().Read(target.Picture()->texture);
}

std::span<View* const> Graphics::ViewsOf(Ref<RenderTarget> target) {
    ordered_.clear();
    views_.ForEach([&](View& view) {
        if (view.Target() == target) ordered_.push_back(&view);
    });
    std::ranges::sort(ordered_, {}, [](const View* view) { return std::pair(view->order, view->GetId()); });
    return ordered_;
}

Device& Graphics::OpenDevice() {
    if (!device_) {
        host_.OpenGraphics();
        device_.emplace();
    }
    return *device_;
}

void Graphics::PaintViews(Ref<RenderTarget> target, Painter& painter) {
    for (View* const view : ViewsOf(target)) {
        const Rect viewport = view->Viewport();
        if (viewport.width >= 1 && viewport.height >= 1) EngineLog::Guard(view, [&] { view->Draw(painter); });
    }
}

int Graphics::PrepareScreen() {
    screenList_.Clear();
    Painter painter(screenList_);
    PaintViews(nullptr, painter);
    EngineLog::Guard(nullptr, [&] { overlay_(painter); });

    shownTargets_.clear();
    views_.ForEach([&](View& view) {
        RenderTarget* const target = view.Target().Get();
        if (!target || std::ranges::count(shownTargets_, target) > 0) return;
        if (std::ranges::count(screenList_.batches, target->Picture()->texture, &DrawList::Batch::texture) > 0) {
            shownTargets_.push_back(target);
        }
    });
    int calls = 0;
    for (RenderTarget* const target : shownTargets_) calls += DrawTarget(*target);
    return calls;
}

int Graphics::DrawTarget(RenderTarget& target) {
    targetList_.Clear();
    Painter painter(targetList_);
    PaintViews(target, painter);

    // A texture cannot be read while it is drawn into, so a target does not see itself.
    const auto& texture = target.Picture()->texture;
    for (DrawList::Batch& batch : targetList_.batches) {
        if (batch.texture == texture) batch.indexCount = 0;
    }
    return OpenDevice().DrawToTexture(targetList_, texture, Color::Clear());
}

}  // namespace topsy
