#include "bake/art/renderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>

#include "bake/files.h"
#include "engine/core/owned.h"

namespace topsy::bake {
namespace {

/// Calls a function whose last parameter receives a GLib error, and blames the drawing for any.
template <typename Function, typename... Args>
auto Checked(const Drawing& drawing, Function function, Args... args) {
    GError* raised = nullptr;
    const auto result = function(args..., &raised);
    const Owned<GError, g_error_free> error(raised);
    if (error) Fail(drawing.place, "sprite '{}': {}", drawing.id, error->message);
    return result;
}

/// The renderer clips translucent groups, masks and filters to the outermost viewport, whatever the transform it is
/// given. So each view is a document of its own, with the sheet nested in it.
Owned<RsvgHandle, g_object_unref> LoadView(const Sheet& sheet, const Drawing& drawing, const Area& view) {
    const std::string svg =
        fmt::format(R"(<svg xmlns="{}" viewBox="{} {} {} {}" preserveAspectRatio="none">{}</svg>)", kSvgNamespace,
                    drawing.pivot.x + view.x, drawing.pivot.y + view.y, view.width, view.height, sheet.markup);
    return Owned<RsvgHandle, g_object_unref>(
        Checked(drawing, rsvg_handle_new_from_data, reinterpret_cast<const guint8*>(svg.data()), svg.size()));
}

/// Rounds to nearest, so that premultiplying gives `argb` back.
Texel Unpremultiplied(std::uint32_t argb) {
    const std::uint8_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(((argb >> shift & 0xff) * 0xff + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

/// Runs `paint(context, viewport)` on a transparent surface of `size`, and answers what it painted.
template <typename Paint>
Image Painted(Size size, Paint paint) {
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    paint(context.get(), viewport);
    cairo_surface_flush(surface.get());

    Image image(size);
    const unsigned char* const rows = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size.height; ++y) {
        const auto* const row = reinterpret_cast<const std::uint32_t*>(rows + y * stride);
        for (int x = 0; x < size.width; ++x) image.At(x, y) = Unpremultiplied(row[x]);
    }
    return image;
}

}  // namespace

Area MeasureShapes(const Sheet& sheet, const Drawing& drawing) {
    const auto document = LoadView(sheet, drawing, {0, 0, 1, 1});
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    Checked(drawing, rsvg_handle_get_geometry_for_layer, document.get(), ('#' + drawing.id).c_str(), &viewport, &ink,
            nullptr);
    return {ink.x, ink.y, ink.width, ink.height};
}

Image Render(const Sheet& sheet, const Drawing& drawing, const Area& view, Size size) {
    const auto document = LoadView(sheet, drawing, view);
    return Painted(size, [&](cairo_t* context, const RsvgRectangle& viewport) {
        Checked(drawing, rsvg_handle_render_layer, document.get(), context, ('#' + drawing.id).c_str(), &viewport);
    });
}

Image RenderDocument(const std::filesystem::path& file, Size size) {
    const auto check = [&](GError* raised) {
        const Owned<GError, g_error_free> error(raised);
        if (error) Fail({file}, "{}", error->message);
    };
    const std::string svg = ReadFile(file);
    GError* raised = nullptr;
    const Owned<RsvgHandle, g_object_unref> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raised));
    check(raised);
    return Painted(size, [&](cairo_t* context, const RsvgRectangle& viewport) {
        rsvg_handle_render_document(document.get(), context, &viewport, &raised);
        check(raised);
    });
}

std::string RendererVersion() {
    return fmt::format("{}.{}.{} {}", rsvg_major_version, rsvg_minor_version, rsvg_micro_version,
                       cairo_version_string());
}

}  // namespace topsy::bake

#ifdef __SANITIZE_ADDRESS__
// Once text has been drawn, Fontconfig keeps its tables behind offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
