#pragma once

#include <cstddef>
#include <string_view>

#include "engine/render/bitmap.h"

namespace topsy {

/// Pictures kept in blocks of 4 x 4 pixels of 16 bytes each: two 8-bit alphas with a 3-bit index a pixel, then two
/// 5:6:5 colours with a 2-bit index a pixel. Graphics devices read them as they are, at a quarter of the memory.
namespace Blocks {

/// The bytes of a picture of that size; its sides must be multiples of 4.
std::size_t SizeOf(PixelSize size);
/// The bytes of that picture and of each half-sized level below it, all `levels` of them.
std::size_t SizeOf(PixelSize size, int levels);

/// Spells the blocks of a picture out pixel by pixel. `blocks` must be SizeOf(size) long.
Bitmap Decode(std::string_view blocks, PixelSize size);

}  // namespace Blocks
}  // namespace topsy
