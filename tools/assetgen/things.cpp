// Furniture, vehicles, the shop's things, the spots to clean, toys and food.
#include <cmath>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Draws every picture here at fractions of the canvas width and height, so one painter fills a box
// of whatever size, while corner radii given as plain numbers stay fixed. Shapes go from back to
// front, since later paint covers earlier. Each shape is laid down as the cairo context's current
// path and then filled or stroked, and the next shape counts on that path being used up. Painters
// whose picture varies read the word or number that subjectOf split from the picture's name.
// Stroke widths that scale with the box have a floor, so lines survive in small pictures.
void legs(Canvas& c, double top, double bottom, double inset, double width, Rgb colour) {
    for (double x : {inset, c.w() - inset - width}) {
        roundRect(c.cr(), x, top, width, bottom - top, 2);
        c.paint(colour);
    }
}

// Draws a tyre as an open ring, then spokes and a hub, all in proportion to r. The gaps between
// the spokes are left unpainted, so whatever was drawn earlier shows through them; callers that
// want the wheel in front of a body must draw the body first.
void wheelAt(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    ellipse(cr, cx, cy, r, r);
    // Under the even-odd rule the inner ellipse cuts a hole in the outer one: with r = 50 the tyre
    // runs from 36 to 50. Cairo reads the rule when it fills, so setting it between the two
    // ellipses is early enough.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(cr, cx, cy, r * 0.72, r * 0.72);
    c.paint(palette::Ink, 0);
    // The fill rule stays in the context after the call, so it must go back to winding here, or
    // later overlapping shapes in one path would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Six spokes, 60 degrees apart, are gathered into one path and stroked once after the loop.
    // The hub comes last to hide the point where they meet.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + cos(a) * r * 0.72, cy + sin(a) * r * 0.72);
    }
    c.stroke(palette::Metal, std::max(1.0, r * 0.06));
    ellipse(cr, cx, cy, r * 0.14, r * 0.14);
    c.paint(palette::Metal);
}

}  // namespace

// The radius comes from the shorter side, so the face stays round in an oblong box. The feet are
// drawn before the face because they start behind it: in a 100 by 100 box they begin at height 80,
// while the face reaches down to 91.
void paintClock(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h(), r = std::min(w, h) * 0.36;
    for (double side : {-1.0, 1.0}) {   // the bells
        ellipse(cr, w / 2 + side * r * 0.75, h * 0.16, r * 0.35, r * 0.28);
        c.paint(palette::Gold);
    }
    for (double side : {-1.0, 1.0}) {   // the feet
        cairo_move_to(cr, w / 2 + side * r * 0.5, h * 0.8);
        cairo_line_to(cr, w / 2 + side * r * 0.8, h * 0.97);
    }
    c.stroke(palette::Ink, std::max(2.0, r * 0.1));
    ellipse(cr, w / 2, h * 0.55, r, r);
    c.paint(palette::Red);
    ellipse(cr, w / 2, h * 0.55, r * 0.8, r * 0.8);
    c.paint(palette::White, 0.6);
    // Both hands are one line bent at the centre, the long one straight up and the short one to
    // the right, which reads as three o'clock.
    cairo_move_to(cr, w / 2, h * 0.55 - r * 0.6);
    cairo_line_to(cr, w / 2, h * 0.55);
    cairo_line_to(cr, w / 2 + r * 0.45, h * 0.55);
    c.stroke(palette::Ink, std::max(1.5, r * 0.08));
}

