// Buttons: a round or pill-shaped button with an icon that says what it does, so a child who
// cannot read knows it (play, home, next, again, sound on and off, camera, yes, no, close).
#include <cmath>
#include <string_view>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Each value needs its own case in `icon`: the switch there has no default, so a value without one
// would leave the button blank.
enum class Icon { Play, Home, Next, Replay, SoundOn, SoundOff, Camera, Tick, Cross, Ok, Shield, Towel, Shirt,
                  Trousers, Cap, Glasses, Garland, Hanger, Flower };

// One row of the button table. `word` is compared whole with the picture's word, `in` must occur
// somewhere in its full name (empty accepts any), and the other two fields give the icon and the
// button's fill.
struct Kind {
    std::string_view word = {}, in = {};
    Icon icon;
    Rgb colour;
};

// Order matters twice. The four bedroom rows stand before the plain `btn0` to `btn2` rows, which
// would otherwise take the bedroom's buttons too, and the first row doubles as the fallback of
// `kindOf`, so a row put above it changes what unmatched names get.
constexpr Kind Kinds[] = {
    {.word = "playBtn", .icon = Icon::Play, .colour = palette::Button},
    {.word = "home", .icon = Icon::Home, .colour = palette::Orange},
    {.word = "next", .icon = Icon::Next, .colour = palette::Button},
    {.word = "replay", .icon = Icon::Replay, .colour = palette::Blue},
    {.word = "soundOn", .icon = Icon::SoundOn, .colour = palette::Blue},
    {.word = "soundOff", .icon = Icon::SoundOff, .colour = palette::Grey},
    {.word = "capture", .icon = Icon::Camera, .colour = palette::Purple},
    {.word = "yes", .icon = Icon::Tick, .colour = palette::Button},
    {.word = "no", .icon = Icon::Cross, .colour = palette::Red},
    {.word = "cross", .icon = Icon::Cross, .colour = palette::Red},
    {.word = "adCross", .icon = Icon::Cross, .colour = palette::Grey},
    {.word = "btnOk", .icon = Icon::Ok, .colour = palette::Button},
    {.word = "privacyBtn", .icon = Icon::Shield, .colour = palette::Blue},
    {.word = "privacyPolicy", .icon = Icon::Shield, .colour = palette::Blue},
    {.word = "hold", .icon = Icon::Shield, .colour = palette::Orange},   // the grown-up check's
    {.word = "done", .icon = Icon::Tick, .colour = palette::Button},
    {.word = "tick", .icon = Icon::Tick, .colour = palette::Button},
    {.word = "towelBtn", .icon = Icon::Towel, .colour = palette::Cream},
    // The dressing buttons of the bedroom, in the order she dresses, and the decoration kinds.
    {.word = "btn0", .in = "bedroom/", .icon = Icon::Shirt, .colour = palette::Cream},
    {.word = "btn1", .in = "bedroom/", .icon = Icon::Trousers, .colour = palette::Cream},
    {.word = "btn2", .in = "bedroom/", .icon = Icon::Cap, .colour = palette::Cream},
    {.word = "btn3", .in = "bedroom/", .icon = Icon::Glasses, .colour = palette::Cream},
    {.word = "btn0", .icon = Icon::Garland, .colour = palette::Cream},
    {.word = "btn1", .icon = Icon::Hanger, .colour = palette::Cream},
    {.word = "btn2", .icon = Icon::Flower, .colour = palette::Cream},
};

const Kind& kindOf(const Subject& s) {
    // Numbered `btn` pictures repeat in fours: number 5 becomes "btn1", which is trousers under
    // "bedroom/" and a hanger elsewhere. A remainder of 3 has a row only in the bedroom, so
    // elsewhere it falls through to the play button.
    std::string word = s.word == "btn" ? "btn" + std::to_string(s.number % 4) : s.word;
    for (const Kind& kind : Kinds)
        if (kind.word == word && (kind.in.empty() || s.name.find(kind.in) != std::string::npos)) return kind;
    // The reference points into the static table here as well, so callers may keep it.
    return Kinds[0];
}

