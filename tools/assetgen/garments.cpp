// Clothes: garment shapes in the cloth's colour, with the design's pattern (plain, dots, stripes,
// checks, flowers, zigzag for designs 0 to 5), and the pieces, sketches and cloths of the tailoring.
#include <cmath>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Marks are laid over the whole canvas, not just the garment, so this relies on the clip that
// fillCloth, its one caller, sets beforehand. It leaves the source colour and line width changed,
// and fillCloth's cairo_restore undoes both.
void patternMarks(Canvas& c, Rgb colour, int style) {
    cairo_t* cr = c.cr();
    // The spacing follows the canvas but stops shrinking at 6, so marks on tiny pictures don't run
    // together: a small() of 60 gives 10, while 24 would give 4 and is raised to 6.
    double step = std::max(6.0, c.small() / 6), w = c.w(), h = c.h();
    Rgb mark = style % 2 ? lighter(colour, 0.6) : darker(colour, 0.3);
    cairo_set_source_rgb(cr, mark.r, mark.g, mark.b);
    cairo_set_line_width(cr, std::max(1.0, step / 5));
    // Styles past 5 wrap round: 7 gives dots like 1, in the lighter mark since both are odd, and 6
    // lands in the default and adds no marks.
    switch (style % 6) {
        case 1:   // dots
            // Every other row is shifted by half a step. With a step of 10 the rows lie at y = 5,
            // 15, 25 and y / step is 0.5, 1.5, 2.5, so they start at x = 5, 10, 5.
            for (double y = step / 2; y < h; y += step)
                for (double x = fmod(y / step, 2) < 1 ? step / 2 : step; x < w; x += step) ellipse(cr, x, y, step / 5, step / 5);
            cairo_fill(cr);
            break;
        case 2:   // stripes
            // Each stripe climbs from the bottom edge to the top while moving h to the right, so
            // the loop has to start at -h; starting at 0 would leave the upper left corner bare.
            for (double x = -h; x < w; x += step) {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
            cairo_set_line_width(cr, step / 3);
            cairo_stroke(cr);
            break;
        case 3:   // checks
            for (double x = step / 2; x < w; x += step) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x, h);
            }
            for (double y = step / 2; y < h; y += step) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            cairo_stroke(cr);
            break;
        case 4:   // little flowers
            for (double y = step / 2; y < h; y += step * 1.2)
                for (double x = step / 2; x < w; x += step * 1.2)
                    for (int petal = 0; petal < 5; ++petal) {
                        // Petals stand 72 degrees apart around the flower's middle, step / 6 away
                        // from it: with a step of 24, petal 0 sits 4 to the right. They all gather
                        // in one path, filled once after the loops.
                        double a = petal * 2 * M_PI / 5;
                        ellipse(cr, x + cos(a) * step / 6, y + sin(a) * step / 6, step / 8, step / 8);
                    }
            cairo_fill(cr);
            break;
        case 5:   // zigzag
            for (double y = step / 2; y < h; y += step) {
                cairo_move_to(cr, 0, y);
                // Points fall step / 2 apart, in turn below and above the row's line. With a step
                // of 20 they are (5, y + 4), (15, y - 4), (25, y + 4), and the first piece from
                // (0, y) has the same steepness as the rest.
                for (double x = 0; x < w; x += step / 2) cairo_line_to(cr, x + step / 4, y + ((int(x / (step / 2)) % 2) ? -1 : 1) * step / 5);
            }
            cairo_stroke(cr);
            break;
        default:
            break;
    }
}

// A garment design: a top and, below it, a skirt or trousers, in one colour and pattern.
void outfit(Canvas& c, double x, double y, double w, double h, Who who, Rgb colour, int style) {
    // The top takes the upper half and the lower garment starts at 0.48 of the height, so it
    // overlaps the top's hem by 0.02 and no gap shows at the waist. Each path must be filled
    // before the next is begun, or the two would join into one shape.
    topPath(c, x, y, w, h * 0.5, true);
    fillCloth(c, colour, style);
    if (who == Who::Boy || who == Who::Father)
        trousersPath(c, x + w * 0.22, y + h * 0.48, w * 0.56, h * 0.52);
    else
        skirtPath(c, x + w * 0.12, y + h * 0.48, w * 0.76, h * 0.5);
    fillCloth(c, colour, style);
}

}  // namespace

