#include "engine/host/options.h"

#include <SDL_filesystem.h>

#include "engine/core/owned.h"

namespace topsy {

std::vector<std::filesystem::path> BundledResources() {
    const Owned<char, SDL_free> found(SDL_GetBasePath());
    const std::filesystem::path beside = found ? found.get() : ".";
    // A build keeps its bake and the written content beside its programs; an installed game keeps them in its share
    // folder, found from the program's own folder so that the whole tree may be moved.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::is_directory(beside / "baked", error)
                                           ? beside
                                           : (beside / TOPSY_INSTALLED_RESOURCES).lexically_normal();
    return {root / "baked", root / "content"};
}

}  // namespace topsy
