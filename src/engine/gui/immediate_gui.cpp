/*
 * Runs ImGui within the engine: Frame feeds it the first touch and lets the builders make their
 * panels, and Draw hands the resulting triangles to the painter. ImGui works on one global current
 * context, so the entry points select theirs first. Its y axis points down from the top while the
 * engine's points up from the bottom, so positions are turned over on the way in and again on the
 * way out.
 */
#include "engine/gui/immediate_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/time.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/render/painter.h"
#include "engine/storage/resources.h"

namespace topsy {
namespace {

Color FromPacked(ImU32 packed) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(packed);
    return {c.x, c.y, c.z, c.w};
}

}  // namespace

ImmediateGui::ImmediateGui() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without these names ImGui writes no settings or log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_IsTouchScreen;
}

ImmediateGui::~ImmediateGui() {
    ImGui::DestroyContext(context_);
}

bool ImmediateGui::HoldsPointer(Vector2 pixel) {
    if (!Exists() || !Get().drawn_) return false;
    ImGui::SetCurrentContext(Get().context_);
    const ImVec2 at{pixel.x, ImGui::GetIO().DisplaySize.y - pixel.y};
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    return std::ranges::any_of(context.Windows, [&](const ImGuiWindow* window) {
        // ImGui sets WasActive at the start of a frame from the frame before, so a panel built for
        // the first time does not hold the pointer yet.
        return window->WasActive && !window->Hidden && window->Rect().Contains(at);
    });
}

float ImmediateGui::LineHeight() {
    ImGui::SetCurrentContext(Get().context_);
    return ImGui::GetTextLineHeight();
}

/// Sizes the text and the controls for the screen, so that they are large enough for a finger at any resolution.
void ImmediateGui::Restyle() {
    const int height = Application::ScreenSize().height;
    if (height == styledForHeight_) return;
    styledForHeight_ = height;
    // A height of 1440 gives scale 2 and a font of 52 pixels; below 720 the scale stays 1. All
    // this has to happen before NewFrame, as ImGui does not let the font atlas change during a
    // frame.
    const float scale = std::max(1.0f, static_cast<float>(height) / 720);

    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.FontDataOwnedByAtlas = true;
    const float pixels = 26 * scale;
    bool loaded = false;
    if (const auto path = Resources::Locate("fonts/Comfortaa-Bold.ttf")) {
        loaded = io.Fonts->AddFontFromFileTTF(path->string().c_str(), pixels, &config) != nullptr;
    }
    if (!loaded) {
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixelsRgba = nullptr;
    int width = 0;
    int rows = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixelsRgba, &width, &rows);
    Bitmap bitmap({width, rows});
    std::copy_n(reinterpret_cast<const Pixel*>(pixelsRgba), static_cast<std::size_t>(width * rows),
                bitmap.pixels.begin());
    bitmap.Premultiply();
    auto texture = std::make_shared<Texture>(Texture{bitmap.size});
    // The texture keeps its own copy of the pixels, since ImGui's are gone after the next Clear.
    texture->pixels = [kept = std::move(bitmap)](int) { return kept; };
    atlas_ = std::make_shared<Sprite>(
        Sprite{.name = "immediate gui font", .texture = std::move(texture), .uv = Rect{0, 0, 1, 1}});
    io.Fonts->SetTexID(atlas_.get());

    // Starts from a fresh style each time. ScaleAllSizes multiplies what it finds, so scaling the
    // current style would add up with every change of resolution.
    ImGuiStyle style;
    ImGui::StyleColorsLight(&style);
    style.AntiAliasedLines = false;
    style.AntiAliasedFill = false;
    style.WindowRounding = 12;
    style.FrameRounding = 10;
    style.GrabRounding = 10;
    style.FramePadding = {14, 12};
    style.ItemSpacing = {12, 12};
    style.WindowPadding = {18, 18};
    style.ScrollbarSize = 28;
    style.GrabMinSize = 28;
    style.TouchExtraPadding = {4, 4};
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
}

void ImmediateGui::Feed() {
    ImGuiIO& io = ImGui::GetIO();
    const PixelSize screen = Application::ScreenSize();
    io.DisplaySize = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // ImGui demands a positive step, even when no time has passed.
    io.DeltaTime = std::max(Time::RealDelta(), 0.001f);
    // A finger is first shown where it is and pressed only in the next frame, since ImGui finds what lies under the
    // pointer from where it was before the press. The lift is put off likewise, so that a quick tap still clicks.
    const auto touches = Input::Touches();
    if (touches.empty()) {
        // In the frame of the release the pointer stays where it was, or the click would miss its
        // control. Only in the next is it moved away, to the position that means no mouse to
        // ImGui.
        if (!pointerWasDown_) io.MousePos = {-FLT_MAX, -FLT_MAX};
        io.MouseDown[0] = false;
        pointerWasDown_ = false;
        return;
    }
    const Touch& first = touches.front();
    io.MousePos = {first.position.x, static_cast<float>(screen.height) - first.position.y};
    bool down = false;
    if (first.phase == TouchPhase::Began) {
        down = false;
    } else if (first.IsOver()) {
        // A tap that has only Began and Ended is up in the first frame, down in the second, and
        // released in the third, when there are no touches left. A finger already down is released
        // here at once.
        down = !pointerWasDown_;
    } else {
        down = true;
    }
    io.MouseDown[0] = down;
    pointerWasDown_ = down;
}

void ImmediateGui::Frame() {
    ImGui::SetCurrentContext(context_);
    // Cleared first, so that after the last builder is removed no old panel is drawn or holds a
    // finger.
    drawn_ = false;
    if (!builders_.HasListeners()) return;
    Restyle();
    Feed();
    ImGui::NewFrame();
    builders_.Raise();
    ImGui::Render();
    drawn_ = true;
}

void ImmediateGui::Draw(Painter& painter) {
    if (!drawn_) return;
    ImGui::SetCurrentContext(context_);
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return;
    const float height = data->DisplaySize.y;
    const Rect screen{0, 0, data->DisplaySize.x, height};
    painter.BeginView(screen, screen);
    Paint paint{.sprite = atlas_.get()};
    const auto corner = [height](const ImDrawVert& v) {
        return Corner{{v.pos.x, height - v.pos.y}, {v.uv.x, v.uv.y}, FromPacked(v.col)};
    };
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            const ImVec4 clip = command.ClipRect;
            // ClipRect is left, top, right, bottom. At a height of 720, top 100 and bottom 300
            // become 420 to 620.
            const Rect area = Rect::Between({clip.x, height - clip.w}, {clip.z, height - clip.y});
            painter.Clipped(area, [&] {
                for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                    const ImDrawIdx* index = &list.IdxBuffer[static_cast<int>(command.IdxOffset + i)];
                    // The indices of a command count from its own VtxOffset, not from the start of
                    // the list.
                    const ImDrawVert* vertex = &list.VtxBuffer[static_cast<int>(command.VtxOffset)];
                    painter.Polygon(paint,
                                    {corner(vertex[index[0]]), corner(vertex[index[1]]), corner(vertex[index[2]])});
                }
            });
        }
    }
}

}  // namespace topsy
