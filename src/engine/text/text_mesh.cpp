/*
 * Lays the current string out again before measuring or drawing it, so a changed text shows
 * without any notice.
 */
#include "engine/text/text_mesh.h"

namespace topsy {

Rect TextMesh::Bounds() {
    layout_.Set(text);
    return Transform(Object().ToWorld(), layout_.Area({}, size, align, verticalAlign));
}

void TextMesh::Draw(Painter& painter) {
    layout_.Set(text);
    layout_.Draw(painter, {}, size, align, verticalAlign, SharedMaterial() ? color * SharedMaterial()->color : color);
}

}  // namespace topsy
