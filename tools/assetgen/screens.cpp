// Whole screens and what lies on them: rooms with a wall and a floor, the outdoors, panels and
// speech bubbles, words, the dimming shade, the photo frame. Panels keep a margin inside their
// box, so their outline is never cut off and they look centred where the layouts put them.
#include <cmath>
#include <string_view>
#include <utility>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Selects the marks wallpaper() lays over the wall colour. Plain adds none, so the wall stays as
// paintRoom painted it.
enum class Wallpaper { Plain, Stripes, Dots, Tiles };

// One row of Rooms: `in` is a piece of the subject's name, and the rest is how paintRoom draws the
// room for names containing it. The colours, paper and tiledFloor have no defaults, so a new row
// should set them all.
struct RoomLook {
    std::string_view in = {};
    Rgb wall, floor;
    Wallpaper paper;
    bool tiledFloor;
    // A fraction of the canvas height, not pixels: 0.56 on a canvas 1000 high puts the floor's
    // edge at 560.
    double floorAt;   // where the floor starts, down from the top
};

// The order matters, because roomOf takes the first row that matches. "scene1/breakfast/" has to
// stand before "scene1/", which would otherwise claim the breakfast pictures too. The last row is
// the default room, so new rooms go above it.
constexpr RoomLook Rooms[] = {
    {.in = "intro/bedroom/", .wall = {0.85, 0.8, 0.96}, .floor = palette::Wood, .paper = Wallpaper::Dots, .tiledFloor = false, .floorAt = 0.7},
    {.in = "intro/bathroom/", .wall = {0.75, 0.9, 0.96}, .floor = {0.9, 0.92, 0.95}, .paper = Wallpaper::Tiles, .tiledFloor = true, .floorAt = 0.75},
    // Where someone stands back in the room the floor starts above her feet.
    {.in = "scene1/breakfast/", .wall = {1.0, 0.93, 0.7}, .floor = {0.95, 0.75, 0.55}, .paper = Wallpaper::Stripes, .tiledFloor = true, .floorAt = 0.56},
    {.in = "scene1/", .wall = {1.0, 0.85, 0.78}, .floor = palette::Wood, .paper = Wallpaper::Dots, .tiledFloor = false, .floorAt = 0.5},
    {.in = "scene2/", .wall = {0.78, 0.93, 0.82}, .floor = palette::Wood, .paper = Wallpaper::Stripes, .tiledFloor = false, .floorAt = 0.72},
    {.in = "", .wall = {1.0, 0.86, 0.9}, .floor = palette::Wood, .paper = Wallpaper::Stripes, .tiledFloor = false, .floorAt = 0.52},
};

// Searches the whole name, so a row's `in` may match in the middle of a path as well as at its
// start. The reference points into the constant table and stays valid for the whole run.
const RoomLook& roomOf(const Subject& s) {
    for (const RoomLook& room : Rooms)
        if (s.name.find(room.in) != std::string::npos) return room;
    // The last row doubles as the fallback, so a caller gets a usable room for any name.
    return Rooms[std::size(Rooms) - 1];
}

// One row of Texts. `word` must equal the subject's word exactly, while `in` only has to occur
// somewhere in its name; a row that leaves `in` out applies wherever the word is used.
struct Words {
    std::string_view word = {}, in = {}, text = {};
    Rgb colour;
};

// paintWords stops at the first match, so a row with `in` must come before a row with the same
// word and no `in`. With the two "title" rows swapped, the level-up screen would show the game's
// name instead of "Well done!".
constexpr Words Texts[] = {
    {.word = "question", .in = "parentalGate/", .text = "Grown-ups: hold for 3 seconds", .colour = palette::Ink},
    {.word = "question", .text = "Exit the game?", .colour = palette::Ink},
    {.word = "title", .in = "levelUp/", .text = "Well done!", .colour = palette::Orange},
    {.word = "gameEnd", .text = "All done!", .colour = palette::Orange},
    {.word = "title", .text = "Bobbin Fair", .colour = {0.9, 0.35, 0.55}},
    {.word = "loadingText", .text = "Loading...", .colour = palette::White},
    {.word = "logo", .text = "Bobbin Fair", .colour = palette::Purple},
    {.word = "policyLink", .text = "Privacy policy", .colour = palette::Blue},
    {.word = "popupText", .in = "intro/", .text = "Good morning!", .colour = palette::Ink},
    {.word = "popupText", .in = "scene1/", .text = "Tidy up your room!", .colour = palette::Ink},
    {.word = "popupText", .in = "scene2/", .text = "Open the shop!", .colour = palette::Ink},
};

