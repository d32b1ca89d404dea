// The tools the girl works with, each drawn as what it is, filling its box.
#include <cmath>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Draws the hand tools as layered cairo shapes scaled to the box, with parts overlapping slightly
// so that no seams open between them. The iron and the toothbrush change with the subject's word;
// the needle, spool and thread pad change with its number. The last painter has no shapes of its
// own: it picks one of the others by number and hands it an adjusted copy of the subject. The comb
// and toothbrush share one helper, which centres each line in an equal slot and makes it half a
// slot wide, so lines and gaps match until the minimum width applies.
void bristles(Canvas& c, double x, double y, double w, double h, int count, Rgb colour) {
    for (int i = 0; i < count; ++i) {
        double bx = x + w * (i + 0.5) / count;
        cairo_move_to(c.cr(), bx, y);
        cairo_line_to(c.cr(), bx, y + h);
    }
    c.stroke(colour, std::max(1.0, w / count * 0.5));
}

}  // namespace

void paintIron(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // Only this exact spelling gives the press; any other word draws the ordinary iron, and
    // paintToolBoxItem relies on that.
    bool press = s.word == "straightner";   // the steam press: flatter, another colour
    Rgb body = press ? palette::Purple : palette::Blue;
    // The sole plate pointing left, the body, the handle.
    cairo_move_to(cr, w * 0.04, h * 0.9);
    // The first control point sets how steeply the front rises. In a box 100 high it lies at 55
    // for the press and 45 for the iron, so the press has the lower nose.
    cairo_curve_to(cr, w * 0.1, h * (press ? 0.55 : 0.45), w * 0.4, h * 0.4, w * 0.96, h * 0.42);
    cairo_line_to(cr, w * 0.96, h * 0.9);
    cairo_close_path(cr);
    c.paint(body);
    roundRect(cr, w * 0.04, h * 0.84, w * 0.92, h * 0.12, h * 0.04);
    c.paint(palette::Metal);
    cairo_move_to(cr, w * 0.45, h * 0.44);
    cairo_curve_to(cr, w * 0.5, h * 0.05, w * 0.88, h * 0.05, w * 0.9, h * 0.42);
    c.stroke(darker(body, 0.3), std::max(3.0, h * 0.12));
    ellipse(cr, w * 0.68, h * 0.64, w * 0.05, w * 0.05);
    c.paint(press ? palette::Yellow : palette::Red, 0.5);
}

void paintScissors(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // Two blades crossing at the screw, two finger rings at the left.
    polygon(cr, {w * 0.4, h * 0.42, w * 0.98, h * 0.2, w * 0.45, h * 0.58});
    c.paint(palette::Metal);
    polygon(cr, {w * 0.4, h * 0.58, w * 0.98, h * 0.8, w * 0.45, h * 0.42});
    c.paint(palette::Metal);
    for (double y : {0.28, 0.72}) {
        ellipse(cr, w * 0.2, h * y, w * 0.16, h * 0.22);
        // Even-odd turns the two ellipses into a ring with an open finger hole. The rule is put
        // back after the fill because it stays in the context and would affect later shapes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipse(cr, w * 0.2, h * y, w * 0.09, h * 0.12);
        c.paint(palette::Red);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    ellipse(cr, w * 0.44, h * 0.5, h * 0.06, h * 0.06);
    c.paint(palette::Ink, 0);
}

void paintNeedle(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The thickness starts again after four numbers: in a box 100 wide, 0 to 3 give 14, 18, 22 and
    // 26, and 4 gives 14 again. Even the thickest needle is narrower than the coloured cap, which
    // is 60 wide.
    double thick = w * (0.14 + 0.04 * (s.number % 4));   // needle h is a little thicker than h - 1
    polygon(cr, {w / 2 - thick / 2, h * 0.05, w / 2 + thick / 2, h * 0.05, w / 2 + thick / 2, h * 0.75, w / 2, h * 0.98,
                 w / 2 - thick / 2, h * 0.75});
    c.paint(palette::Metal);
    ellipse(cr, w / 2, h * 0.14, thick * 0.22, h * 0.05);   // the eye
    c.paint(palette::White, 0);
    roundRect(cr, w * 0.2, h * 0.02, w * 0.6, h * 0.06, 2);
    c.paint(clothColour(s.number));
}

void paintSpool(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.12, h * 0.02, w * 0.76, h * 0.12, 3);
    c.paint(palette::Wood);
    roundRect(cr, w * 0.12, h * 0.86, w * 0.76, h * 0.12, 3);
    c.paint(palette::Wood);
    roundRect(cr, w * 0.2, h * 0.12, w * 0.6, h * 0.76, 4);
    // Doubling the number uses only the even cloth colours, so spools 0, 1 and 2 get colours 0, 2
    // and 4 and spool 3 starts over. paintThreadPad doubles it too, which keeps a pad in the same
    // colour as the spool of its number.
    c.paint(clothColour(s.number * 2));
    // Eight slanted lines stand for the wound thread. The last starts at 0.83 of the height and
    // drops to 0.86, still on the thread, which ends at 0.88.
    for (double y = h * 0.2; y < h * 0.85; y += h * 0.09) {
        cairo_move_to(cr, w * 0.22, y);
        cairo_line_to(cr, w * 0.78, y + h * 0.03);
    }
    c.stroke(darker(clothColour(s.number * 2), 0.25), 1);
}

