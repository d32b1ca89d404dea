// The canvas: Cairo on an image surface, the label font loaded from its file (not looked up by
// name, so every machine draws with the same glyphs), and the conversion to straight RGBA.
#include "tools/assetgen/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// One face for the life of the program: Cairo keeps glyphs cached against it.
cairo_font_face_t* labelFace() {
    // The initialiser runs once, on the first call. A failed load is kept as null too, so the
    // error is printed once and later calls return null.
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&library) || FT_New_Face(library, BF_LABEL_FONT, 0, &ft)) {
            std::fprintf(stderr, "bf-assetgen: error: cannot load the label font %s\n", BF_LABEL_FONT);
            return static_cast<cairo_font_face_t*>(nullptr);
        }
        // Cairo's face refers to `ft` without taking it over, so neither `ft` nor the library may
        // be released here.
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

// A stable pseudo-random value in 0..1 for one pixel: the grain must not change between runs.
double grainAt(uint32_t seed, int x, int y) {
    // Unsigned arithmetic wraps by definition, which gives the same value on every machine.
    uint32_t v = seed ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u);
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    v *= 0x297A2D39u;
    v ^= v >> 15;
    return (v & 0xFFFF) / 65535.0;
}

// How far the grain moves each channel, in levels of 255: enough to read as painted, not as noise.
constexpr double GrainLevels = 7;

// Rounds before clamping, because grain can push a channel out of range: 255 + 7 ends as 255.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// t = 0 gives `a` and t = 1 gives `b`; from 0.2 to 0.6 at t = 0.25 a channel becomes 0.3.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Canvas::Canvas(int width, int height, Art art, uint32_t seed)
    : width_(width), height_(height), art_(art), seed_(seed), grain_(art == Art::Full),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
    // The placeholder pack stays a few flat colours, so its files keep a small palette.
    cairo_set_antialias(cr_, art == Art::Placeholder ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    if (cairo_font_face_t* face = labelFace()) cairo_set_font_face(cr_, face);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, art == Art::Placeholder ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let text widths grow in proportion to the font size, which the
    // shrink-to-fit sums in `text` and `caption` rely on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Grows with the picture between fixed ends: 1 up to 36, about 3.6 at 128, 5 from 180 on.
double Canvas::outline() const { return std::clamp(small() / 36.0, 1.0, 5.0); }

void Canvas::paint(Rgb colour, double edge) { paint(colour, 1, edge); }

// Fills the current path and uses it up. `edge` multiplies the outline width, and 0 leaves the
// outline out. The fills preserve the path because the same shape is needed again for the sheen
// and the edge.
void Canvas::paint(Rgb colour, double alpha, double edge) {
    if (art_ == Art::Full) {
        double x0, y0, x1, y1;
        // The gradient spans the shape's own box, not the canvas, so a small shape gets the full
        // range from light to dark.
        cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
        cairo_pattern_t* light = cairo_pattern_create_linear(0, y0, 0, y1);
        Rgb top = lighter(colour, 0.35), bottom = darker(colour, 0.22);
        cairo_pattern_add_color_stop_rgba(light, 0, top.r, top.g, top.b, alpha);
        cairo_pattern_add_color_stop_rgba(light, 1, bottom.r, bottom.g, bottom.b, alpha);
        cairo_set_source(cr_, light);
        cairo_fill_preserve(cr_);
        // The context holds its own reference to the pattern; this drops only ours.
        cairo_pattern_destroy(light);
        // A soft sheen towards the upper left, as if lit from there.
        double rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
        // For a box of 100 by 50 at the origin the sheen is centred at (35, 15) with radius 60.
        cairo_pattern_t* sheen = cairo_pattern_create_radial(x0 + rx * 0.7, y0 + ry * 0.6, 0, x0 + rx * 0.7,
                                                             y0 + ry * 0.6, std::max(rx, ry) * 1.2);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.28 * alpha);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr_, sheen);
        cairo_fill_preserve(cr_);
        cairo_pattern_destroy(sheen);
    } else {
        cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, alpha);
        cairo_fill_preserve(cr_);
    }
    if (edge > 0) {
        Rgb ink = darker(colour, 0.55);
        cairo_set_source_rgba(cr_, ink.r, ink.g, ink.b, alpha);
        cairo_set_line_width(cr_, outline() * edge);
        cairo_stroke(cr_);
    }
    // With no edge the preserved path is still there, and would become part of the next shape.
    cairo_new_path(cr_);
}

