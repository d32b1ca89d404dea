// SDL and its mixer, opened when the runner first calls them. Only the window and its speakers
// call SDL, so a headless run never loads it, nor the seventy-odd libraries it pulls in (the
// mixer's codecs and synthesiser, X11, Wayland, the sound servers): loading those took a fifth of
// a headless start. Each function below keeps SDL's own declaration, from its headers, and hands
// the call to the library's, looked up once.
//
// When a library cannot be opened, the window and the speakers find out the way they find out
// there is no display or no sound device: their first call (SDL_InitSubSystem, Mix_OpenAudio)
// fails with the reason as SDL's error text, and the runner goes on headless or silent.
#include <SDL.h>
#include <SDL_mixer.h>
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
Library mixer("libSDL2_mixer-2.0.so.0");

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

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    if (!opened(mixer)) {
        static const auto setError = resolve<decltype(&::SDL_SetError)>(sdl, "SDL_SetError");
        return setError("%s", mixer.why.c_str());   // -1, and Mix_GetError says why
    }
    static const auto real = resolve<decltype(&::Mix_OpenAudio)>(mixer, "Mix_OpenAudio");
    return real(frequency, format, channels, chunksize);
}

BF_ON_DEMAND(sdl, SDL_QuitSubSystem, (Uint32 flags), (flags))
BF_ON_DEMAND(sdl, SDL_TLSCleanup, (void), ())
BF_ON_DEMAND(sdl, SDL_GetDesktopDisplayMode, (int display, SDL_DisplayMode* mode), (display, mode))
BF_ON_DEMAND(sdl, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags))
BF_ON_DEMAND(sdl, SDL_DestroyWindow, (SDL_Window * window), (window))
BF_ON_DEMAND(sdl, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
BF_ON_DEMAND(sdl, SDL_GetWindowFlags, (SDL_Window * window), (window))
BF_ON_DEMAND(sdl, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
BF_ON_DEMAND(sdl, SDL_PollEvent, (SDL_Event * event), (event))
BF_ON_DEMAND(sdl, SDL_OpenURL, (const char* url), (url))
BF_ON_DEMAND(sdl, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
BF_ON_DEMAND(sdl, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
BF_ON_DEMAND(sdl, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
BF_ON_DEMAND(sdl, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
BF_ON_DEMAND(sdl, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h))
BF_ON_DEMAND(sdl, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
BF_ON_DEMAND(sdl, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
             (texture, rect, pixels, pitch))
BF_ON_DEMAND(sdl, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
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

BF_ON_DEMAND(mixer, Mix_CloseAudio, (void), ())
BF_ON_DEMAND(mixer, Mix_AllocateChannels, (int channels), (channels))
BF_ON_DEMAND(mixer, Mix_LoadWAV_RW, (SDL_RWops * source, int freeSource), (source, freeSource))
BF_ON_DEMAND(mixer, Mix_LoadMUSType_RW, (SDL_RWops * source, Mix_MusicType type, int freeSource),
             (source, type, freeSource))
BF_ON_DEMAND(mixer, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
BF_ON_DEMAND(mixer, Mix_FreeMusic, (Mix_Music * music), (music))
BF_ON_DEMAND(mixer, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
BF_ON_DEMAND(mixer, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops))
BF_ON_DEMAND(mixer, Mix_HaltChannel, (int channel), (channel))
BF_ON_DEMAND(mixer, Mix_HaltMusic, (void), ())
BF_ON_DEMAND(mixer, Mix_Pause, (int channel), (channel))
BF_ON_DEMAND(mixer, Mix_Resume, (int channel), (channel))
BF_ON_DEMAND(mixer, Mix_PauseMusic, (void), ())
BF_ON_DEMAND(mixer, Mix_ResumeMusic, (void), ())
BF_ON_DEMAND(mixer, Mix_Volume, (int channel, int volume), (channel, volume))
BF_ON_DEMAND(mixer, Mix_VolumeMusic, (int volume), (volume))
BF_ON_DEMAND(mixer, Mix_MasterVolume, (int volume), (volume))
BF_ON_DEMAND(mixer, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right))

}  // extern "C"