// The order makes the overlaps: the mattress covers the inner edges of both end boards, and the
// blanket, starting at 0.3 of the width, covers the edge of the pillow, which ends at 0.32.
void paintBed(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.05, w * 0.1, h * 0.92, 4);   // the headboard
    c.paint(palette::Wood);
    roundRect(cr, w * 0.88, h * 0.35, w * 0.1, h * 0.62, 4);
    c.paint(palette::Wood);
    roundRect(cr, w * 0.08, h * 0.45, w * 0.84, h * 0.3, 6);    // the mattress
    c.paint(palette::White);
    roundRect(cr, w * 0.12, h * 0.3, w * 0.2, h * 0.2, h * 0.08);   // the pillow
    c.paint(palette::White);
    roundRect(cr, w * 0.3, h * 0.38, w * 0.62, h * 0.42, 8);   // the blanket
    // fillCloth takes the place of c.paint here and works on the path just built, so the blanket's
    // outline must come directly before it.
    fillCloth(c, palette::Blue, 4);
}

void paintTable(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    // The legs start at 0.2 of the height, behind a table top that reaches 0.24, so no gap shows.
    // The inset counts from both sides: in a box 100 wide, legs 6 wide stand at 8 and at 86, each
    // 8 from its edge.
    legs(c, h * 0.2, h * 0.98, w * 0.08, std::max(6.0, w * 0.05), palette::DarkWood);
    roundRect(c.cr(), w * 0.01, h * 0.08, w * 0.98, h * 0.16, 4);
    c.paint(palette::Wood);
}

void paintWindow(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, 6);
    c.paint(palette::White);
    roundRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, 2);
    c.paint(palette::Sky);
    // Both radii use the width, which keeps the sun round in a box that isn't square. The bars are
    // stroked after the sky and sun so that they lie in front.
    ellipse(cr, w * 0.7, h * 0.3, w * 0.1, w * 0.1);   // the sun
    c.paint(palette::Yellow, 0);
    cairo_move_to(cr, w / 2, h * 0.1);
    cairo_line_to(cr, w / 2, h * 0.9);
    cairo_move_to(cr, w * 0.1, h / 2);
    cairo_line_to(cr, w * 0.9, h / 2);
    c.stroke(palette::White, std::max(3.0, w * 0.04));
}

void paintCurtain(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w * 0.02, 0);
    cairo_line_to(cr, w * 0.98, 0);
    // The hem runs from right to left because the top edge ended on the right; the other way
    // round, the outline would cross itself. Odd steps stop at 0.97 of the height and even ones
    // reach the bottom, giving a shallow zigzag with x at 0.98, 0.74, 0.5, 0.26 and 0.02 of the
    // width.
    for (int i = 4; i >= 0; --i) cairo_line_to(cr, w * (0.02 + 0.24 * i), h * (i % 2 ? 0.97 : 1.0));
    cairo_close_path(cr);
    fillCloth(c, palette::Pink, 0);
    // The folds stop at 0.95 of the height, just above the highest points of the hem, so they
    // never stick out below the cloth.
    for (int i = 1; i < 4; ++i) {   // folds
        cairo_move_to(cr, w * 0.25 * i, h * 0.02);
        cairo_line_to(cr, w * 0.25 * i, h * 0.95);
    }
    c.stroke(darker(palette::Pink, 0.2), std::max(1.0, w / 40));
}

// The frame's tubes are separate lines in one path with a single stroke. Its lower ends lie at
// 0.17 and 0.83 of the width and 0.7 of the height; a wheel picture meets the frame when its
// centre is put on one of those points.
void paintBike(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The frame between the wheels (the wheels are pictures of their own).
    cairo_move_to(cr, w * 0.17, h * 0.7);
    cairo_line_to(cr, w * 0.45, h * 0.7);
    cairo_line_to(cr, w * 0.7, h * 0.3);
    cairo_line_to(cr, w * 0.35, h * 0.3);
    cairo_line_to(cr, w * 0.17, h * 0.7);
    cairo_move_to(cr, w * 0.45, h * 0.7);
    cairo_line_to(cr, w * 0.35, h * 0.22);
    cairo_move_to(cr, w * 0.7, h * 0.3);
    cairo_line_to(cr, w * 0.83, h * 0.7);
    cairo_move_to(cr, w * 0.7, h * 0.3);
    cairo_line_to(cr, w * 0.68, h * 0.1);
    c.stroke(palette::Red, std::max(3.0, h * 0.06));
    roundRect(cr, w * 0.26, h * 0.16, w * 0.18, h * 0.08, 3);   // the saddle
    c.paint(palette::Ink);
    cairo_move_to(cr, w * 0.62, h * 0.08);
    cairo_line_to(cr, w * 0.76, h * 0.08);   // the handlebar
    c.stroke(palette::Ink, std::max(3.0, h * 0.05));
}

