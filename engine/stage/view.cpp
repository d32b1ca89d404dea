#include "engine/stage/view.h"

#include "engine/trace/trace.h"

namespace engine {

View::View(Trace& trace, const std::string& windowName, Extent windowPixels)
    : trace_(&trace), name_(windowName), window_(windowPixels.width > 0 && windowPixels.height > 0 ? windowPixels : design_) {}

void View::setDesign(Extent design) {
    // A zero-sized design area would make every conversion divide by zero.
    if (design.width <= 0 || design.height <= 0) {
        trace_->error("view: design size must be positive, keeping the current one");
        return;
    }
    design_ = design;
}

void View::setWindowPixels(Extent pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        trace_->error("view: window size must be positive, keeping the current one");
        return;
    }
    window_ = pixels;
}

Point View::toDesign(Point windowPixel) const {
    return {windowPixel.x / scaleX(), design_.height - windowPixel.y / scaleY()};
}

Point View::toWindow(Point design) const {
    return {design.x * scaleX(), (design_.height - design.y) * scaleY()};
}

}  // namespace engine
