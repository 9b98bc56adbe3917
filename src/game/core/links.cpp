/*
 * Keeps a single GameLinks behind a RunLocal for callers to share.
 */
#include "game/core/links.h"

#include "engine/core/run_service.h"

namespace topsy {

GameLinks& Links() {
    static RunLocal<GameLinks> links;
    return *links;
}

}  // namespace topsy
