#include "engine/stage/view.h"

#include <algorithm>
#include <cmath>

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

void View::setFit(Fit fit, Insets insets) {
    fit_ = fit;
    insets_ = insets;
}

Box View::viewport() const {
    if (fit_ == Fit::Exact) return {0, 0, window_.width, window_.height};
    // Insets that leave no room (or are negative) are not a safe area: the whole window is.
    Box safe{insets_.left, insets_.top, window_.width - insets_.left - insets_.right,
             window_.height - insets_.top - insets_.bottom};
    if (insets_.left < 0 || insets_.top < 0 || insets_.right < 0 || insets_.bottom < 0 || safe.width < 1 ||
        safe.height < 1)
        safe = {0, 0, window_.width, window_.height};
    const float scale = std::min(safe.width / design_.width, safe.height / design_.height);
    // Whole pixels, so the bands and the picture meet on a pixel's edge.
    const float width = std::max(1.0f, std::round(design_.width * scale));
    const float height = std::max(1.0f, std::round(design_.height * scale));
    return {std::round(safe.x + (safe.width - width) / 2), std::round(safe.y + (safe.height - height) / 2), width, height};
}

Point View::toDesign(Point windowPixel) const {
    const Box port = viewport();
    return {(windowPixel.x - port.x) / scaleX(), design_.height - (windowPixel.y - port.y) / scaleY()};
}

Point View::toWindow(Point design) const {
    const Box port = viewport();
    return {port.x + design.x * scaleX(), port.y + (design_.height - design.y) * scaleY()};
}

}  // namespace engine