void Canvas::stroke(Rgb colour, double width) {
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::text(const std::string& text, double cx, double cy, double size, Rgb colour, double maxWidth) {
    if (text.empty() || !labelFace()) return;
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // A limit of 0 or less means none. Text 160 wide at size 40 with a limit of 80 drops to size
    // 20, then is measured again because the bearings shrink too.
    if (maxWidth > 0 && extents.width > maxWidth) {
        size *= maxWidth / extents.width;
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, text.c_str(), &extents);
    }
    // Centres the inked box rather than the baseline. With height 20 and y bearing -20, a centre
    // at 50 puts the baseline at 60.
    cairo_move_to(cr_, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    cairo_show_text(cr_, text.c_str());
    // Showing text leaves the current point at its end; an arc drawn next would be joined to it by
    // a line.
    cairo_new_path(cr_);
}

void Canvas::caption(const std::string& name) {
    if (art_ != Art::Placeholder || width_ < 96 || height_ < 96) return;
    std::string label = name;
    if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0) label.resize(label.size() - 4);
    // 6% of the height within bounds: 128 gives 9, 200 gives 12.
    double size = std::clamp(height_ * 0.06, 9.0, 14.0);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, label.c_str(), &extents);
    double room = width_ - 4.0;
    if (extents.width > room) size *= room / extents.width;
    // A long name is left out rather than drawn too small: 200 wide at size 9 in a room of 124
    // would come to about 5.6.
    if (size < 7) return;
    // `extents` still holds the width before shrinking, so the plate is capped at the room.
    double textWidth = std::min(extents.width, room);
    double cy = height_ - size * 0.75 - 1;
    roundRect(cr_, width_ / 2.0 - textWidth / 2 - 3, cy - size * 0.65, textWidth + 6, size * 1.3, size * 0.4);
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.8);
    cairo_fill(cr_);
    text(label, width_ / 2.0, cy, size, {0.25, 0.22, 0.3}, room);
}

// Call it before drawing, since smoothing affects only what is drawn afterwards. Grain is added in
// `finish`, so switching it off covers the whole picture.
void Canvas::smoothWithoutGrain() {
    grain_ = false;
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_font_options_t* options = cairo_font_options_create();
    // Starts from the current options, so the hinting set by the constructor stays off.
    cairo_get_font_options(cr_, options);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Image Canvas::finish() {
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(surface_);
    Image image(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // The stride is in bytes and may exceed four per pixel, so each row is located by it.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            double a = p >> 24;
            if (a == 0) continue;   // fully transparent stays (0, 0, 0, 0): one palette entry
            // Cairo stores colours multiplied by alpha; dividing restores them. A stored 64 at
            // alpha 128 becomes 127.5, rounded to 128. The skip above also keeps this from
            // dividing by zero.
            double r = (p >> 16 & 0xFF) * 255.0 / a, g = (p >> 8 & 0xFF) * 255.0 / a, b = (p & 0xFF) * 255.0 / a;
            if (grain_) {
                // One shift between -7 and 7 for all three channels, so the grain changes
                // brightness and not hue.
                double n = (grainAt(seed_, x, y) - 0.5) * 2 * GrainLevels;
                r += n;
                g += n;
                b += n;
            }
            image.set(x, y, clampByte(r), clampByte(g), clampByte(b), static_cast<uint8_t>(a));
        }
    }
    return image;
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: 15 on a 40 by 20 box becomes 10.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Each arc is joined to the one before by a straight line, which draws the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale cannot be inverted and would put the context into an error state, after which
    // Cairo ignores further drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restored before the caller strokes, so the line keeps an even width round the ellipse; the
    // path itself stays.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_new_sub_path(cr);
    // The first point starts the sub-path, as there is no current point yet. An odd number left at
    // the end is ignored.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up; with r = 20 they alternate between 20
        // and 9 from the centre.
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + cos(a) * rr, cy + sin(a) * rr);
    }
    cairo_close_path(cr);
}

}  // namespace assetgen