// Kept outside the unnamed namespace, so it can be linked from other files, unlike oldClothes
// below. paintTop wears it for "shirt".
Rgb everydayShirt(Who who) { return who == Who::Father ? Rgb{0.85, 0.85, 0.8} : Rgb{0.7, 0.75, 0.55}; }

namespace {

// Shared by paintTop and paintLower, so the two halves of an old outfit match for the same person.
Rgb oldClothes(Who who) { return who == Who::Mother ? Rgb{0.55, 0.5, 0.62} : Rgb{0.6, 0.62, 0.5}; }

}  // namespace

// Paints and uses up the current path: the caller builds one shape, then calls this. The order is
// colour, pattern, outline, so the ink line lies over the cut edges of the pattern.
void fillCloth(Canvas& c, Rgb colour, int style) {
    cairo_t* cr = c.cr();
    // The path is needed three times, for the fill, the clip and the outline, but cairo_clip
    // empties it and cairo_restore does not bring it back. This copy is appended again each time
    // and belongs to this function, which must destroy it.
    cairo_path_t* path = cairo_copy_path(cr);
    c.paint(colour, 0);
    if (style > 0) {
        // A clip can only be narrowed, so without this save and the restore below, everything
        // painted later would stay cut to this garment.
        cairo_save(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        patternMarks(c, colour, style);
        cairo_restore(cr);
    }
    cairo_append_path(cr, path);
    Rgb ink = darker(colour, 0.55);
    c.stroke(ink, c.outline());
    cairo_path_destroy(path);
}

// Only adds the outline to the path, clockwise from the left of the neckline; the caller paints
// it. The box includes the sleeves: at 100 by 100 the shoulder is at (78, 2), the sleeve reaches
// (100, 30) and the armpit is at (78, 32). Without sleeves the body itself spans 5 to 95.
void topPath(Canvas& c, double x, double y, double w, double h, bool sleeves) {
    cairo_t* cr = c.cr();
    double in = sleeves ? 0.22 : 0.05;   // where the body of the garment starts
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w * 0.36, y);
    cairo_curve_to(cr, x + w * 0.42, y + h * 0.14, x + w * 0.58, y + h * 0.14, x + w * 0.64, y);   // the neckline
    cairo_line_to(cr, x + w * (1 - in), y + h * 0.02);
    if (sleeves) {
        cairo_line_to(cr, x + w, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.84, y + h * 0.42);
        cairo_line_to(cr, x + w * 0.78, y + h * 0.32);
    }
    cairo_line_to(cr, x + w * (sleeves ? 0.8 : 0.95), y + h);
    cairo_line_to(cr, x + w * (sleeves ? 0.2 : 0.05), y + h);
    // The left sleeve mirrors the right one in reverse order (0.78 becomes 0.22, 0.84 becomes
    // 0.16), so a change to one side needs the same change here.
    if (sleeves) {
        cairo_line_to(cr, x + w * 0.22, y + h * 0.32);
        cairo_line_to(cr, x + w * 0.16, y + h * 0.42);
        cairo_line_to(cr, x, y + h * 0.3);
    }
    cairo_line_to(cr, x + w * in, y + h * 0.02);
    cairo_close_path(cr);
}

void skirtPath(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w * 0.2, y);
    cairo_line_to(cr, x + w * 0.8, y);
    cairo_line_to(cr, x + w, y + h * 0.92);
    // The hem bows to 0.92 / 4 + 1.04 * 3 / 4 = 1.01 of the height, slightly below the box, so
    // callers need to leave a little room underneath.
    cairo_curve_to(cr, x + w * 0.7, y + h * 1.04, x + w * 0.3, y + h * 1.04, x, y + h * 0.92);
    cairo_close_path(cr);
}