// Marks the wall from the top down to `bottom` in a slightly darker wall colour. Spacing is a
// tenth of the width in both directions, so dots and tiles keep their proportions on any canvas.
// Each pattern is gathered into one path and then filled or stroked once.
void wallpaper(Canvas& c, const RoomLook& room, double bottom) {
    cairo_t* cr = c.cr();
    double w = c.w(), step = w / 10;
    Rgb mark = darker(room.wall, 0.1);
    cairo_set_source_rgb(cr, mark.r, mark.g, mark.b);
    switch (room.paper) {
        case Wallpaper::Stripes:
            // On a canvas 1000 wide the step is 100: stripes 35 wide start at 50, 150 and so on up
            // to 950.
            for (double x = step / 2; x < w; x += step) cairo_rectangle(cr, x, 0, step * 0.35, bottom);
            cairo_fill(cr);
            break;
        case Wallpaper::Dots:
            // Alternate rows are shifted by half a step. The first row has y / step = 0.5 and
            // starts at step / 2; the next has 1.5, fails the test and starts at a full step. A
            // dot near `bottom` can reach past it, which paintRoom hides by painting the floor
            // afterwards.
            for (double y = step / 2; y < bottom; y += step)
                for (double x = fmod(y / step, 2) < 1 ? step / 2 : step; x < w; x += step) ellipse(cr, x, y, step / 10, step / 10);
            cairo_fill(cr);
            break;
        case Wallpaper::Tiles:
            for (double x = step; x < w; x += step) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x, bottom);
            }
            for (double y = step; y < bottom; y += step) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Wallpaper::Plain:
            break;
    }
}

void panelAt(Canvas& c, double x, double y, double w, double h, Rgb colour) {
    double r = std::min(w, h) * 0.1;
    roundRect(c.cr(), x, y, w, h, r);
    c.paint(colour, 2);
    roundRect(c.cr(), x + w * 0.03, y + h * 0.03, w * 0.94, h * 0.94, r * 0.8);
    c.stroke(lighter(colour, 0.6), std::max(1.0, c.outline()));
}

}  // namespace

// Paints from back to front: wall, wallpaper, floor, seams, skirting board. The floor must follow
// the wallpaper to cover dots that hang over the edge, and the skirting board comes last to cover
// the join.
void paintRoom(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    const RoomLook& room = roomOf(s);
    double floorY = h * room.floorAt;
    cairo_rectangle(cr, 0, 0, w, floorY);
    c.paint(room.wall, 0);
    wallpaper(c, room, floorY);
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    c.paint(room.floor, 0);
    Rgb seam = darker(room.floor, 0.2);
    double step = w / 8;
    if (room.tiledFloor) {
        // The lines spread towards the viewer to give depth: each lower end lies 1.6 times as far
        // from the middle as its upper end. At a width of 800, the line from x = 0 ends at -240
        // and the one from 400 runs straight down.
        for (double x = 0; x <= w; x += step) {
            cairo_move_to(cr, x, floorY);
            cairo_line_to(cr, w / 2 + (x - w / 2) * 1.6, h);
        }
        for (double y = floorY + step / 2; y < h; y += step * 0.7) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
    } else {
        // Floorboards are level lines only, a twenty-fourth of the width apart.
        for (double y = floorY + step / 3; y < h; y += step / 3) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
    }
    c.stroke(seam, 2);
    cairo_rectangle(cr, 0, floorY - h * 0.02, w, h * 0.02);   // the skirting board
    c.paint(palette::White, 0);
}

