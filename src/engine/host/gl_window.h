#pragma once

#include <SDL_video.h>

#include "engine/core/math.h"
#include "engine/core/owned.h"

namespace topsy {

/// A window with a current OpenGL ES 3 context. When there can be none, the constructor throws and says what is
/// missing.
class GlWindow {
public:
    /// A full-screen window covers the desktop at its present resolution.
    enum class Kind { OnScreen, FullScreen, Offscreen };

    GlWindow(Kind kind, const char* title, PixelSize size);

    SDL_Window* Handle() const { return window_.get(); }

private:
    struct Video {
        explicit Video(Kind kind);
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    Video video_;
    Owned<SDL_Window, SDL_DestroyWindow> window_;
    Owned<void, SDL_GL_DeleteContext> context_;
};

}  // namespace topsy
