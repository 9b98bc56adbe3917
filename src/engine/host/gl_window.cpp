#include "engine/host/gl_window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded. Unloaded, what its globals point to would pass for leaks that nobody can be named
// for.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace topsy {

GlWindow::Video::Video(Kind kind) {
#ifdef __SANITIZE_ADDRESS__
    // At exit the leak checker stops every thread and looks through their memory, and it can crash on what the
    // software drivers leave behind: the fast one's threads ending meanwhile, its shader cache's writer, and the
    // thread-local blocks of the compiler it loads, whose bounds the checker misreads. Under the checker the plain
    // software driver draws, which compiles nothing, and were the fast one chosen it would draw on the calling thread
    // without a cache, unless told otherwise.
    setenv("GALLIUM_DRIVER", "softpipe", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#endif
    if (kind == Kind::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const bool driverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(fmt::format("No display: {}", SDL_GetError()));

    // Left to itself SDL falls back on drivers that show nothing, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw std::runtime_error("No display: the game needs an X11 or Wayland desktop to open its window on.");
    }
}

GlWindow::Video::~Video() {
    SDL_Quit();
}

GlWindow::GlWindow(Kind kind, const char* title, PixelSize size) : video_(kind) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }

    Uint32 shape = SDL_WINDOW_RESIZABLE;
    if (kind == Kind::FullScreen) {
        shape = SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Full screen is the window manager's to grant. Where there is none the window keeps the size it was made with,
        // so it is made as large as the screen.
        if (SDL_Rect screen; SDL_GetDisplayBounds(0, &screen) == 0) size = {screen.w, screen.h};
    }
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | shape));
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        throw std::runtime_error(
            fmt::format("OpenGL ES 3.0 is missing: {}\nInstall a graphics driver that has it; on Debian that is "
                        "libegl-mesa0 and libgl1-mesa-dri.",
                        SDL_GetError()));
    }
}

}  // namespace topsy
