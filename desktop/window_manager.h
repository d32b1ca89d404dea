#pragma once
// Whether a window manager runs that puts a window in fullscreen when asked. Without one (a bare X
// server), the request goes unanswered: the window keeps its size while SDL believes it covers the
// screen, and the picture drawn for the whole screen shows cropped in the old window.
struct SDL_Window;

namespace desktop {

// True when the desktop's window manager handles fullscreen (or the display is not X11, where the
// compositor always does); false on an X display with no window manager that says it does.
bool managerTakesFullscreen(SDL_Window* window);

}  // namespace desktop