// A radius of 0.47 of the shorter side keeps the tyre round and leaves a thin margin inside the
// box.
void paintWheel(Canvas& c, const Subject&) { wheelAt(c, c.w() / 2, c.h() / 2, std::min(c.w(), c.h()) * 0.47); }

void paintBalloon(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The string goes first so that the balloon and its knot cover the upper end. The two control
    // points lie on opposite sides of the middle, which bends it into an S.
    cairo_move_to(cr, w / 2, h * 0.68);
    cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.6, h * 0.88, w / 2, h * 0.99);
    c.stroke(palette::Ink, 1);
    ellipse(cr, w / 2, h * 0.36, w * 0.42, h * 0.33);
    c.paint(palette::Red);
    polygon(cr, {w * 0.45, h * 0.72, w * 0.55, h * 0.72, w / 2, h * 0.67});
    c.paint(palette::Red);
}

void paintCloud(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The three puffs and the flat base share one path and one fill, so they merge into a single
    // white shape without inner edges. This needs the winding rule: under even-odd, overlaps could
    // turn into holes.
    ellipse(cr, w * 0.3, h * 0.6, w * 0.22, h * 0.3);
    ellipse(cr, w * 0.52, h * 0.42, w * 0.25, h * 0.38);
    ellipse(cr, w * 0.74, h * 0.6, w * 0.22, h * 0.3);
    roundRect(cr, w * 0.1, h * 0.55, w * 0.8, h * 0.38, h * 0.18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void paintSign(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.06, w * 0.96, h * 0.88, h * 0.2);
    c.paint(palette::Wood, 1.5);
    // Four faces in a row: pick a customer.
    constexpr Who customers[] = {Who::Mother, Who::Girl, Who::Boy, Who::Father};
    // The array order is the order from left to right. Each head is 0.17 of the width and the step
    // is 0.21, so the starts are 0.1, 0.31, 0.52 and 0.73 and the row ends at 0.9, with equal
    // margins on both sides.
    for (int i = 0; i < 4; ++i) headAt(c, customers[i], w * (0.1 + i * 0.21), h * 0.14, w * 0.17, h * 0.72);
}

void paintDoor(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.96, w * 0.1);
    c.paint(palette::DarkWood);
    roundRect(cr, w * 0.16, h * 0.08, w * 0.68, h * 0.36, 6);
    c.paint(palette::Sky, 0.8, 1);
    roundRect(cr, w * 0.16, h * 0.52, w * 0.68, h * 0.38, 6);
    c.paint(palette::Wood);
    ellipse(cr, w * 0.8, h * 0.5, w * 0.05, w * 0.05);
    c.paint(palette::Gold);
}

void paintThumbReader(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.92, w * 0.15);
    c.paint(palette::Grey);
    // The rings have r = 0.1, 0.18, 0.26 and 0.34. The limit of 0.35 lies well clear of the last
    // value and the next one, so rounding in the additions can't change the number of rings.
    for (double r = 0.1; r < 0.35; r += 0.08) {   // a fingerprint
        ellipse(cr, w / 2, h * 0.5, w * r, h * r * 0.9);
        c.stroke(palette::Ink, 1);
    }
}

void paintThumbSign(Canvas& c, const Subject&) {
    roundRect(c.cr(), c.w() * 0.06, c.h() * 0.06, c.w() * 0.88, c.h() * 0.88, 4);
    c.paint(palette::Green);
}