void trousersPath(Canvas& c, double x, double y, double w, double h) {
    // Both legs are one polygon: the notch between them has its point at a quarter of the height
    // and widens to 0.12 of the width at the feet.
    polygon(c.cr(), {x, y, x + w, y, x + w, y + h, x + w * 0.56, y + h, x + w * 0.5, y + h * 0.25, x + w * 0.44,
                     y + h, x, y + h});
}

void paintTop(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    // "oldDress" names two pictures, and number 1 is the lower half. paintLower knows the same
    // word, so both halves get the old colour and checks.
    if (s.word == "oldDress" && s.number == 1) return paintLower(c, s);
    Rgb colour = clothColour(s.colour);
    int style = s.style;
    if (s.word == "oldDress" || s.word == "upperDress") colour = oldClothes(s.who), style = 3;
    if (s.word == "nightShirt") colour = lighter(palette::Blue, 0.4), style = 1;
    if (s.word == "newShirt") colour = palette::Pink, style = 0;
    if (s.word == "shirt") colour = everydayShirt(s.who), style = 2;
    // Only the word "s" can go without sleeves, and then for odd styles: "s" with style 3 is
    // sleeveless, with style 2 it has sleeves. The test reads s.style, not the local style that
    // the words above may have replaced.
    topPath(c, w * 0.03, h * 0.02, w * 0.94, h * 0.96, s.word != "s" || s.style % 2 == 0);
    fillCloth(c, colour, style);
    if (s.word == "oldDress" || s.word == "upperDress") {
        roundRect(c.cr(), w * 0.55, h * 0.55, w * 0.18, h * 0.16, 2);   // a patch on the old one
        fillCloth(c, palette::Yellow, 0);
    }
}

void paintLower(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    bool old = s.word == "oldDress" || s.word == "lowerDress";
    // Old clothes ignore the subject's colour and style and take the colour and checks that
    // paintTop gives "upperDress", so the pair matches.
    Rgb colour = old ? oldClothes(s.who) : clothColour(s.colour);
    if (s.who == Who::Boy || s.who == Who::Father)
        trousersPath(c, w * 0.12, h * 0.02, w * 0.76, h * 0.96);
    else
        skirtPath(c, w * 0.03, h * 0.02, w * 0.94, h * 0.94);
    fillCloth(c, colour, old ? 3 : s.style);
}

void paintShorts(Canvas& c, const Subject&) {
    trousersPath(c, c.w() * 0.05, c.h() * 0.05, c.w() * 0.9, c.h() * 0.9);
    // The same blue and dots as "nightShirt" in paintTop; change them together.
    fillCloth(c, lighter(palette::Blue, 0.4), 1);
}

// The shoulder pieces a design may swap in ("r", "l"). The everyday ones ("leftShoulder",
// "rightShoulder") stay on under the designs that bring none: they are left clear, so no old
// sleeve shows beside the new clothes (the everyday shirt has sleeves of its own).
void paintShoulder(Canvas& c, const Subject& s) {
    if (s.word != "r" && s.word != "l") return;
    double w = c.w(), h = c.h();
    roundRect(c.cr(), w * 0.06, h * 0.04, w * 0.88, h * 0.9, w * 0.4);
    fillCloth(c, clothColour(s.colour), s.style);
}

void paintSleeve(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    // The skin goes down first so the sleeve lies over it, and the cuff comes last because the
    // sleeve's pattern and outline would otherwise run across it.
    ellipse(c.cr(), w / 2, h * 0.88, w * 0.3, h * 0.1);
    c.paint(palette::Skin);
    roundRect(c.cr(), w * 0.08, 0, w * 0.84, h * 0.8, w * 0.3);
    fillCloth(c, clothColour(s.colour), s.style);
    roundRect(c.cr(), w * 0.06, h * 0.7, w * 0.88, h * 0.1, 2);   // the cuff
    c.paint(lighter(clothColour(s.colour), 0.5));
}