// Draws sky, sun and clouds, then hills and ground. A street has its horizon higher, at 0.62 of
// the height instead of 0.7, which leaves room for the road.
void paintOutdoors(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    bool street = s.word == "street";
    double ground = h * (street ? 0.62 : 0.7);
    cairo_rectangle(cr, 0, 0, w, ground);
    c.paint(palette::Sky, 0);
    ellipse(cr, w * 0.82, h * 0.1, w * 0.08, w * 0.08);
    c.paint(palette::Yellow, 0.5);
    for (double x : {0.2, 0.55}) {   // clouds
        ellipse(cr, w * x, h * 0.16, w * 0.1, h * 0.03);
        ellipse(cr, w * (x + 0.06), h * 0.14, w * 0.08, h * 0.035);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    // Hills, then the grass in front of them.
    ellipse(cr, w * 0.2, ground, w * 0.45, h * 0.12);
    // Both hills are centred on the horizon, so the grass painted next hides their lower halves
    // and only the domes remain.
    ellipse(cr, w * 0.8, ground, w * 0.5, h * 0.1);
    c.paint(darker(palette::Grass, 0.1), 0);
    cairo_rectangle(cr, 0, ground, w, h - ground);
    c.paint(palette::Grass, 0);
    if (street) {
        // The road runs from 0.80 to 0.94 of the height. The dashes, from 0.865 to 0.875, lie on
        // its middle line at 0.87, and the pavement's edge ends exactly where the road begins.
        // Moving the road means moving all three.
        cairo_rectangle(cr, 0, h * 0.8, w, h * 0.14);
        c.paint(palette::Grey, 0);
        for (double x = w * 0.05; x < w; x += w * 0.2) {
            cairo_rectangle(cr, x, h * 0.865, w * 0.1, h * 0.01);
        }
        c.paint(palette::White, 0);
        cairo_rectangle(cr, 0, h * 0.78, w, h * 0.02);   // the pavement's edge
        c.paint(palette::Cream, 0);
    } else {
        for (int i = 0; i < 7; ++i) {   // flowers in the grass
            // Seven flowers spread from 0.08 to 0.92 of the width. Their depth in the grass cycles
            // through 0.3, 0.5 and 0.7, so they don't stand in a row.
            double x = w * (0.08 + i * 0.14), y = ground + (h - ground) * (0.3 + (i % 3) * 0.2);
            ellipse(cr, x, y, w * 0.015, w * 0.015);
            c.paint(i % 2 ? palette::Pink : palette::Yellow, 0);
        }
    }
}

void paintShopFront(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_rectangle(cr, w * 0.04, h * 0.14, w * 0.92, h * 0.86);
    c.paint({1.0, 0.9, 0.8}, 1.5);
    // The awning in stripes, the window with a dress in it, the sign.
    for (int i = 0; i < 8; ++i) {
        // Eight stripes of 0.12 cover 0.02 to 0.98 of the width, overhanging the wall by 0.02 on
        // each side. Each ends in a point at 0.3 of the height.
        double x = w * (0.02 + i * 0.12);
        polygon(cr, {x, h * 0.14, x + w * 0.12, h * 0.14, x + w * 0.12, h * 0.26, x + w * 0.06, h * 0.3, x, h * 0.26});
        c.paint(i % 2 ? palette::White : palette::Pink, 0.6);
    }
    roundRect(cr, w * 0.1, h * 0.02, w * 0.8, h * 0.11, 8);
    c.paint(palette::Purple);
    c.text("Tailor", w / 2, h * 0.075, h * 0.07, palette::White, w * 0.7);
    roundRect(cr, w * 0.08, h * 0.38, w * 0.5, h * 0.4, 6);
    c.paint(palette::Sky, 1.5);
    topPath(c, w * 0.23, h * 0.44, w * 0.2, h * 0.28, true);
    fillCloth(c, palette::Cloth[0], 1);
}

// The board test comes first, so a name containing "/part2/" gets the sheet of paper whatever its
// word or folder.
void paintPanel(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h(), m = std::max(4.0, c.small() * 0.03);
    bool board = s.name.find("/part2/") != std::string::npos;
    panelAt(c, m, m, w - 2 * m, h - 2 * m, board ? palette::Wood : palette::Panel);
    cairo_t* cr = c.cr();
    if (board) {   // the design panel: a sheet of paper on a board
        roundRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.84, 6);
        c.paint(palette::White);
    } else if (s.word == "policyPanel") {   // lines of small print
        // Lines from 0.55 of the height on are shorter, like the end of a paragraph.
        for (double y = h * 0.2; y < h * 0.6; y += h * 0.05) {
            roundRect(cr, w * 0.14, y, w * (y < h * 0.55 ? 0.72 : 0.4), h * 0.015, 2);
            c.paint(palette::Grey, 0);
        }
    } else if (s.folder == "levelUp") {   // a ribbon along the top
        // Starts at a fifth of the margin, above the panel's own top edge at `m`, so the ribbon
        // laps over it.
        roundRect(cr, w * 0.12, m * 0.2, w * 0.76, h * 0.1, h * 0.03);
        c.paint(palette::Red);
    }
}