void paintRegister(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The display is drawn before the body, whose top edge at 0.28 of the height covers its lower
    // end at 0.3.
    roundRect(cr, w * 0.08, h * 0.04, w * 0.5, h * 0.26, 4);   // the display
    c.paint(palette::Ink);
    c.text("$", w * 0.33, h * 0.17, h * 0.18, palette::Green);
    polygon(cr, {w * 0.04, h * 0.28, w * 0.96, h * 0.28, w, h * 0.8, 0, h * 0.8});
    c.paint(palette::Orange);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // A key and its gap make up one step: 0.12 plus 0.06 of the width across, 0.11 plus
            // 0.06 of the height down. The last row ends at 0.64, above the drawer at 0.8.
            roundRect(cr, w * (0.16 + col * 0.18), h * (0.36 + row * 0.17), w * 0.12, h * 0.11, 2);
            c.paint(palette::Cream, 0.5);
        }
    roundRect(cr, 0, h * 0.8, w, h * 0.18, 3);   // the drawer
    c.paint(darker(palette::Orange, 0.2));
}

void paintMoney(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.03, h * 0.08, w * 0.94, h * 0.84, 4);
    c.paint({0.55, 0.82, 0.5});
    // Both radii come from the height, so the medallion stays round on a wide note.
    ellipse(cr, w / 2, h / 2, h * 0.28, h * 0.28);
    c.paint(lighter(palette::Green, 0.5), 0.6);
    c.text("$", w / 2, h / 2, h * 0.38, darker(palette::Green));
}

void paintLamp(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // A glowing ceiling light: a shade and its warm glow.
    ellipse(cr, w / 2, h * 0.55, w * 0.48, h * 0.42);
    // The glow is mostly transparent and goes straight to cairo with its own alpha. It has to come
    // before the shade, or it would tint the shade too.
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.35);
    cairo_fill(cr);
    polygon(cr, {w * 0.36, h * 0.05, w * 0.64, h * 0.05, w * 0.74, h * 0.6, w * 0.26, h * 0.6});
    c.paint(palette::Yellow);
}

void paintSewingMachine(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.78, w * 0.96, h * 0.2, 6);   // the base
    c.paint(palette::DarkWood);
    // One outline makes the column on the left, the arm across the top and the head that hangs
    // down on the right. The space between 0.32 and 0.7 of the width stays open beneath the arm.
    // The column starts slightly below the top of the base, so the two join without a gap.
    cairo_move_to(cr, w * 0.1, h * 0.8);
    cairo_line_to(cr, w * 0.1, h * 0.12);
    cairo_curve_to(cr, w * 0.1, h * 0.04, w * 0.14, h * 0.04, w * 0.2, h * 0.04);
    cairo_line_to(cr, w * 0.88, h * 0.04);
    cairo_line_to(cr, w * 0.88, h * 0.5);
    cairo_line_to(cr, w * 0.7, h * 0.5);
    cairo_line_to(cr, w * 0.7, h * 0.32);
    cairo_line_to(cr, w * 0.32, h * 0.32);
    cairo_line_to(cr, w * 0.32, h * 0.8);
    cairo_close_path(cr);
    c.paint(palette::Pink);
    roundRect(cr, w * 0.76, h * 0.5, w * 0.06, h * 0.2, 2);   // the needle bar
    c.paint(palette::Metal);
    wheelAt(c, w * 0.12, h * 0.3, h * 0.12);
    c.text("~", w * 0.5, h * 0.18, h * 0.14, palette::White);
}

void paintBagBack(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // Cairo's y axis points down, so an arc from pi to two pi is the upper half of a circle. Its
    // ends meet the bag's top edge at 0.3 of the height, and the bag is painted over them.
    cairo_arc(cr, w / 2, h * 0.3, w * 0.22, M_PI, 2 * M_PI);   // the handle
    c.stroke(darker(palette::Orange), std::max(3.0, w * 0.05));
    roundRect(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.68, 6);
    c.paint(darker(palette::Orange, 0.2));
}