void paintThreadPad(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.04, h * 0.1, w * 0.92, h * 0.8, h * 0.3);
    c.paint(palette::Cream);
    cairo_move_to(cr, w * 0.1, h * 0.5);
    cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.6, h * 0.9, w * 0.9, h * 0.4);
    // The colour index must stay the same as in paintSpool, or pad and spool of one number would
    // no longer match.
    c.stroke(clothColour(s.number * 2), std::max(2.0, h * 0.12));
}

void paintChalk(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    polygon(cr, {w * 0.2, h * 0.02, w * 0.8, h * 0.02, w * 0.8, h * 0.8, w * 0.5, h * 0.98, w * 0.2, h * 0.8});
    c.paint(palette::White);
    roundRect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.3, 2);
    c.paint(palette::Blue);
}

void paintTape(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.01, h * 0.1, w * 0.98, h * 0.8, 2);
    c.paint(palette::Yellow);
    // One declaration holds both variables, so the counter i is a double too and needs the cast
    // before the remainder. Marks 0, 5, 10 and so on are long. In a box 200 wide the marks are 5
    // apart.
    for (double x = w * 0.03, i = 0; x < w * 0.98; x += w / 40, ++i) {
        cairo_move_to(cr, x, h * 0.12);
        cairo_line_to(cr, x, h * (static_cast<int>(i) % 5 == 0 ? 0.6 : 0.35));
    }
    c.stroke(palette::Ink, 1);
}

void paintSpray(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.22, h * 0.38, w * 0.56, h * 0.6, w * 0.12);   // the bottle
    c.paint(palette::Water, 0.9, 1);
    // Each part reaches 0.02 of the height into the one below, the cap into the bottle and the
    // head into the cap, so no gap shows between them.
    roundRect(cr, w * 0.32, h * 0.22, w * 0.36, h * 0.18, 3);         // the cap
    c.paint(palette::Green);
    polygon(cr, {w * 0.32, h * 0.06, w * 0.68, h * 0.06, w * 0.68, h * 0.24, w * 0.32, h * 0.24});   // the head
    c.paint(palette::Green);
    polygon(cr, {w * 0.32, h * 0.1, w * 0.08, h * 0.12, w * 0.08, h * 0.2, w * 0.32, h * 0.2});       // the nozzle
    c.paint(palette::Green);
    cairo_move_to(cr, w * 0.68, h * 0.2);
    cairo_line_to(cr, w * 0.72, h * 0.4);   // the trigger
    c.stroke(darker(palette::Green), std::max(2.0, w * 0.06));
}

void paintComb(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    roundRect(c.cr(), w * 0.02, h * 0.05, w * 0.96, h * 0.35, h * 0.12);
    c.paint(palette::Pink);
    // Sixteen teeth start at 0.38 of the height, just inside the back of the comb, which ends at
    // 0.4.
    bristles(c, w * 0.06, h * 0.38, w * 0.88, h * 0.55, 16, darker(palette::Pink, 0.15));
}

void paintToothbrush(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.3, h * 0.45, w * 0.68, h * 0.35, h * 0.15);   // the handle
    c.paint(palette::Blue);
    roundRect(cr, w * 0.02, h * 0.5, w * 0.3, h * 0.25, 2);
    c.paint(palette::Blue);
    bristles(c, w * 0.03, h * 0.12, w * 0.27, h * 0.4, 6, palette::White);
    // The paste goes on after the bristles because it has to cover their tips: they start at 0.12
    // of the height and the paste reaches 0.22.
    if (s.word == "brushWithPaste") {
        roundRect(cr, w * 0.02, 0, w * 0.3, h * 0.22, h * 0.1);
        c.paint({0.5, 0.85, 0.95}, 0.7);
    }
}

void paintSoap(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.05, h * 0.2, w * 0.9, h * 0.7, h * 0.3);
    c.paint(palette::Pink);
    ellipse(cr, w * 0.8, h * 0.18, w * 0.08, w * 0.08);
    c.paint(palette::White, 0.9, 0.6);
    ellipse(cr, w * 0.92, h * 0.1, w * 0.05, w * 0.05);
    c.paint(palette::White, 0.9, 0.6);
}