// Draws the icon in the square (x, y, size), in white unless the button is pale.
void icon(Canvas& c, Icon which, double x, double y, double size, Rgb ink) {
    cairo_t* cr = c.cr();
    // `X` and `Y` turn fractions of the icon's square into canvas pixels, so every shape below
    // scales with the button. With x = 19 and size = 62, X(0.5) is 50.
    auto X = [&](double f) { return x + size * f; };
    auto Y = [&](double f) { return y + size * f; };
    // Strokes are 12% of the icon's size but at least 2 pixels, a floor that takes over below a
    // size of about 17.
    double line = std::max(2.0, size * 0.12);
    Subject piece;
    switch (which) {
        // With two arguments `paint` takes the second as the edge, not as alpha, so the 0 here and
        // below means a flat shape without an outline.
        case Icon::Play: polygon(cr, {X(0.3), Y(0.18), X(0.82), Y(0.5), X(0.3), Y(0.82)}); c.paint(ink, 0); break;
        case Icon::Next:
            // Both triangles go into one path and are filled together. The first one's tip reaches
            // 0.55, past the second one's base at 0.5, so they join without a gap.
            polygon(cr, {X(0.18), Y(0.2), X(0.55), Y(0.5), X(0.18), Y(0.8)});
            polygon(cr, {X(0.5), Y(0.2), X(0.87), Y(0.5), X(0.5), Y(0.8)});
            c.paint(ink, 0);
            break;
        case Icon::Home:
            polygon(cr, {X(0.5), Y(0.12), X(0.9), Y(0.5), X(0.78), Y(0.5), X(0.78), Y(0.86), X(0.22), Y(0.86),
                         X(0.22), Y(0.5), X(0.1), Y(0.5)});
            c.paint(ink, 0);
            break;
        case Icon::Replay:
            // With y down the angles run clockwise, so this covers 306 degrees and leaves the gap
            // at the top. The arc starts near (0.68, 0.28), and the arrowhead below is placed over
            // that end.
            cairo_arc(cr, X(0.5), Y(0.52), size * 0.3, -0.3 * M_PI, 1.4 * M_PI);
            c.stroke(ink, line);
            polygon(cr, {X(0.62), Y(0.06), X(0.86), Y(0.3), X(0.56), Y(0.36)});
            c.paint(ink, 0);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            polygon(cr, {X(0.14), Y(0.38), X(0.3), Y(0.38), X(0.52), Y(0.18), X(0.52), Y(0.82), X(0.3), Y(0.62),
                         X(0.14), Y(0.62)});
            c.paint(ink, 0);
            if (which == Icon::SoundOn) {
                cairo_arc(cr, X(0.52), Y(0.5), size * 0.16, -0.3 * M_PI, 0.3 * M_PI);
                // Without a new sub-path cairo would join the end of the small arc to the start of
                // the large one with a straight line. The first arc needs no such call, because
                // `paint` has already used up the speaker's path.
                cairo_new_sub_path(cr);
                cairo_arc(cr, X(0.52), Y(0.5), size * 0.3, -0.3 * M_PI, 0.3 * M_PI);
                c.stroke(ink, line * 0.6);
            } else {
                cairo_move_to(cr, X(0.62), Y(0.36));
                cairo_line_to(cr, X(0.88), Y(0.64));
                cairo_move_to(cr, X(0.88), Y(0.36));
                cairo_line_to(cr, X(0.62), Y(0.64));
                c.stroke(palette::Red, line * 0.7);
            }
            break;
        case Icon::Camera:
            // The bump on top ends at 0.34, below the body's upper edge at 0.3, so the two shapes
            // overlap and fill as one silhouette.
            roundRect(cr, X(0.1), Y(0.3), size * 0.8, size * 0.52, size * 0.08);
            roundRect(cr, X(0.34), Y(0.2), size * 0.3, size * 0.14, size * 0.04);
            c.paint(ink, 0);
            ellipse(cr, X(0.5), Y(0.56), size * 0.17, size * 0.17);
            // The lens has fixed colours and does not follow `ink`, so it stands out from the
            // white body.
            c.paint(palette::Ink, 0);
            ellipse(cr, X(0.5), Y(0.56), size * 0.09, size * 0.09);
            c.paint(palette::Sky, 0);
            break;
        case Icon::Tick:
            cairo_move_to(cr, X(0.2), Y(0.52));
            cairo_line_to(cr, X(0.42), Y(0.74));
            cairo_line_to(cr, X(0.8), Y(0.28));
            c.stroke(ink, line * 1.2);
            break;
        case Icon::Cross:
            cairo_move_to(cr, X(0.25), Y(0.25));
            cairo_line_to(cr, X(0.75), Y(0.75));
            cairo_move_to(cr, X(0.75), Y(0.25));
            cairo_line_to(cr, X(0.25), Y(0.75));
            c.stroke(ink, line * 1.1);
            break;
        case Icon::Ok: c.text("OK", X(0.5), Y(0.5), size * 0.5, ink, size); break;
        case Icon::Shield:
            cairo_move_to(cr, X(0.5), Y(0.1));
            cairo_line_to(cr, X(0.84), Y(0.22));
            cairo_curve_to(cr, X(0.84), Y(0.6), X(0.7), Y(0.8), X(0.5), Y(0.92));
            cairo_curve_to(cr, X(0.3), Y(0.8), X(0.16), Y(0.6), X(0.16), Y(0.22));
            // Closing the path draws the last edge, from the upper left corner back up to the
            // point at the top.
            cairo_close_path(cr);
            c.paint(ink, 0);
            c.text("i", X(0.5), Y(0.48), size * 0.4, palette::Blue);
            break;
        case Icon::Towel:
            roundRect(cr, X(0.15), Y(0.2), size * 0.7, size * 0.6, size * 0.06);
            fillCloth(c, palette::Green, 0);
            break;
        case Icon::Shirt: topPath(c, X(0.1), Y(0.15), size * 0.8, size * 0.7, true); fillCloth(c, palette::Pink, 0); break;
        case Icon::Trousers:
            trousersPath(c, X(0.25), Y(0.12), size * 0.5, size * 0.76);
            fillCloth(c, {0.3, 0.45, 0.75}, 0);
            break;
        case Icon::Cap:
            // From pi to two pi is the upper half of the circle when y points down; closing it
            // gives the crown a flat base. The peak then overlaps that base and runs on to 0.9,
            // past the crown's right edge at 0.75.
            cairo_arc(cr, X(0.45), Y(0.62), size * 0.3, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            c.paint(palette::Red);
            roundRect(cr, X(0.45), Y(0.56), size * 0.45, size * 0.1, size * 0.05);
            c.paint(darker(palette::Red, 0.2));
            break;
        case Icon::Glasses:
            // The rims end at 0.47 and 0.53 of the width. The stroke is 0.072 of the size wide
            // once above its floor, so each rim gains 0.036 and the two meet without a separate
            // bridge.
            for (double cx : {0.3, 0.7}) {
                ellipse(cr, X(cx), Y(0.5), size * 0.17, size * 0.14);
                c.stroke(palette::Ink, line * 0.6);
            }
            break;
        case Icon::Garland:
        case Icon::Hanger:
        case Icon::Flower:
            // A made-up subject asks the decoration painter for one sample of each kind, so the
            // button shows the same drawing as the decorations themselves.
            piece.name = which == Icon::Garland ? "item0/0" : which == Icon::Hanger ? "item1/1" : "item2/2";
            piece.number = 0;
            cairo_save(cr);
            cairo_translate(cr, X(0.1), Y(0.1));
            // Shrinks the whole canvas into a square of 0.8 times the icon's size. On a 100 by 100
            // button the icon is 62, so the scale is 0.496 and the corner lands at (25.2, 25.2).
            // The save and restore around it keep this transform from reaching later drawing.
            cairo_scale(cr, 0.8 * size / c.w(), 0.8 * size / c.h());
            paintDecoration(c, piece);
            cairo_restore(cr);
            break;
    }
}

}  // namespace