void paintBubble(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h(), m = std::max(4.0, c.small() * 0.03);
    roundRect(cr, m, m, w - 2 * m, h * 0.82 - m, std::min(w, h) * 0.2);
    // The tail's top, at 0.7 of the height, lies inside the body, which ends at 0.82, so the two
    // join without a gap.
    polygon(cr, {w * 0.22, h * 0.7, w * 0.36, h * 0.7, w * 0.18, h - m});
    c.paint(palette::White, 1.5);
    // The story's bubbles carry their words on a picture of their own; a customer's says the
    // new clothes are ready with a thumbs-up among stars.
    if (s.who == Who::TailorGirl || s.who == Who::Nobody) return;
    thumbsUp(c, w * 0.3, h * 0.12, w * 0.4, h * 0.56);
    for (auto [x, y] : {std::pair{0.2, 0.25}, {0.8, 0.22}, {0.78, 0.6}})
        starPath(cr, w * x, h * y, c.small() * 0.07);
    c.paint(palette::Gold);
}

// Looks up the text and colour in Texts; a word with no matching row is drawn as itself in ink.
void paintWords(Canvas& c, const Subject& s) {
    const Words* words = nullptr;
    for (const Words& candidate : Texts)
        if (candidate.word == s.word && (candidate.in.empty() || s.name.find(candidate.in) != std::string::npos)) {
            words = &candidate;
            break;
        }
    std::string text = words ? std::string(words->text) : s.word;
    Rgb colour = words ? words->colour : palette::Ink;
    double w = c.w(), h = c.h();
    if (s.word == "logo") {   // a spool beside the name
        Subject spool;
        spool.number = 0;
        // The scale squeezes the spool's drawing to a fifth of the width and 0.7 of the height.
        // Without the restore, the name drawn next would be squeezed and shifted too.
        cairo_save(c.cr());
        cairo_translate(c.cr(), w * 0.05, h * 0.15);
        cairo_scale(c.cr(), 0.2, 0.7);
        paintSpool(c, spool);
        cairo_restore(c.cr());
        c.text(text, w * 0.6, h / 2, h * 0.3, colour, w * 0.7);
        return;
    }
    // The game's name sits on a plate of its own, over whatever the screen shows.
    if (s.word == "title" && s.folder != "levelUp") {
        double m = std::max(4.0, c.small() * 0.04);
        roundRect(c.cr(), m, m, w - 2 * m, h - 2 * m, h * 0.3);
        c.paint(palette::Cream, 2);
    }
    // Light words get a dark edge so they read on any background.
    if (colour.r + colour.g + colour.b > 2.4) {
        for (double dx : {-1.5, 1.5})
            for (double dy : {-1.5, 1.5}) c.text(text, w / 2 + dx, h / 2 + dy, h * 0.55, palette::Ink, w * 0.84);
    }
    c.text(text, w / 2, h / 2, h * 0.55, colour, w * 0.84);
    if (s.word == "policyLink") {
        cairo_move_to(c.cr(), w * 0.12, h * 0.85);
        cairo_line_to(c.cr(), w * 0.88, h * 0.85);
        c.stroke(colour, std::max(1.0, h / 20));
    }
}

void paintShade(Canvas& c, const Subject&) {
    // Black at 0.55 opacity lets 45% of what lies behind show through.
    cairo_set_source_rgba(c.cr(), 0, 0, 0, 0.55);
    cairo_paint(c.cr());
}

void paintBlack(Canvas& c, const Subject&) {
    cairo_set_source_rgb(c.cr(), 0, 0, 0);
    cairo_paint(c.cr());
}

void paintStars(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    if (s.folder == "levelUp") {
        // The middle star is larger and sits higher than its neighbours. On a 300 by 100 canvas
        // the centres are at 60, 150 and 240, with radii of 36, 46 and 36.
        for (int i = 0; i < 3; ++i) {
            double r = h * (i == 1 ? 0.46 : 0.36);
            starPath(cr, w * (0.2 + i * 0.3), h * (i == 1 ? 0.5 : 0.58), r);
            c.paint(palette::Gold, 1.5);
        }
        return;
    }
    // Each row holds x as a fraction of the width, y as a fraction of the height, and a radius as
    // a fraction of the width.
    const double sparkles[][3] = {{0.1, 0.2, 0.06}, {0.3, 0.6, 0.04}, {0.5, 0.15, 0.05}, {0.7, 0.7, 0.06},
                                  {0.9, 0.3, 0.05}, {0.2, 0.85, 0.03}, {0.8, 0.9, 0.03}};
    for (const auto& p : sparkles) {
        starPath(cr, w * p[0], h * p[1], w * p[2]);
        c.paint(palette::Yellow, 0.5);
    }
}

