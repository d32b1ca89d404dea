#pragma once
// The view maps the window's pixels onto the design area with exact fit: each axis stretched by
// its own factor, nothing cropped.
#include <string>

#include "engine/core/geometry.h"

namespace engine {

struct SurfaceAttributes { int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0; };

class Trace;

class View {
public:
    // Sizes that would divide by zero are refused with an error line on `trace`.
    explicit View(Trace& trace, const std::string& windowName = "", Extent windowPixels = {640, 960});
    const std::string& windowName() const { return name_; }
    void setDesign(Extent design);                 // exact fit
    Extent design() const { return design_; }
    void setWindowPixels(Extent pixels);
    Extent windowPixels() const { return window_; }
    float scaleX() const { return window_.width / design_.width; }   // pixels per design point
    float scaleY() const { return window_.height / design_.height; }
    Point toDesign(Point windowPixel) const;       // window origin top left -> design bottom left
    Point toWindow(Point design) const;
    SurfaceAttributes attributes;

private:
    Trace* trace_;                                 // a pointer, so an installed view can replace this one
    std::string name_;
    Extent design_{640, 960};
    Extent window_;
};

}  // namespace engine