void paintBagFront(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    polygon(cr, {w * 0.04, h * 0.04, w * 0.96, h * 0.04, w * 0.92, h * 0.96, w * 0.08, h * 0.96});
    c.paint(palette::Orange);
    starPath(cr, w / 2, h / 2, h * 0.25);   // the shop's star
    c.paint(palette::Yellow);
}

void paintBasket(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    polygon(cr, {w * 0.02, h * 0.08, w * 0.98, h * 0.08, w * 0.88, h * 0.96, w * 0.12, h * 0.96});
    c.paint(palette::Wood);
    // The bands across lie at 0.25, 0.43, 0.61 and 0.79 of the height. They and the upright
    // strands stay in one path for a single stroke after both loops.
    for (double y = h * 0.25; y < h * 0.95; y += h * 0.18) {   // the weave
        cairo_move_to(cr, w * 0.06, y);
        cairo_line_to(cr, w * 0.94, y);
    }
    for (double x = w * 0.15; x < w * 0.9; x += w * 0.12) {
        cairo_move_to(cr, x, h * 0.1);
        // Each strand leans towards the middle by a tenth of its distance from it, to follow the
        // tapering sides: one starting at 0.15 of the width ends at 0.185, one starting at 0.87
        // ends at 0.833.
        cairo_line_to(cr, x + (x - w / 2) * -0.1, h * 0.94);
    }
    c.stroke(palette::DarkWood, std::max(1.0, h / 40));
    // The rim comes last to hide the upper ends of the strands.
    roundRect(cr, 0, h * 0.02, w, h * 0.12, h * 0.05);
    c.paint(palette::DarkWood);
}

void paintToolBox(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.1, w * 0.96, h * 0.86, 6);
    c.paint(palette::Red);
    roundRect(cr, w * 0.02, h * 0.1, w * 0.96, h * 0.2, 4);
    c.paint(darker(palette::Red, 0.2));
    roundRect(cr, w * 0.44, h * 0.4, w * 0.12, h * 0.14, 2);   // the latch
    c.paint(palette::Metal);
}

void paintWrinkles(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    for (int i = 0; i < 5; ++i) {
        double y = h * (0.2 + i * 0.15), x0 = w * (0.15 + (i % 2) * 0.1);
        cairo_move_to(cr, x0, y);
        // Odd steps go up and even ones down by 0.04 of the height, so a crease swings over 0.08
        // while the rows lie 0.15 apart and don't touch. Every second row starts 0.1 of the width
        // further right.
        for (int k = 1; k <= 6; ++k) cairo_line_to(cr, x0 + w * 0.1 * k, y + (k % 2 ? -h * 0.04 : h * 0.04));
    }
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.2, 0.45);
    cairo_set_line_width(cr, std::max(2.0, h / 50));
    cairo_stroke(cr);
}

void paintDust(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The word arrives without folder, extension or trailing digits, so "smudge2.png" counts as a
    // smudge here. All other words get the grey colour.
    Rgb colour = s.word == "smudge" ? Rgb{0.45, 0.35, 0.25} : Rgb{0.6, 0.58, 0.55};
    const double blobs[][3] = {{0.3, 0.55, 0.2}, {0.55, 0.45, 0.25}, {0.75, 0.6, 0.18}, {0.45, 0.7, 0.16}};
    // The blobs are filled together because the colour is translucent; filled one by one, their
    // overlaps would come out darker. The factor 1.6 stretches them upwards: the first has radii
    // of 0.2 of the width and 0.32 of the height.
    for (const auto& b : blobs) ellipse(cr, w * b[0], h * b[1], w * b[2], h * b[2] * 1.6);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 0.75);
    cairo_fill(cr);
}

