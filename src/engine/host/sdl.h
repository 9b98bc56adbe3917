#pragma once

#include <SDL_stdinc.h>
#include <SDL_video.h>

#include <memory>

#include "engine/core/math.h"

namespace topsy {

template <auto Free>
struct FreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};

template <class T>
using SdlMemory = std::unique_ptr<T, FreeWith<SDL_free>>;

/// A window with a current OpenGL ES 3 context. When there can be none, the constructor throws and says what is
/// missing.
class GlWindow {
public:
    enum class Kind { OnScreen, Offscreen };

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
    std::unique_ptr<SDL_Window, FreeWith<SDL_DestroyWindow>> window_;
    std::unique_ptr<void, FreeWith<SDL_GL_DeleteContext>> context_;
};

}  // namespace topsy
