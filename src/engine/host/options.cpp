#include "engine/host/options.h"

#include <SDL_filesystem.h>

#include "engine/core/owned.h"

namespace topsy {

std::vector<std::filesystem::path> BundledResources() {
    const Owned<char, SDL_free> found(SDL_GetBasePath());
    const std::filesystem::path beside = found ? found.get() : ".";
    return {beside / "baked", beside / "content"};
}

}  // namespace topsy
