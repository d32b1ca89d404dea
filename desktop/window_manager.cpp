#include "desktop/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace desktop {

namespace {

// Xlib's few calls this needs, from the copy SDL has already loaded: the runner does not link X11.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XDefaultRootWindow) defaultRoot = nullptr;

    Xlib() {
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!library) return;
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(library, "XInternAtom"));
        getWindowProperty = reinterpret_cast<decltype(getWindowProperty)>(dlsym(library, "XGetWindowProperty"));
        free = reinterpret_cast<decltype(free)>(dlsym(library, "XFree"));
        defaultRoot = reinterpret_cast<decltype(defaultRoot)>(dlsym(library, "XDefaultRootWindow"));
    }
    bool usable() const { return internAtom && getWindowProperty && free && defaultRoot; }
};

}  // namespace

bool managerTakesFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    static const Xlib x;
    if (!x.usable()) return true;
    // A window manager that follows the desktop conventions names its own window on the root's
    // _NET_SUPPORTING_WM_CHECK; with none there, nobody answers a fullscreen request.
    Display* display = info.info.x11.display;
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    unsigned long items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    const bool found = x.getWindowProperty(display, x.defaultRoot(display), check, 0, 1, False, AnyPropertyType, &type,
                                           &format, &items, &after, &data) == Success &&
                       items > 0;
    if (data) x.free(data);
    return found;
}

}  // namespace desktop