void paintPuddle(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    ellipse(cr, w * 0.45, h * 0.55, w * 0.4, h * 0.35);
    ellipse(cr, w * 0.7, h * 0.45, w * 0.25, h * 0.3);
    cairo_set_source_rgba(cr, palette::Water.r, palette::Water.g, palette::Water.b, 0.75);
    cairo_fill(cr);
    ellipse(cr, w * 0.35, h * 0.45, w * 0.1, h * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void paintToy(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The number picks the toy and repeats after five, so 7 gives the book. A negative remainder
    // matches no case and falls to the building block.
    switch (s.number % 5) {
        case 0:   // a ball
            ellipse(cr, w / 2, h / 2, w * 0.42, h * 0.42);
            c.paint(palette::Red);
            // With y pointing down, this arc curves along the lower part of the ball. The ball
            // must be painted first, since cairo_arc would draw a line from a point left in the
            // path.
            cairo_arc(cr, w / 2, h / 2, w * 0.42, 0.1 * M_PI, 0.9 * M_PI);
            c.stroke(palette::White, std::max(2.0, w * 0.08));
            break;
        case 1:   // a teddy bear
            for (double x : {0.28, 0.72}) {
                ellipse(cr, w * x, h * 0.18, w * 0.12, w * 0.12);
                c.paint(palette::Brown);
            }
            // The body goes before the head so that the head overlaps it at the neck; the muzzle
            // follows on top.
            ellipse(cr, w / 2, h * 0.7, w * 0.3, h * 0.27);
            c.paint(palette::Brown);
            ellipse(cr, w / 2, h * 0.35, w * 0.26, h * 0.22);
            c.paint(palette::Brown);
            ellipse(cr, w / 2, h * 0.42, w * 0.1, h * 0.07);
            c.paint(lighter(palette::Brown), 0);
            break;
        case 2:   // a book
            roundRect(cr, w * 0.12, h * 0.15, w * 0.76, h * 0.7, 3);
            c.paint(palette::Blue);
            roundRect(cr, w * 0.18, h * 0.2, w * 0.12, h * 0.6, 2);
            c.paint(darker(palette::Blue, 0.2), 0);
            break;
        case 3:   // a toy car
            roundRect(cr, w * 0.08, h * 0.4, w * 0.84, h * 0.3, 6);
            c.paint(palette::Yellow);
            roundRect(cr, w * 0.25, h * 0.22, w * 0.45, h * 0.22, 6);
            c.paint(palette::Yellow);
            wheelAt(c, w * 0.28, h * 0.72, w * 0.12);
            wheelAt(c, w * 0.72, h * 0.72, w * 0.12);
            break;
        default:   // a building block
            roundRect(cr, w * 0.15, h * 0.15, w * 0.7, h * 0.7, 4);
            c.paint(palette::Green);
            c.text("A", w / 2, h / 2, h * 0.4, palette::White);
            break;
    }
}

void paintShopItem(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // One number sets both shape and colour. The colours repeat after six and the shapes after
    // three, so they are tied together: rolled cloths get colours 0 and 3, buttons 1 and 4, folded
    // pieces 2 and 5. Number 7 is a button in colour 1.
    Rgb colour = clothColour(s.number);
    switch (s.number % 3) {
        case 0:   // a rolled-up cloth
            roundRect(cr, w * 0.1, h * 0.25, w * 0.8, h * 0.5, h * 0.2);
            fillCloth(c, colour, s.number);
            ellipse(cr, w * 0.84, h * 0.5, w * 0.08, h * 0.25);
            c.paint(darker(colour, 0.2));
            break;
        case 1:   // a big button
            ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.4);
            c.paint(colour);
            for (double dx : {-1.0, 1.0})
                for (double dy : {-1.0, 1.0}) {
                    ellipse(cr, w / 2 + dx * w * 0.1, h / 2 + dy * h * 0.1, w * 0.05, w * 0.05);
                    c.paint(darker(colour), 0);
                }
            break;
        default:   // a folded piece of cloth
            roundRect(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.45, 4);
            fillCloth(c, colour, s.number);
            break;
    }
}

// The word is compared exactly, and one that matches none of the four named foods ends up as the
// cup of tea, so a new food needs its own branch before the last.
void paintFood(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    if (s.word == "bread") {
        cairo_move_to(cr, w * 0.08, h * 0.95);
        cairo_line_to(cr, w * 0.08, h * 0.4);
        // A curve doesn't reach its control points: they lie at 0.02 of the height, yet the top of
        // the loaf comes only to about 0.115.
        cairo_curve_to(cr, w * 0.08, h * 0.02, w * 0.92, h * 0.02, w * 0.92, h * 0.4);
        cairo_line_to(cr, w * 0.92, h * 0.95);
        cairo_close_path(cr);
        c.paint({0.85, 0.6, 0.3});
        roundRect(cr, w * 0.18, h * 0.35, w * 0.64, h * 0.52, 6);
        c.paint({1.0, 0.92, 0.75}, 0);
    } else if (s.word == "cookie") {
        ellipse(cr, w / 2, h / 2, w * 0.45, h * 0.45);
        c.paint({0.85, 0.62, 0.35});
        const double chips[][2] = {{0.35, 0.35}, {0.62, 0.4}, {0.45, 0.65}, {0.68, 0.66}};
        for (const auto& chip : chips) {
            ellipse(cr, w * chip[0], h * chip[1], w * 0.06, w * 0.06);
            c.paint(palette::Brown, 0);
        }
    } else if (s.word == "egg") {
        cairo_move_to(cr, w * 0.5, h * 0.12);
        cairo_curve_to(cr, w * 0.95, h * 0.0, w * 1.0, h * 0.9, w * 0.55, h * 0.92);
        // The second curve ends on the first one's starting point, which closes the egg white
        // without a separate close call.
        cairo_curve_to(cr, w * 0.1, h * 0.98, w * 0.0, h * 0.2, w * 0.5, h * 0.12);
        c.paint(palette::White);
        ellipse(cr, w * 0.5, h * 0.52, w * 0.2, h * 0.22);
        c.paint(palette::Orange, 0.6);
    } else if (s.word == "juice") {
        polygon(cr, {w * 0.15, h * 0.3, w * 0.85, h * 0.3, w * 0.78, h * 0.96, w * 0.22, h * 0.96});
        c.paint(palette::Orange, 0);
        // The glass shares its bottom corners with the juice but is wider above, so the juice
        // stays inside it. It is drawn over the juice, and the straw over both.
        polygon(cr, {w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.78, h * 0.96, w * 0.22, h * 0.96});
        c.paint(palette::White, 0.3, 1);
        cairo_move_to(cr, w * 0.6, h * 0.02);
        cairo_line_to(cr, w * 0.5, h * 0.5);   // a straw
        c.stroke(palette::Red, std::max(2.0, w * 0.06));
    } else {   // a cup of tea
        // The arc from minus to plus half pi is the right half of a circle. The cup is painted
        // afterwards and covers the ends of this handle.
        cairo_arc(cr, w * 0.78, h * 0.48, w * 0.14, -M_PI / 2, M_PI / 2);
        c.stroke(palette::Blue, std::max(2.0, w * 0.07));
        polygon(cr, {w * 0.1, h * 0.3, w * 0.8, h * 0.3, w * 0.7, h * 0.82, w * 0.2, h * 0.82});
        c.paint(palette::Blue);
        ellipse(cr, w * 0.45, h * 0.9, w * 0.42, h * 0.07);
        c.paint(palette::White);
        for (double x : {0.35, 0.55}) {   // steam
            cairo_move_to(cr, w * x, h * 0.25);
            cairo_curve_to(cr, w * (x - 0.08), h * 0.15, w * (x + 0.08), h * 0.1, w * x, h * 0.02);
        }
        c.stroke(palette::Grey, std::max(1.5, w * 0.03));
    }
}

}  // namespace assetgen