void paintCollar(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    polygon(c.cr(), {w * 0.05, h * 0.1, w * 0.48, h * 0.2, w * 0.3, h * 0.95});
    c.paint(palette::White);
    polygon(c.cr(), {w * 0.95, h * 0.1, w * 0.52, h * 0.2, w * 0.7, h * 0.95});
    c.paint(palette::White);
}

void paintTrouserLeg(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    // Unlike most shapes here it runs the full height, from 0 to h, with no margin at top or
    // bottom.
    polygon(c.cr(), {w * 0.04, 0, w * 0.96, 0, w * 0.9, h, w * 0.1, h});
    fillCloth(c, palette::Denim, 0);
}

// Scene 2's two dresses: the one on the rack ("earthDressN") is the one on its dummy
// ("finalDummyDressN"), so both pictures of a number share its colour and pattern.
void paintDress(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    // Colour depends on the number alone (1 gives 7, 2 gives 10) and the flowers are fixed, which
    // is what keeps the two pictures alike. Who::Girl selects the skirt in outfit.
    outfit(c, w * 0.04, h * 0.02, w * 0.92, h * 0.96, Who::Girl, clothColour(s.number * 3 + 4), 4);
}

void paintFolded(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    Rgb colour = clothColour(s.colour);
    roundRect(cr, w * 0.1, h * 0.18, w * 0.8, h * 0.7, w * 0.08);
    fillCloth(c, colour, s.style);
    polygon(cr, {w * 0.36, h * 0.18, w * 0.5, h * 0.34, w * 0.64, h * 0.18});   // the collar
    fillCloth(c, lighter(colour, 0.5), 0);
    // Two creases in one path; the second move_to keeps them from being joined by a line.
    cairo_move_to(cr, w * 0.3, h * 0.34);
    cairo_line_to(cr, w * 0.3, h * 0.86);
    cairo_move_to(cr, w * 0.7, h * 0.34);
    cairo_line_to(cr, w * 0.7, h * 0.86);
    c.stroke(darker(colour, 0.3), std::max(1.0, c.outline() * 0.7));
}

void paintPiece(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    Rgb colour = clothColour(s.colour);
    // Each case only builds a path, and the one fillCloth after the switch paints it, so a new
    // case must leave its shape unpainted. Numbers wrap: 8 gives a sleeve, like 2.
    switch (s.number % 6) {
        case 0: topPath(c, w * 0.1, h * 0.1, w * 0.8, h * 0.8, false); break;     // the front
        case 1: roundRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.8, w * 0.06); break;   // the back
        case 2:                                                                  // the sleeves
        case 3: polygon(cr, {w * 0.2, h * 0.15, w * 0.8, h * 0.15, w * 0.9, h * 0.85, w * 0.1, h * 0.85}); break;
        case 4:                                                                  // the lower part
            if (s.who == Who::Boy || s.who == Who::Father)
                trousersPath(c, w * 0.16, h * 0.1, w * 0.68, h * 0.8);
            else
                skirtPath(c, w * 0.08, h * 0.12, w * 0.84, h * 0.76);
            break;
        default: roundRect(cr, w * 0.08, h * 0.38, w * 0.84, h * 0.24, h * 0.1); break;   // the band
    }
    fillCloth(c, colour, s.style);
    // The seam line, dashed, a little inside the edge.
    double dash = std::max(2.0, w / 16);
    cairo_set_dash(cr, &dash, 1, 0);
    roundRect(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.4, 2);
    c.stroke(darker(colour, 0.4), 1);
    // Dashes stay set on the context, so they are switched off here or later outlines would come
    // out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void paintSketch(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.03, w * 0.96, h * 0.94, 6);
    c.paint(palette::White);
    for (double y = h * 0.15; y < h * 0.95; y += h * 0.1) {
        cairo_move_to(cr, w * 0.05, y);
        cairo_line_to(cr, w * 0.95, y);
    }
    c.stroke(lighter(palette::Blue, 0.75), 1);
    // Drawn after the ruled lines so that the garment covers them.
    outfit(c, w * 0.3, h * 0.1, w * 0.4, h * 0.8, s.who, clothColour(s.colour), s.style);
}