void paintButton(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    const Kind& kind = kindOf(s);
    // The three channels sum to at most 3, so above 2.6 a fill is close to white and a white icon
    // would vanish on it; such buttons get the dark ink instead.
    bool pale = kind.colour.r + kind.colour.g + kind.colour.b > 2.6;
    Rgb ink = pale ? palette::Ink : palette::White;
    // A square box is a round button; a wide one is a pill, with its icon at the left.
    double inset = std::max(1.5, c.outline());
    double ratio = w / h;
    if (ratio > 1.3) {
        // The inset leaves room for the outline, which straddles the path. The corner radius is
        // half the remaining height, which makes both ends half circles: 100 high with an inset of
        // 2 gives 96 and a radius of 48.
        roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
        c.paint(kind.colour);
        double size = h * 0.7;
        // The icon is centred both ways: a box of 200 by 100 gives a size of 70 at (65, 15).
        icon(c, kind.icon, w / 2 - size / 2, h * 0.15, size, ink);
    } else {
        ellipse(cr, w / 2, h / 2, w / 2 - inset, h / 2 - inset);
        c.paint(kind.colour);
        ellipse(cr, w / 2, h * 0.4, w * 0.36, h * 0.22);   // a shine that makes it look pressable
        // A pale button gets a shine of zero opacity. The fill still has to run, because it also
        // clears the ellipse from the path, which would otherwise become part of the icon's first
        // shape.
        cairo_set_source_rgba(cr, 1, 1, 1, pale ? 0 : 0.18);
        cairo_fill(cr);
        // The shorter side sets the size, so the icon stays square in a box that is not: 120 by
        // 100 gives 62, placed at (29, 19).
        double size = std::min(w, h) * 0.62;
        icon(c, kind.icon, w / 2 - size / 2, h / 2 - size / 2, size, ink);
    }
}

}  // namespace assetgen
