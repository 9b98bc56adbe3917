#pragma once

#include <string>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/scene/component.h"

namespace topsy {

/// How a renderer is painted: up to three pictures, one over another. Files and the functions below know each property
/// by the name beside it; any other name is an error.
struct Material {
    static constexpr int kDefaultQueue = 3000;

    /// The file of that name under materials/, which all its users share.
    static std::shared_ptr<Material> Load(const std::string& name);
    static std::shared_ptr<Material> Parse(const Data& data);

    Color GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    Asset<Sprite> GetTexture(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    void SetFloat(std::string_view property, float value);
    void SetTexture(std::string_view property, Asset<Sprite> value);

    /// Calls `draw` with each coat of paint, lowest first. `base` is the renderer's own; its sprite, if it has one,
    /// stands in for the main texture.
    template <class Draw>
    void ForEachCoat(Paint base, Draw&& draw) const {
        const Sprite* const main = base.sprite ? base.sprite : mainTexture.get();
        base.tiling *= tiling;
        base.offset += offset;
        base.repeats |= tiling != Vector2(1) || offset != Vector2(0);
        base.fill.y = fill;
        const auto coat = [&](const Sprite* sprite, Color tint) {
            Paint paint = base;
            paint.sprite = sprite;
            paint.tint = base.tint * tint;
            draw(paint);
        };

        if (colorUnder.a > 0)
            coat(underTexture.get(), {colorUnder.r, colorUnder.g, colorUnder.b, colorUnder.a * color.a});
        if (lowerTexture && lowerInFront < 0.5f) coat(lowerTexture.get(), color);
        if (main || (!lowerTexture && colorUnder.a <= 0)) coat(main, color);
        if (lowerTexture && lowerInFront >= 0.5f) coat(lowerTexture.get(), color);
    }

    std::string name;
    int queue = kDefaultQueue;  ///< A lower queue is drawn earlier, whatever the depth.

    Asset<Sprite> mainTexture;  ///< "_MainTex". With nothing else to draw either, the shape is plain `color`.
    Color color;                ///< "_Color"
    Vector2 offset{0};          ///< Shifts the pictures, which repeat.
    Vector2 tiling{1};
    float fill = 1;  ///< "_Alpha": the height, from 0 to 1, up to which the shape is drawn.

    Asset<Sprite> lowerTexture;  ///< "_MainTex1": the second picture of a skin.
    float lowerInFront = 0;      ///< "_LowerInFront": 1 lays the second picture over the main one.

    Color colorUnder = Color::Clear();  ///< "_ColorUnder": shows where the pictures are clear.
    Asset<Sprite> underTexture;  ///< "_UnderTex": the form of that colour, in white; without it, the whole shape.

    Id instanceOf = 0;  ///< The renderer that has this material to itself, if any.
};

}  // namespace topsy