// Track and fill share one shape, so at equal canvas sizes one lies exactly over the other. A
// corner radius of half the inner height makes the ends half circles.
void paintBar(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h(), m = std::max(1.0, c.outline());
    bool track = s.word == "strip";
    roundRect(c.cr(), m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    c.paint(track ? palette::Cream : palette::Green, track ? 1.5 : 0.5);
}

void paintCaptureFrame(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h(), border = c.small() * 0.05;
    // A photo's white border around an open window: the photo shows the scene through it.
    cairo_rectangle(cr, 0, 0, w, h);
    roundRect(cr, border, border, w - 2 * border, h - 2 * border, border * 0.6);
    // With the even-odd rule, the inner box lies inside two outlines and stays unpainted, leaving
    // only the border. The rule is lasting cairo state, so it is set back to winding before
    // anything else is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.paint(palette::White, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The opening is traced again by itself, so the grey line follows its edge and not the
    // picture's outer edge.
    roundRect(cr, border, border, w - 2 * border, h - 2 * border, border * 0.6);
    c.stroke(palette::Grey, std::max(2.0, border * 0.12));
    // Corner marks, as in a camera's viewfinder.
    double len = c.small() * 0.12, in = border * 1.6;
    const double corners[][2] = {{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}};
    for (const auto& p : corners) {
        // The arms point towards the middle from whichever corner they start. With c.small() at
        // 500, the top left mark runs from (100, 40) to (40, 40) and down to (40, 100).
        double dx = p[0] < w / 2 ? len : -len, dy = p[1] < h / 2 ? len : -len;
        cairo_move_to(cr, p[0] + dx, p[1]);
        cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[0], p[1] + dy);
    }
    c.stroke(palette::White, std::max(2.0, border * 0.25));
}

void paintGrid(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h(), m = std::max(3.0, c.small() * 0.03);
    panelAt(c, m, m, w - 2 * m, h - 2 * m, palette::Cream);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Three columns of 0.26 with gaps of 0.05 fill 0.06 to 0.94 of the width, so the side
            // margins match.
            roundRect(cr, w * (0.06 + col * 0.31), h * (0.08 + row * 0.45), w * 0.26, h * 0.38, 6);
            c.stroke(palette::Grey, std::max(1.0, c.outline() * 0.6));
        }
}

void paintAdCard(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    panelAt(c, w * 0.04, h * 0.04, w * 0.92, h * 0.92, palette::Sky);
    // The star sits a little above the middle to leave room for the word below it.
    starPath(c.cr(), w / 2, h * 0.45, w * 0.28);
    c.paint(palette::Yellow);
    c.text("AD", w / 2, h * 0.82, h * 0.12, palette::Ink);
}

void paintAppIcon(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    // The badge shares nothing with the app icon below, so this branch returns once it is drawn.
    if (s.word == "newImg") {   // a "new" badge
        starPath(c.cr(), w / 2, h / 2, w * 0.47);
        c.paint(palette::Red);
        c.text("NEW", w / 2, h * 0.52, h * 0.18, palette::White, w * 0.5);
        return;
    }
    roundRect(c.cr(), w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.2);
    c.paint(palette::Purple);
    topPath(c, w * 0.25, h * 0.25, w * 0.5, h * 0.5, true);
    fillCloth(c, palette::Yellow, 1);
}

void paintSparkle(Canvas& c, const Subject&) {
    starPath(c.cr(), c.w() / 2, c.h() / 2, c.small() * 0.46);
    c.paint(palette::White, 0);   // white, so the emitter's colour tints it
}

void paintUnknown(Canvas& c, const Subject& s) {
    // Something no row describes: a tile in a colour of its own with its word on it.
    double w = c.w(), h = c.h();
    // Hashing the full name gives a picture the same colour on every run, though different names
    // may share one of the six. The remainder is taken while the hash is still unsigned, which
    // keeps the index within 0 to 5; a cast to int first could make it negative.
    uint32_t hash = nameHash(s.name);
    roundRect(c.cr(), 2, 2, w - 4, h - 4, c.small() * 0.12);
    c.paint(clothColour(static_cast<int>(hash % 6)));
    c.text(s.word.empty() ? "?" : s.word, w / 2, h / 2, std::min(h * 0.3, 28.0), palette::Ink, w * 0.85);
}

}  // namespace assetgen
