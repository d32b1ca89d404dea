/*
 * Paints flat shapes over whatever the renderer already holds, working out each position from the
 * sizes passed in and keeping nothing between calls. Later shapes cover earlier ones, so
 * backgrounds are filled before edges and signs. The translucent colours blend only if the
 * renderer's draw blend mode allows it, and that mode is left as found. volumeBarArea gives the
 * rectangle that drawVolumeBar then fills.
 */
#include "desktop/window_overlays.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

struct Colour {
    Uint8 r, g, b, a;
};

const Colour BannerFill{238, 196, 64, 255};
const Colour BannerEdge{150, 110, 20, 255};
const Colour Shade{0, 0, 0, 170};
const Colour CardFill{250, 250, 245, 255};
const Colour CardEdge{60, 120, 200, 255};
const Colour Cross{200, 40, 40, 255};
const Colour Sign{255, 255, 255, 230};
const Colour BarEmpty{80, 80, 80, 200};
const Colour BarFull{120, 220, 120, 255};
constexpr float CardWidth = 0.7f, CardHeight = 0.5f;   // of the window
constexpr int VolumeSteps = 10;

void fill(SDL_Renderer* r, const SDL_Rect& box, Colour c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &box);
}

// The ring thickens inwards: box is a copy that loses a pixel on every side per pass, so the
// outline stays within the area given.
void outline(SDL_Renderer* r, SDL_Rect box, Colour c, int thickness) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int i = 0; i < thickness; ++i) {
        SDL_RenderDrawRect(r, &box);
        box = {box.x + 1, box.y + 1, box.w - 2, box.h - 2};
    }
}

// Five lines a pixel apart thicken each diagonal. The shift is sideways, so the ends reach 2
// pixels past the box at left and right.
void cross(SDL_Renderer* r, const SDL_Rect& box, Colour c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int d = -2; d <= 2; ++d) {
        SDL_RenderDrawLine(r, box.x + d, box.y, box.x + box.w + d, box.y + box.h);
        SDL_RenderDrawLine(r, box.x + box.w + d, box.y, box.x + d, box.y + box.h);
    }
}

// Block letters five rows high, so the card reads without a font: "AD" and the digits 0 to 9.
const char* const AdGlyphs[5] = {
    " ###  #### ",
    "#   # #   #",
    "##### #   #",
    "#   # #   #",
    "#   # #### ",
};
const char* const DigitGlyphs[10][5] = {
    {"###", "# #", "# #", "# #", "###"}, {" # ", "## ", " # ", " # ", "###"}, {"###", "  #", "###", "#  ", "###"},
    {"###", "  #", "###", "  #", "###"}, {"# #", "# #", "###", "  #", "  #"}, {"###", "#  ", "###", "  #", "###"},
    {"###", "#  ", "###", "# #", "###"}, {"###", "  #", "  #", "  #", "  #"}, {"###", "# #", "###", "# #", "###"},
    {"###", "# #", "###", "  #", "###"},
};

// Each of the five rows must hold at least `columns` characters, as their length is not checked.
void blocks(SDL_Renderer* r, const char* const* rows, int columns, int left, int top, int block, Colour c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < columns; ++column)
            if (rows[row][column] == '#') {
                SDL_Rect cell{left + column * block, top + row * block, block, block};
                SDL_RenderFillRect(r, &cell);
            }
}

}  // namespace

void drawBannerStrip(SDL_Renderer* r, int width, int stripHeight) {
    SDL_Rect strip{0, 0, width, stripHeight};
    fill(r, strip, BannerFill);
    // A strip 1 pixel tall gets a single ring, since a second would shrink its box to a negative
    // height.
    outline(r, strip, BannerEdge, std::min(2, stripHeight));
}

void drawAdCard(SDL_Renderer* r, int width, int height, int secondsLeft) {
    fill(r, SDL_Rect{0, 0, width, height}, Shade);
    SDL_Rect card{int(width * (1 - CardWidth) / 2), int(height * (1 - CardHeight) / 2), int(width * CardWidth),
                  int(height * CardHeight)};
    fill(r, card, CardFill);
    outline(r, card, CardEdge, 4);
    // In a 400 by 600 window the card is 280 by 300 and a block 18, so the 11 columns take 198
    // pixels with 41 to spare on either side.
    const int block = std::max(1, card.w / 15);
    blocks(r, AdGlyphs, 11, card.x + (card.w - 11 * block) / 2, card.y + (card.h - 5 * block) / 2, block, CardEdge);
    // Top right: the seconds until it closes itself, as a real ad shows them, or the close cross.
    const int size = card.w / 10;
    const SDL_Rect corner{card.x + card.w - size * 3 / 2, card.y + size / 2, size, size};
    if (secondsLeft > 0) {
        const int digitBlock = std::max(1, size / 5);
        // There is room for one digit, so 12 seconds show as 9.
        blocks(r, DigitGlyphs[std::min(secondsLeft, 9)], 3, corner.x + (size - 3 * digitBlock) / 2, corner.y, digitBlock,
               Cross);
    } else {
        cross(r, corner, Cross);
    }
}

void drawPauseSign(SDL_Renderer* r, int width, int height) {
    fill(r, SDL_Rect{0, 0, width, height}, Shade);
    // The sign is three bars wide (bar, gap, bar): at 400 by 600 a bar is 33 by 132 and left is
    // 200 - 49 = 151.
    const int bar = std::max(4, std::min(width, height) / 12), tall = bar * 4;
    const int top = (height - tall) / 2, left = width / 2 - bar * 3 / 2;
    fill(r, SDL_Rect{left, top, bar, tall}, Sign);
    fill(r, SDL_Rect{left + bar * 2, top, bar, tall}, Sign);
}

SDL_Rect volumeBarArea(int width, int height, int stripHeight) {
    // In the banner's strip when it shows: the host's own room, where the game puts nothing. Else
    // a thin bar along the top edge, where the screens keep their buttons clear of the middle.
    const int tall = stripHeight > 0 ? std::max(4, stripHeight * 3 / 5) : std::max(4, height / 30);
    const int top = stripHeight > 0 ? (stripHeight - tall) / 2 : std::max(1, height / 120);
    // At 400 by 600 without a strip, tall is 20 and wide is min(160, 120) = 120. A strip of 50
    // gives tall 30, and the window's width then limits wide to 160.
    const int wide = std::min(width * 2 / 5, tall * 6);
    return SDL_Rect{(width - wide) / 2, top, wide, tall};
}

void drawVolumeBar(SDL_Renderer* r, const SDL_Rect& area, float volume) {
    const int gap = std::max(1, area.w / (VolumeSteps * 5));
    // Division drops the remainder: an area 120 wide gives gaps of 2 and steps of 10, which fill
    // 118 and leave 2 unused at the right.
    const int step = (area.w - (VolumeSteps - 1) * gap) / VolumeSteps;
    // Rounding keeps a volume a hair under 0.7 at seven lit steps, where truncating would show
    // six.
    const int lit = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * VolumeSteps));
    for (int i = 0; i < VolumeSteps; ++i) {
        // Each step a little taller than the one before: louder to the right.
        const int h = area.h * (i + 3) / (VolumeSteps + 2);
        fill(r, SDL_Rect{area.x + i * (step + gap), area.y + area.h - h, step, h}, i < lit ? BarFull : BarEmpty);
    }
}

}  // namespace desktop
