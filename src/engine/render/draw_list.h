#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/sprite.h"

namespace topsy {

/// Everything that one picture is made of, ready for the graphics device. It is reused from frame to frame.
struct DrawList {
    struct Vertex {
        Vector2 position;  ///< In pixels from the bottom left.
        Vector2 uv;
        Pixel color;  ///< Premultiplied.
        std::uint8_t page;
        std::uint8_t level;  ///< How often the texture is halved.
        std::uint8_t solid;  ///< 1 takes white in place of the texture, so plain shapes join any batch.
    };

    /// One draw call.
    struct Batch {
        Rect viewport;
        std::optional<Color> background;  ///< Replaces what the viewport holds.
        std::shared_ptr<const Texture> texture;
        std::uint64_t pages = 0;  ///< One bit for each page of the texture that is used.
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace topsy
