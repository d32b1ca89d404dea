// The people: heads with faces and hair, bodies with arms and legs, and the small parts the
// layouts put on them. Each part fills its box the way the bone trees place it: a head's chin
// at the bottom of its box, a body's shoulders at the top of its box, so the parts meet.
#include <cmath>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// Draws people from ellipses, rounded rectangles and curves, placed as fractions of a box so the
// same code serves pictures of different sizes. The painters that take a Subject read who is meant
// from it and either draw a small part themselves or hand a box to headAt, figureAt or
// pointingHand. Hair and clothes come from one constant table indexed by Who. Each shape is a path
// built on the canvas's cairo context and then painted, stroked or filled as cloth before the next
// one begins. Later shapes cover earlier ones, so the order of the calls is the layering.
enum class HairCut { Bun, Long, Pigtails, Short, Spiky };

// What sets one person's drawing apart from another's. Skin, eyes and cheeks are the same for all,
// and figureAt picks the shoe colour from Who itself.
struct Look {
    Rgb hair;
    // Decides both what headAt puts behind the face and the hairline in front: Short has nothing
    // behind, and Spiky alone has a jagged hairline.
    HairCut cut;
    bool moustache;
    Rgb top, bottom;   // what they wear when dressed
    // Skirt or trousers; figureAt looks at it only for a dressed figure with legs.
    bool skirt;
};

// The rows must stay in the order of Who, because the comments naming them are not checked by
// anything.
constexpr Look Looks[] = {
    /* Nobody     */ {.hair = {0.45, 0.3, 0.2}, .cut = HairCut::Short, .moustache = false,
                      .top = palette::Green, .bottom = palette::Blue, .skirt = false},
    // The tailor girl wears what she puts on in the intro: the pink shirt and the trousers.
    /* TailorGirl */ {.hair = {0.36, 0.21, 0.15}, .cut = HairCut::Bun, .moustache = false,
                      .top = palette::Pink, .bottom = palette::Denim, .skirt = false},
    /* Mother     */ {.hair = {0.62, 0.28, 0.15}, .cut = HairCut::Long, .moustache = false,
                      .top = {0.3, 0.7, 0.7}, .bottom = {0.3, 0.55, 0.6}, .skirt = true},
    /* Girl       */ {.hair = {0.95, 0.76, 0.32}, .cut = HairCut::Pigtails, .moustache = false,
                      .top = palette::Yellow, .bottom = palette::Orange, .skirt = true},
    /* Boy        */ {.hair = {0.55, 0.33, 0.15}, .cut = HairCut::Spiky, .moustache = false,
                      .top = palette::Green, .bottom = palette::Blue, .skirt = false},
    /* Father     */ {.hair = {0.22, 0.16, 0.12}, .cut = HairCut::Short, .moustache = true,
                      .top = palette::Blue, .bottom = {0.45, 0.4, 0.38}, .skirt = false},
};

// The enum's value is the row number: Who::Mother is 2 and gets the third row. A value added to
// Who therefore needs a row at the same place in the table.
const Look& lookOf(Who who) { return Looks[static_cast<int>(who)]; }

// Serves as both top and bottom when a figure is not dressed, whoever it is.
constexpr Rgb Underwear{0.93, 0.95, 1.0};

void eye(Canvas& c, double x, double y, double r, bool asleep) {
    cairo_t* cr = c.cr();
    if (asleep) {
        // Cairo's angles run clockwise on the screen, since y grows downwards, so this arc is the
        // lower part of the circle: a closed lid curving down. Its lowest point is at y + 0.7 r,
        // inside the space an open eye would take.
        cairo_arc(cr, x, y - r * 0.3, r, 0.15 * M_PI, 0.85 * M_PI);
        c.stroke(palette::Eye, std::max(1.0, r * 0.35));
        return;
    }
    ellipse(cr, x, y, r * 0.8, r);
    c.paint(palette::Eye, 0);
    // The glint sits up and to the right in both eyes, not mirrored, so the light seems to come
    // from one side.
    ellipse(cr, x + r * 0.3, y - r * 0.35, r * 0.3, r * 0.3);
    c.paint(palette::White, 0);
}

}  // namespace

