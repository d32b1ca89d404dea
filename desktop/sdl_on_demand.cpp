// SDL, opened when the runner first calls it. Only the window and its speakers call SDL, so a
// headless run never loads it, nor the dozens of libraries it pulls in (X11, Wayland, the sound
// servers): loading those took a fifth of
// a headless start. Each function below keeps SDL's own declaration, from its headers, and hands
// the call to the library's, looked up once.
//
// When a library cannot be opened, the window and the speakers find out the way they find out
// there is no display or no sound device: their first call (SDL_InitSubSystem) fails with the reason as SDL's error text, and the runner goes on headless or silent.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

struct Library {
    explicit Library(const char* name) : file(name) {}
    const char* file;
    void* handle = nullptr;
    std::string why;   // dlopen's reason when it could not be opened
    std::once_flag tried;
};

Library sdl("libSDL2-2.0.so.0");

bool opened(Library& library) {
    std::call_once(library.tried, [&library] {
        library.handle = dlopen(library.file, RTLD_NOW | RTLD_LOCAL);
        if (!library.handle) library.why = std::string("cannot load ") + library.file + ": " + dlerror();
    });
    return library.handle != nullptr;
}

// Past the first call a missing library or function is a fault of the build, not of the input.
template <typename Function>
Function resolve(Library& library, const char* name) {
    void* found = opened(library) ? dlsym(library.handle, name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "bobbinfair-desktop: %s\n",
                     library.handle ? (std::string(name) + " is not in " + library.file).c_str() : library.why.c_str());
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

template <typename Function>
struct Returns;
template <typename Result, typename... Arguments>
struct Returns<Result (*)(Arguments...)> {
    using Type = Result;
};

}  // namespace

// NAME (PARAMETERS) calls the library's NAME with ARGUMENTS.
#define BF_ON_DEMAND(library, name, parameters, arguments)                          \
    Returns<decltype(&::name)>::Type SDLCALL name parameters {                      \
        static const auto real = resolve<decltype(&::name)>(library, #name);        \
        return real arguments;                                                      \
    }

extern "C" {

int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    if (!opened(sdl)) return -1;   // SDL_GetError says why
    static const auto real = resolve<decltype(&::SDL_InitSubSystem)>(sdl, "SDL_InitSubSystem");
    return real(flags);
}

const char* SDLCALL SDL_GetError(void) {
    if (!opened(sdl)) return sdl.why.c_str();
    static const auto real = resolve<decltype(&::SDL_GetError)>(sdl, "SDL_GetError");
    return real();
}

BF_ON_DEMAND(sdl, SDL_QuitSubSystem, (Uint32 flags), (flags))
BF_ON_DEMAND(sdl, SDL_OpenAudioDevice,
             (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
             (device, capture, desired, obtained, changes))
BF_ON_DEMAND(sdl, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
BF_ON_DEMAND(sdl, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
BF_ON_DEMAND(sdl, SDL_GetDesktopDisplayMode, (int display, SDL_DisplayMode* mode), (display, mode))
BF_ON_DEMAND(sdl, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags))
BF_ON_DEMAND(sdl, SDL_DestroyWindow, (SDL_Window * window), (window))
BF_ON_DEMAND(sdl, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
BF_ON_DEMAND(sdl, SDL_GetWindowFlags, (SDL_Window * window), (window))
BF_ON_DEMAND(sdl, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
BF_ON_DEMAND(sdl, SDL_PollEvent, (SDL_Event * event), (event))
BF_ON_DEMAND(sdl, SDL_OpenURL, (const char* url), (url))
BF_ON_DEMAND(sdl, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
BF_ON_DEMAND(sdl, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
BF_ON_DEMAND(sdl, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
BF_ON_DEMAND(sdl, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h))
BF_ON_DEMAND(sdl, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
BF_ON_DEMAND(sdl, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
             (texture, rect, pixels, pitch))
BF_ON_DEMAND(sdl, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
BF_ON_DEMAND(sdl, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
BF_ON_DEMAND(sdl, SDL_SetWindowBordered, (SDL_Window * window, SDL_bool bordered), (window, bordered))
BF_ON_DEMAND(sdl, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
BF_ON_DEMAND(sdl, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
BF_ON_DEMAND(sdl, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
BF_ON_DEMAND(sdl, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
BF_ON_DEMAND(sdl, SDL_GetDisplayBounds, (int display, SDL_Rect* rect), (display, rect))
BF_ON_DEMAND(sdl, SDL_RenderCopy,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target),
             (renderer, texture, source, target))
BF_ON_DEMAND(sdl, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
BF_ON_DEMAND(sdl, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
             (renderer, r, g, b, a))
BF_ON_DEMAND(sdl, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode mode), (renderer, mode))
BF_ON_DEMAND(sdl, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
BF_ON_DEMAND(sdl, SDL_RenderDrawRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
BF_ON_DEMAND(sdl, SDL_RenderDrawLine, (SDL_Renderer * renderer, int x1, int y1, int x2, int y2),
             (renderer, x1, y1, x2, y2))


}  // extern "C"
