#pragma once

#include "engine/host/options.h"

namespace topsy {

/// Adds what is baked from tests/content, and behind it the shipped resources, to the folders of `options`. The test
/// sheets hide the shipped ones; the palette, the layers and the fonts show through.
Options WithTestContent(Options options = {.resourceFolders = {}});

}  // namespace topsy