// The face is centred at 0.56 of the box's height with a half height of 0.42, so the chin comes at
// 0.98 and the top of the head at 0.14, which leaves room for a bun above.
void headAt(Canvas& c, Who who, double x, double y, double w, double h, bool asleep) {
    cairo_t* cr = c.cr();
    const Look& look = lookOf(who);
    double cx = x + w / 2, cy = y + h * 0.56, rx = w * 0.4, ry = h * 0.42;
    // Hair behind the face.
    if (look.cut == HairCut::Long) {
        roundRect(cr, cx - rx * 1.18, cy - ry * 1.05, rx * 2.36, ry * 1.95, rx * 0.9);
        c.paint(look.hair);
    } else if (look.cut == HairCut::Bun) {
        // The bun spans 0 to 0.2 of the height and the face starts at 0.14, so the face, drawn
        // later, covers its lower edge and the two join.
        ellipse(cr, cx, y + h * 0.1, w * 0.2, h * 0.1);
        c.paint(look.hair);
    } else if (look.cut == HairCut::Pigtails) {
        ellipse(cr, cx - rx * 1.15, cy - ry * 0.2, w * 0.12, h * 0.2);
        c.paint(look.hair);
        ellipse(cr, cx + rx * 1.15, cy - ry * 0.2, w * 0.12, h * 0.2);
        c.paint(look.hair);
    }
    // Ears, then the face.
    ellipse(cr, cx - rx, cy, rx * 0.16, ry * 0.2);
    c.paint(palette::Skin);
    ellipse(cr, cx + rx, cy, rx * 0.16, ry * 0.2);
    c.paint(palette::Skin);
    ellipse(cr, cx, cy, rx, ry);
    c.paint(palette::Skin);
    // Hair over the forehead.
    cairo_new_sub_path(cr);
    // Runs over the top of the head from left to right, so the hairline below must come back from
    // right to left to close the shape.
    cairo_arc(cr, cx, cy, rx * 1.04, M_PI * 1.02, M_PI * 1.98);
    if (look.cut == HairCut::Spiky) {
        // Counts down to go leftwards: i = 4 starts at the face's right edge, cx + rx, and its
        // spike points down at cx + 0.75 rx.
        for (int i = 4; i >= 0; --i) {
            double px = cx - rx + rx * 0.5 * i;
            cairo_line_to(cr, px, cy - ry * 0.55);
            cairo_line_to(cr, px - rx * 0.25, cy - ry * 0.3);
        }
    } else {
        // The two curves meet left of the middle, which gives the hair a side parting.
        cairo_curve_to(cr, cx + rx * 0.6, cy - ry * 0.2, cx + rx * 0.1, cy - ry * 0.65, cx - rx * 0.2, cy - ry * 0.55);
        cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.5, cx - rx * 0.9, cy - ry * 0.3, cx - rx * 1.04, cy - ry * 0.05);
    }
    cairo_close_path(cr);
    c.paint(look.hair);
    // The face: eyes, cheeks, a smile.
    double er = std::max(1.5, w * 0.055);
    eye(c, cx - rx * 0.38, cy + ry * 0.05, er, asleep);
    eye(c, cx + rx * 0.38, cy + ry * 0.05, er, asleep);
    ellipse(cr, cx - rx * 0.62, cy + ry * 0.35, rx * 0.15, ry * 0.09);
    c.paint(palette::Cheek, 0);
    ellipse(cr, cx + rx * 0.62, cy + ry * 0.35, rx * 0.15, ry * 0.09);
    c.paint(palette::Cheek, 0);
    if (look.moustache) {
        ellipse(cr, cx, cy + ry * 0.38, rx * 0.32, ry * 0.09);
        c.paint(look.hair, 0);
    }
    // The lower part of a circle again, here a smile. It is drawn after the moustache so that the
    // lip is not hidden by it.
    cairo_arc(cr, cx, cy + ry * 0.35, rx * 0.3, 0.2 * M_PI, 0.8 * M_PI);
    c.stroke(palette::Lip, std::max(1.0, w * 0.03));
}