void paintDesignTile(Canvas& c, const Subject& s) {
    roundRect(c.cr(), c.w() * 0.04, c.h() * 0.04, c.w() * 0.92, c.h() * 0.92, 8);
    c.paint(palette::White);
    // The tile's number serves as the pattern here, not s.style, and the cloth is always grey, so
    // tiles differ by pattern and by the garment for s.who.
    outfit(c, c.w() * 0.3, c.h() * 0.1, c.w() * 0.4, c.h() * 0.8, s.who, palette::Grey, s.number);
}

void paintTableCloth(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    Rgb colour = clothColour(s.colour);
    if (s.word == "tableClothCutFinal") {
        // What is left once the pattern is cut out: the garment's shape.
        topPath(c, w * 0.25, h * 0.06, w * 0.5, h * 0.88, true);
        fillCloth(c, colour, 0);
        return;
    }
    cairo_move_to(cr, w * 0.03, h * 0.1);
    // Nine points make the ragged top edge: odd ones rise to 0.06 and even ones stay at 0.1.
    // Because the last index is even, the edge ends level with where it began.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * (0.03 + 0.94 * i / 8), h * (i % 2 ? 0.06 : 0.1));
    cairo_line_to(cr, w * 0.97, h * 0.92);
    cairo_line_to(cr, w * 0.03, h * 0.92);
    cairo_close_path(cr);
    fillCloth(c, colour, 0);
    if (s.word == "tableClothCut") {
        double dash = std::max(3.0, w / 40);
        cairo_set_dash(cr, &dash, 1, 0);
        // The cutting line has the same left edge and width as the shape in "tableClothCutFinal",
        // but is a little shorter to stay within the cloth.
        topPath(c, w * 0.25, h * 0.14, w * 0.5, h * 0.72, true);
        c.stroke(palette::White, std::max(1.5, c.outline()));
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void paintRackCloth(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    Rgb colour = clothColour(s.colour);
    // A cloth hanging over a hanger: the hook, the bar, the drape.
    cairo_arc(cr, w / 2, h * 0.08, w * 0.07, M_PI, 2.2 * M_PI);
    // The arc runs from the left over the top, since y grows downwards, and 2.2 pi carries it 36
    // degrees past the right side, which leaves the hook open at the bottom.
    c.stroke(palette::Metal, std::max(1.5, w / 25));
    cairo_move_to(cr, w * 0.1, h * 0.24);
    cairo_curve_to(cr, w * 0.3, h * 0.12, w * 0.7, h * 0.12, w * 0.9, h * 0.24);
    cairo_line_to(cr, w * 0.86, h * 0.96);
    cairo_curve_to(cr, w * 0.6, h * 0.9, w * 0.4, h, w * 0.14, h * 0.94);
    cairo_close_path(cr);
    fillCloth(c, colour, 0);
}

void paintDummy(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    // The stand starts at 0.55 of the height and the body, painted later, reaches 0.6, so the body
    // hides the join.
    roundRect(cr, w * 0.46, h * 0.55, w * 0.08, h * 0.38, 2);
    c.paint(palette::DarkWood);
    polygon(cr, {w * 0.5, h * 0.88, w * 0.85, h * 0.98, w * 0.15, h * 0.98});
    c.paint(palette::DarkWood);
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_curve_to(cr, w * 0.45, h * 0.03, w * 0.55, h * 0.03, w * 0.8, h * 0.1);
    cairo_curve_to(cr, w * 0.75, h * 0.3, w * 0.62, h * 0.35, w * 0.75, h * 0.6);
    cairo_line_to(cr, w * 0.25, h * 0.6);
    // This curve ends exactly on the starting point, which closes the body without
    // cairo_close_path; the left side mirrors the right.
    cairo_curve_to(cr, w * 0.38, h * 0.35, w * 0.25, h * 0.3, w * 0.2, h * 0.1);
    c.paint({0.95, 0.85, 0.7});
    ellipse(cr, w / 2, h * 0.05, w * 0.08, h * 0.04);
    c.paint(palette::DarkWood);
}

void paintSwatch(Canvas& c, const Subject& s) {
    ellipse(c.cr(), c.w() / 2, c.h() / 2, c.w() * 0.44, c.h() * 0.44);
    c.paint(clothColour(s.number), 1.5);
}

void paintDecoration(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    bool thumbnail = s.folder.find("/small") != std::string::npos;
    // Any name without "item0/" or "item1/" counts as category 2, the flowers.
    int category = s.name.find("item0/") != std::string::npos ? 0 : s.name.find("item1/") != std::string::npos ? 1 : 2;
    double x = 0, y = 0;
    if (thumbnail) {
        roundRect(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, 8);
        c.paint(palette::Cream);
        // From here on x, y, w and h mean the area inside the card, so the same drawing code
        // serves both sizes. On a 100 by 100 thumbnail that is 72 by 72 at (14, 14). The card has
        // to be drawn before they change.
        x = w * 0.14, y = h * 0.14, w *= 0.72, h *= 0.72;
    }
    Rgb colour = clothColour(s.number);
    if (category == 0) {
        // A garland of little flags along a string.
        double top = y + h * (thumbnail ? 0.3 : 0.12);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + w * 0.3, top + h * 0.15, x + w * 0.7, top + h * 0.15, x + w, top);
        c.stroke(palette::Ink, std::max(1.0, h / 30));
        for (int i = 0; i < 6; ++i) {
            // Flags are 0.13 wide and 0.16 apart, so the sixth ends at 0.04 + 0.8 + 0.13 = 0.97
            // and stays on the string.
            double fx = x + w * (0.04 + i * 0.16), fw = w * 0.13, fy = top + h * 0.08;
            polygon(cr, {fx, fy, fx + fw, fy, fx + fw / 2, fy + h * (thumbnail ? 0.4 : 0.7)});
            c.paint(clothColour(s.number + i));
        }
    } else if (category == 1) {
        // A little clothes rail with three garments.
        cairo_move_to(cr, x + w * 0.05, y + h * 0.15);
        cairo_line_to(cr, x + w * 0.95, y + h * 0.15);
        cairo_move_to(cr, x + w * 0.1, y + h * 0.15);
        cairo_line_to(cr, x + w * 0.1, y + h * 0.98);
        cairo_move_to(cr, x + w * 0.9, y + h * 0.15);
        cairo_line_to(cr, x + w * 0.9, y + h * 0.98);
        c.stroke(palette::Metal, std::max(2.0, w / 30));
        for (int i = 0; i < 3; ++i) {
            topPath(c, x + w * (0.14 + i * 0.25), y + h * 0.2, w * 0.24, h * 0.45, true);
            // The three garments share one pattern and take neighbouring colours: number 8 gives
            // stripes in colours 8, 9 and 10.
            fillCloth(c, clothColour(s.number + i), s.number % 6);
        }
    } else {
        // A pot of flowers.
        polygon(cr, {x + w * 0.25, y + h * 0.62, x + w * 0.75, y + h * 0.62, x + w * 0.66, y + h * 0.98, x + w * 0.34,
                     y + h * 0.98});
        c.paint(palette::Orange);
        for (int i = 0; i < 3; ++i) {
            double fx = x + w * (0.28 + i * 0.22), fy = y + h * (0.22 + (i % 2) * 0.1);
            cairo_move_to(cr, fx, fy);
            cairo_line_to(cr, x + w / 2, y + h * 0.62);
            // The stem is stroked before the petals, so that they cover its upper end.
            c.stroke(palette::Leaf, std::max(1.5, w / 30));
            for (int petal = 0; petal < 5; ++petal) {
                double a = petal * 2 * M_PI / 5;
                // Both offsets use w, even the vertical one, so the flower stays round when the
                // picture isn't square.
                ellipse(cr, fx + cos(a) * w * 0.08, fy + sin(a) * w * 0.08, w * 0.07, w * 0.07);
                c.paint(colour, 0.5);
            }
            ellipse(cr, fx, fy, w * 0.05, w * 0.05);
            c.paint(palette::Yellow, 0);
        }
    }
}

}  // namespace assetgen