void paintTowel(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.06, h * 0.08, w * 0.88, h * 0.84, w * 0.08);
    fillCloth(c, palette::Green, 0);
    // The stripes are centred at 0.24 and 0.76 of the height, equally far from both ends, and lie
    // over the cloth fill.
    for (double y : {0.24, 0.76}) {
        roundRect(cr, w * 0.06, h * y - h * 0.05, w * 0.88, h * 0.1, 0);
        c.paint(palette::White, 0);
    }
}

void paintGlass(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    polygon(cr, {w * 0.15, h * 0.35, w * 0.85, h * 0.35, w * 0.78, h * 0.96, w * 0.22, h * 0.96});
    c.paint(palette::Water, 0.9, 0);
    // The glass has the same bottom corners as the water but widens more towards the top, so the
    // water stays within its sides.
    polygon(cr, {w * 0.1, h * 0.04, w * 0.9, h * 0.04, w * 0.78, h * 0.96, w * 0.22, h * 0.96});
    c.paint(palette::White, 0.35, 1);
}

void paintCleaner(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // A hand vacuum: the body, the handle, the nozzle at the bottom.
    roundRect(cr, w * 0.2, h * 0.12, w * 0.6, h * 0.45, w * 0.18);
    c.paint(palette::Orange);
    cairo_arc(cr, w * 0.5, h * 0.14, w * 0.22, M_PI, 2 * M_PI);
    c.stroke(palette::Ink, std::max(3.0, w * 0.08));
    roundRect(cr, w * 0.42, h * 0.55, w * 0.16, h * 0.32, 3);
    c.paint(palette::Grey);
    roundRect(cr, w * 0.12, h * 0.84, w * 0.76, h * 0.13, h * 0.05);
    c.paint(palette::Ink);
}

void paintWiper(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.44, h * 0.02, w * 0.12, h * 0.7, w * 0.06);
    c.paint(palette::Wood);
    roundRect(cr, w * 0.06, h * 0.68, w * 0.88, h * 0.14, 3);
    c.paint(palette::Blue);
    roundRect(cr, w * 0.04, h * 0.82, w * 0.92, h * 0.14, h * 0.06);
    c.paint(palette::Ink);
}

void paintShower(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w * 0.95, 0);
    cairo_line_to(cr, w * 0.95, h * 0.2);
    cairo_line_to(cr, w * 0.55, h * 0.2);
    cairo_line_to(cr, w * 0.55, h * 0.4);
    c.stroke(palette::Metal, std::max(3.0, h * 0.08));
    cairo_move_to(cr, w * 0.15, h * 0.85);
    // The arc begins exactly at the point set just before, and closing the path adds the flat
    // underside of the shower head.
    cairo_arc(cr, w * 0.55, h * 0.85, w * 0.4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    c.paint(palette::Metal);
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, w * (0.27 + i * 0.14), h * 0.78, w * 0.025, w * 0.025);
        c.paint(palette::Ink, 0);
    }
}

void paintShowerWater(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    for (int i = 0; i < 9; ++i) {
        // The streams lean left, straight and right in turn. The outer ones start at 0.08 and 0.92
        // of the width and end at 0.02 and 0.98, so they stay in the box.
        double x = w * (0.08 + i * 0.105), sway = (i % 3 - 1) * w * 0.06;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + sway, h);
    }
    cairo_set_source_rgba(cr, palette::Water.r, palette::Water.g, palette::Water.b, 0.7);
    // In a box 140 high this gives dashes of 10 with gaps of 5. Cairo treats a pattern of nothing
    // but zeros as an error, so the height must be above zero.
    double dash[] = {h / 14, h / 28};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, std::max(2.0, w / 30));
    cairo_stroke(cr);
    // The dash pattern also stays in the context; without this reset, later strokes on the canvas
    // would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void paintToolBoxItem(Canvas& c, const Subject& s) {
    // The seven tools of the shop's tool box, by number.
    constexpr Painter tools[] = {paintScissors, paintSpool, paintNeedle, paintChalk, paintTape, paintComb, paintIron};
    Subject tool = s;
    // The iron is the one tool in the table that reads the word. Any value except "straightner"
    // draws the plain iron, so 13, which wraps round to the iron with the word "t", looks the same
    // as 6.
    tool.word = s.number == 6 ? "iron" : "t";
    // The double remainder keeps the index from 0 to 6 for negative numbers as well: 8 gives 1,
    // the spool, and -1 gives 6, the iron. The subject's number itself isn't wrapped, so it still
    // sets the tool's colour and thickness. Reordering the table changes which number shows which
    // tool.
    tools[((s.number % 7) + 7) % 7](c, tool);
}

}  // namespace assetgen