// Draws a person from the neck down; the head is a separate call. With legs false the torso and
// arms stretch to fill the box, and no bottoms are drawn.
void figureAt(Canvas& c, Who who, double x, double y, double w, double h, bool dressed, bool legs) {
    cairo_t* cr = c.cr();
    const Look& look = lookOf(who);
    // Arms, hands and torso all hang from this fraction. In a box 200 high the hands are centred
    // at 108 with legs (0.54) and at 186 without (0.93).
    double torsoBottom = legs ? 0.56 : 0.95;
    auto X = [&](double f) { return x + w * f; };
    auto Y = [&](double f) { return y + h * f; };
    // Neck, arms with hands at the ends, legs with shoes.
    roundRect(cr, X(0.4), Y(0), w * 0.2, h * 0.12, w * 0.06);
    c.paint(palette::Skin);
    // Left edges of the two arms: 0.81 plus the arm's width of 0.16 leaves 0.03 on the right,
    // matching the left.
    for (double side : {0.03, 0.81}) {
        roundRect(cr, X(side), Y(0.07), w * 0.16, h * (torsoBottom - 0.1), w * 0.08);
        c.paint(dressed ? look.top : palette::Skin);
        ellipse(cr, X(side + 0.08), Y(torsoBottom - 0.02), w * 0.08, w * 0.08);
        c.paint(palette::Skin);
    }
    if (legs) {
        for (double side : {0.28, 0.54}) {
            roundRect(cr, X(side), Y(0.5), w * 0.18, h * 0.44, w * 0.07);
            c.paint(palette::Skin);
            // Each shoe is moved outwards from its leg's middle, to 0.34 and 0.66 of the width, so
            // the feet point apart.
            ellipse(cr, X(side + 0.09) + (side < 0.5 ? -w * 0.03 : w * 0.03), Y(0.955), w * 0.14, h * 0.04);
            c.paint(who == Who::Father || who == Who::Boy ? palette::DarkWood : palette::Red);
        }
    }
    // The torso: a vest when the clothes come as pictures of their own, else their usual clothes.
    Rgb top = dressed ? look.top : Underwear;
    // No sleeves are asked for, because the arms above are already in the shirt's colour when
    // dressed.
    topPath(c, X(0.14), Y(0.06), w * 0.72, h * (torsoBottom - 0.04), false);
    fillCloth(c, top, dressed ? 0 : -1);
    if (legs) {
        Rgb bottom = dressed ? look.bottom : Underwear;
        // The bottoms start at 0.5, above the torso's lower edge at 0.58, and are drawn after it,
        // so they cover the hem. A skirt reaches 0.7, trousers 0.88 and the underwear 0.6.
        if (dressed && look.skirt) {
            skirtPath(c, X(0.14), Y(0.5), w * 0.72, h * 0.2);
        } else if (dressed) {
            trousersPath(c, X(0.24), Y(0.5), w * 0.52, h * 0.38);
        } else {
            trousersPath(c, X(0.24), Y(0.5), w * 0.52, h * 0.1);
        }
        fillCloth(c, bottom, dressed ? 0 : -1);
    }
}

void pointingHand(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    // The index finger up, the fist below it, a cuff at the wrist.
    roundRect(cr, x + w * 0.38, y + h * 0.02, w * 0.22, h * 0.5, w * 0.11);
    c.paint(palette::Skin);
    roundRect(cr, x + w * 0.2, y + h * 0.38, w * 0.62, h * 0.42, w * 0.18);
    c.paint(palette::Skin);
    // The thumb, reaching out past the fist's left edge at 0.2.
    roundRect(cr, x + w * 0.08, y + h * 0.5, w * 0.22, h * 0.14, w * 0.07);
    c.paint(palette::Skin);
    roundRect(cr, x + w * 0.26, y + h * 0.8, w * 0.5, h * 0.17, w * 0.05);
    c.paint(palette::Blue);
}

void thumbsUp(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    // The thumb up, the fist with its four folded fingers beside it, a cuff at the wrist.
    roundRect(cr, x + w * 0.12, y, w * 0.26, h * 0.52, w * 0.13);
    c.paint(palette::Skin);
    roundRect(cr, x + w * 0.08, y + h * 0.36, w * 0.62, h * 0.48, w * 0.14);
    c.paint(palette::Skin);
    // Fingers 0.11 high at steps of 0.115 leave a thin gap between them; the last ends at 0.835,
    // just inside the fist's lower edge at 0.84.
    for (int f = 0; f < 4; ++f) {
        roundRect(cr, x + w * 0.56, y + h * (0.38 + f * 0.115), w * 0.3, h * 0.11, h * 0.05);
        c.paint(palette::Skin);
    }
    roundRect(cr, x + w * 0.1, y + h * 0.84, w * 0.5, h * 0.16, w * 0.04);
    c.paint(palette::Blue);
}

