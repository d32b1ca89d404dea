#pragma once
// The view maps the window's pixels onto the design area. Exact fit (the default): each axis
// stretched by its own factor, nothing cropped. Letterbox: the design scaled evenly, as large as
// fits inside the window less its insets (the safe area: status bar, camera cut-out), centred
// there; the rest of the window is bands outside the design.
#include <string>

#include "engine/core/geometry.h"

namespace engine {

struct SurfaceAttributes { int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0; };

class Trace;

enum class Fit { Exact, Letterbox };
struct Insets { float left = 0, top = 0, right = 0, bottom = 0; };   // window pixels at each edge

class View {
public:
    // Sizes that would divide by zero are refused with an error line on `trace`.
    explicit View(Trace& trace, const std::string& windowName = "", Extent windowPixels = {640, 960});
    const std::string& windowName() const { return name_; }
    void setDesign(Extent design);                 // exact fit
    Extent design() const { return design_; }
    void setWindowPixels(Extent pixels);
    Extent windowPixels() const { return window_; }
    void setFit(Fit fit, Insets insets);           // insets count under letterbox only
    Fit fit() const { return fit_; }
    Insets insets() const { return insets_; }
    // Where the design is drawn, in window pixels (origin top left): the whole window under exact fit.
    Box viewport() const;
    float scaleX() const { return viewport().width / design_.width; }   // pixels per design point
    float scaleY() const { return viewport().height / design_.height; }
    Point toDesign(Point windowPixel) const;       // window origin top left -> design bottom left
    Point toWindow(Point design) const;
    SurfaceAttributes attributes;

private:
    Trace* trace_;                                 // a pointer, so an installed view can replace this one
    std::string name_;
    Extent design_{640, 960};
    Extent window_;
    Fit fit_ = Fit::Exact;
    Insets insets_;
};

}  // namespace engine
