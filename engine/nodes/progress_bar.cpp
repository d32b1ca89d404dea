#include "engine/nodes/progress_bar.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

ProgressBar* ProgressBar::make(Sprite* source) {
    NodeContext& context = nodeContext();
    auto* bar = new ProgressBar();
    bar->releaseLater();
    if (!source) {
        context.trace.error("progress bar: no source sprite; the bar shows nothing");
        return bar;
    }
    bar->file_ = source->picture();
    if (source->texture()) bar->texture_ = context.textures.share(source->texture());
    bar->setSize(source->size());
    bar->setAnchor(source->anchor());
    return bar;
}

void ProgressBar::setPercent(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressBar::draw(Canvas& canvas, const Affine& world, float opacity) {
    if (!texture_ || percent_ <= 0) return;
    // Along an axis with rate 1 the shown part grows from the midpoint with the percentage; with
    // rate 0 that axis is shown whole.
    const float done = percent_ / 100;
    auto span = [done](float mid, float rate, float& lo, float& hi) {
        const float shown = (1 - rate) + done * rate;
        lo = mid - shown * mid;
        hi = mid + shown * (1 - mid);
    };
    float x0, x1, y0, y1;
    span(std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(rate_.x, 0.0f, 1.0f), x0, x1);
    span(std::clamp(midpoint_.y, 0.0f, 1.0f), std::clamp(rate_.y, 0.0f, 1.0f), y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    const Extent s = size();
    // Texture rows run from the top, node space from the bottom.
    const Box src(x0 * tw, (1 - y1) * th, (x1 - x0) * tw, (y1 - y0) * th);
    const Box dst(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
    canvas.picture(texture_.get(), src, dst, world, opacity);
}

}  // namespace engine
