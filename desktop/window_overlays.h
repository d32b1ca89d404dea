#pragma once
// What the window draws over the game, with SDL's own shapes (no font, no picture files): the
// banner strip, the ad card with its countdown or close cross, the pause sign and the volume bar.
#include <SDL_rect.h>

struct SDL_Renderer;

namespace desktop {

void drawBannerStrip(SDL_Renderer* r, int width, int stripHeight);
// `secondsLeft` > 0: the countdown digit; 0: the close cross (the card waits for a click).
void drawAdCard(SDL_Renderer* r, int width, int height, int secondsLeft);
void drawPauseSign(SDL_Renderer* r, int width, int height);
// Where the volume bar shows: over nothing a child taps (see window_overlays.cpp).
SDL_Rect volumeBarArea(int width, int height, int stripHeight);
void drawVolumeBar(SDL_Renderer* r, const SDL_Rect& area, float volume);

}  // namespace desktop