void paintHead(Canvas& c, const Subject& s) { headAt(c, s.who, 0, 0, c.w(), c.h()); }

void paintBody(Canvas& c, const Subject& s) {
    // The customers' bodies in their scenes wear their clothes as separate pictures; the tailor
    // girl and the selection's figures come dressed. The intro's body is the torso alone.
    bool customerScene = s.who != Who::TailorGirl && s.folder.find("selection") == std::string::npos;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    bool intro = s.name.rfind("intro/", 0) == 0;
    // An intro body is undressed and without legs, even the tailor girl's. Elsewhere she is
    // dressed with legs, and the mother is dressed in a selection folder but in underwear in her
    // scene.
    figureAt(c, s.who, 0, 0, c.w(), c.h(), !customerScene && !intro, !intro);
}

// The body starts at 0.92 of the head's height and the head is drawn last, so the chin covers the
// top of the neck. In a canvas 200 high the head takes 60 and the body starts at 55.2.
void paintFigure(Canvas& c, const Subject& s) {
    double head = c.h() * 0.3;
    figureAt(c, s.who, c.w() * 0.12, head * 0.92, c.w() * 0.76, c.h() - head * 0.92, true, true);
    headAt(c, s.who, c.w() / 2 - head * 0.55, 0, head * 1.1, head);
}

void paintSleepingGirl(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.02, h * 0.2, w * 0.4, h * 0.6, h * 0.2);   // the pillow
    c.paint(palette::White);
    headAt(c, Who::TailorGirl, w * 0.06, h * 0.08, w * 0.34, h * 0.72, true);
    // Starts at 0.32 of the width, left of the face's right edge, and comes after the head so that
    // it lies over her.
    roundRect(cr, w * 0.32, h * 0.45, w * 0.66, h * 0.52, h * 0.2);   // the blanket
    fillCloth(c, palette::Blue, 1);
    c.text("z", w * 0.5, h * 0.2, h * 0.22, palette::Blue);
    c.text("z", w * 0.6, h * 0.1, h * 0.16, palette::Blue);
}

void paintLimb(Canvas& c, const Subject&) {
    roundRect(c.cr(), c.w() * 0.12, 0, c.w() * 0.76, c.h(), c.w() * 0.35);
    c.paint(palette::Skin);
}

void paintArm(Canvas& c, const Subject& s) {
    double w = c.w(), h = c.h();
    // The hand goes first and reaches up to 0.74 of the height, so the sleeve, ending at 0.78,
    // covers the wrist.
    ellipse(c.cr(), w / 2, h * 0.86, w * 0.3, h * 0.12);
    c.paint(palette::Skin);
    roundRect(c.cr(), w * 0.1, 0, w * 0.8, h * 0.78, w * 0.3);
    fillCloth(c, everydayShirt(s.who), 2);
}

void paintSock(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    roundRect(cr, w * 0.25, 0, w * 0.45, h * 0.8, w * 0.12);
    c.paint(palette::White);
    roundRect(cr, w * 0.1, h * 0.55, w * 0.85, h * 0.42, h * 0.2);
    c.paint(palette::Red);
}

void paintHand(Canvas& c, const Subject&) { pointingHand(c, 0, 0, c.w(), c.h()); }

void paintHairTuft(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w * 0.2, 0);
    // One curve runs down to the tip at the bottom right and the next returns beside it, so the
    // strand narrows to a point.
    cairo_curve_to(cr, w * 1.0, h * 0.2, w * 0.1, h * 0.5, w * 0.9, h);
    cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.6, h * 0.4, w * 0.1, h * 0.25);
    cairo_close_path(cr);
    c.paint(lookOf(s.who).hair);
}

