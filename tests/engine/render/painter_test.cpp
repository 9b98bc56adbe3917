#include "engine/render/painter.h"

#include "engine/render/mesh.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace topsy {
namespace {

/// A sprite whose uv is the texture's own, with its ink in the upper `inked` part of its box.
Sprite Boxed(float inked) {
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(Texture{{64, 64}});
    sprite.uv = {0, 0, 1, 1};
    sprite.outline = {{0, 1 - inked}, {1, 1 - inked}, {1, 1}, {0, 1}};
    return sprite;
}

float Area(const DrawList& list, const DrawList::Vertex& a, std::size_t b, std::size_t c) {
    return std::abs(Cross(list.vertices[b].position - a.position, list.vertices[c].position - a.position)) / 2;
}

/// The pixels covered by the list, with overlaps counted again, and the lowest v of its corners.
std::pair<float, float> Covered(const DrawList& list) {
    float area = 0;
    for (std::size_t i = 0; i < list.indices.size(); i += 3) {
        area += Area(list, list.vertices[list.indices[i]], list.indices[i + 1], list.indices[i + 2]);
    }
    float lowest = 1;
    for (const DrawList::Vertex& vertex : list.vertices) lowest = std::min(lowest, vertex.uv.y);
    return {area, lowest};
}

TEST(Painter, ShadesABoxedPictureOnlyWithinItsOutlineHoweverItIsTurned) {
    const Sprite sprite = Boxed(0.7f);
    for (const float degrees : {0.0f, 30.0f}) {
        DrawList list;
        Painter painter(list);
        painter.BeginView({-200, -200, 400, 400}, {0, 0, 400, 400});
        const float turn = degrees * std::numbers::pi_v<float> / 180;
        painter.Place(
            {{std::cos(turn), std::sin(turn), 0}, {-std::sin(turn), std::cos(turn), 0}, {0, 0, 1}, {0, 0, 0}});
        painter.Picture({.sprite = &sprite}, {0, 0, 100, 100});
        const auto [area, lowest] = Covered(list);
        // The fringes that soften a turned picture's edges add a pixel's width along the three that are left.
        EXPECT_NEAR(area, 7000, degrees == 0 ? 1 : 3 * 100) << degrees;
        EXPECT_GE(lowest, 0.3f - 1e-5f) << degrees;
    }
}

TEST(Painter, CutsEveryCoatOfAMeshToItsOwnOutlineButNotARepeatingOne) {
    const Sprite upper = Boxed(0.7f);
    const auto quad = Mesh::Quad({0, 0, 100, 100});
    DrawList list;
    Painter painter(list);
    painter.BeginView({0, 0, 100, 100}, {0, 0, 100, 100});
    quad->Draw(painter, {.sprite = &upper});
    EXPECT_NEAR(Covered(list).first, 7000, 1);
    quad->Draw(painter, {.sprite = &upper, .tiling = Vector2(2), .repeats = true});
    EXPECT_NEAR(Covered(list).first, 17000, 1);
}

}  // namespace
}  // namespace topsy
