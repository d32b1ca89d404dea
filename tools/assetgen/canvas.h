#pragma once
// A picture being drawn with Cairo, in pixels with y down. The painters describe shapes and the
// canvas decides how they look: flat fills with a dark outline for the placeholder pack, soft
// top-lit gradients, outlines and a little grain for the full-colour pack.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);                 // t = 0 gives a, 1 gives b
inline Rgb darker(Rgb c, double t = 0.45) { return mix(c, {0.15, 0.1, 0.12}, t); }
inline Rgb lighter(Rgb c, double t = 0.45) { return mix(c, {1, 1, 1}, t); }

class Canvas {
public:
    Canvas(int width, int height, Art art, uint32_t seed);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double w() const { return width_; }
    double h() const { return height_; }
    double small() const { return width_ < height_ ? width_ : height_; }
    Art art() const { return art_; }
    double outline() const;                      // the outline width that suits the picture's size

    // Fills the current path in `colour` and outlines it in a darker shade (no outline when
    // `edge` is 0; `edge` scales the usual width). The path is consumed.
    void paint(Rgb colour, double edge = 1);
    void paint(Rgb colour, double alpha, double edge);
    // Strokes the current path in `colour`, `width` pixels wide, with round ends. The path is consumed.
    void stroke(Rgb colour, double width);
    // `text` centred on (cx, cy), `size` pixels high, in the label font, shrunk to fit `maxWidth`.
    void text(const std::string& text, double cx, double cy, double size, Rgb colour, double maxWidth = 0);
    // The file name, small, along the bottom edge, where it does not hide the picture.
    void caption(const std::string& name);

    Image finish();   // straight (not premultiplied) RGBA, rows from the top
    // Smooth edges and no grain, whatever the art: for pictures about the pack, not in it.
    void smoothWithoutGrain();

private:
    int width_, height_;
    Art art_;
    uint32_t seed_;
    bool grain_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Path helpers: each adds a closed shape to the current path.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, std::initializer_list<double> xy);   // x0, y0, x1, y1, ...
void starPath(cairo_t* cr, double cx, double cy, double r);      // five points, the first one up

}  // namespace assetgen