void paintFringe(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w * 0.04, h * 0.95);
    // The control points pull the arch up to only about 0.31 of the height, not to 0.1.
    cairo_curve_to(cr, 0, h * 0.1, w, h * 0.1, w * 0.96, h * 0.95);
    cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.4, h * 0.75, w * 0.04, h * 0.95);
    cairo_close_path(cr);
    c.paint(lookOf(s.who).hair);
    ellipse(cr, w * 0.8, h * 0.3, w * 0.09, h * 0.16);   // a bow
    c.paint(palette::Pink);
}

void paintMouth(Canvas& c, const Subject& s) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    ellipse(cr, w / 2, h / 2, w * 0.45, h * 0.42);
    c.paint({0.6, 0.15, 0.2});
    // Only this exact word yellows the teeth; other names get white ones.
    bool dirty = s.word == "mouthDirty";
    roundRect(cr, w * 0.22, h * 0.12, w * 0.56, h * 0.28, h * 0.08);
    c.paint(dirty ? Rgb{0.9, 0.8, 0.4} : palette::White, 0.5);
    ellipse(cr, w / 2, h * 0.72, w * 0.22, h * 0.14);
    c.paint(palette::Pink, 0);
}

void paintFoam(Canvas& c, const Subject&) {
    double w = c.w(), h = c.h();
    const double bubbles[][3] = {{0.3, 0.4, 0.2}, {0.55, 0.3, 0.22}, {0.75, 0.5, 0.18}, {0.45, 0.6, 0.2},
                                 {0.2, 0.65, 0.14}, {0.7, 0.75, 0.14}, {0.5, 0.82, 0.12}};
    for (const auto& b : bubbles) {
        // Both radii come from the width, so the bubbles stay round in a box that is not square.
        ellipse(c.cr(), w * b[0], h * b[1], w * b[2], w * b[2]);
        c.paint(palette::White, 0.92, 0.6);
    }
}

void paintDrop(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w / 2, h * 0.02);
    // The two curves mirror each other and end where they began, so the outline needs no closing
    // line.
    cairo_curve_to(cr, w * 0.9, h * 0.5, w * 0.95, h * 0.98, w / 2, h * 0.98);
    cairo_curve_to(cr, w * 0.05, h * 0.98, w * 0.1, h * 0.5, w / 2, h * 0.02);
    c.paint(palette::Water, 0.9, 1);
}

void paintGlasses(Canvas& c, const Subject&) {
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    for (double x : {0.27, 0.73}) {
        ellipse(cr, w * x, h * 0.5, w * 0.2, h * 0.38);
        c.paint(palette::Water, 0.45, 0);
        ellipse(cr, w * x, h * 0.5, w * 0.2, h * 0.38);
        c.stroke(palette::Ink, std::max(1.5, h * 0.1));
    }
    // The bridge runs from 0.45 to 0.55 while the lenses' inner edges are at 0.47 and 0.53, so its
    // ends meet the rims.
    cairo_move_to(cr, w * 0.45, h * 0.45);
    cairo_line_to(cr, w * 0.55, h * 0.45);
    c.stroke(palette::Ink, std::max(1.5, h * 0.1));
}

void paintCap(Canvas& c, const Subject&) {
    // The cap she puts on when dressing: a round crown and a peak.
    cairo_t* cr = c.cr();
    double w = c.w(), h = c.h();
    cairo_move_to(cr, w * 0.14, h * 0.85);
    // The control points lie above the canvas, but the crown itself peaks at about 0.14 of the
    // height and is not cut off.
    cairo_curve_to(cr, w * 0.14, -h * 0.1, w * 0.86, -h * 0.1, w * 0.86, h * 0.85);
    cairo_close_path(cr);
    fillCloth(c, palette::Red, 0);
    cairo_move_to(cr, w * 0.5, h * 0.7);
    cairo_curve_to(cr, w * 0.7, h * 0.62, w * 0.98, h * 0.7, w * 0.98, h * 0.86);
    cairo_line_to(cr, w * 0.5, h * 0.92);
    cairo_close_path(cr);
    c.paint(darker(palette::Red, 0.2));
    ellipse(cr, w * 0.5, h * 0.06, w * 0.05, w * 0.05);
    c.paint(palette::White, 0.5);
}

}  // namespace assetgen
