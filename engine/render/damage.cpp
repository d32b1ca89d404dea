#include "engine/render/damage.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// More parts cost more passes over the calls; fewer draw more pixels that did not change.
constexpr size_t MaxParts = 4;
// Past this share of the frame, drawing it whole is as quick and simpler.
constexpr double WholeShare = 0.5;

int64_t area(const PixelBox& box) { return box.width * box.height; }

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    const int64_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int64_t x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool meet(const PixelBox& a, const PixelBox& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

class Parts {
public:
    explicit Parts(const PixelBox& frame) : frame_(frame) {}

    void add(const PixelBox& bounds) {
        PixelBox box = intersect(bounds, frame_);
        if (box.width <= 0 || box.height <= 0) return;
        // Boxes that meet become one, which may then meet another.
        for (size_t i = 0; i < parts_.size();) {
            if (meet(parts_[i], box)) {
                box = unite(parts_[i], box);
                parts_.erase(parts_.begin() + ptrdiff_t(i));
                i = 0;
            } else {
                ++i;
            }
        }
        parts_.push_back(box);
        if (parts_.size() > MaxParts) mergeCheapest();
    }

    std::vector<PixelBox> take() {
        int64_t covered = 0;
        for (const PixelBox& part : parts_) covered += area(part);
        if (double(covered) > WholeShare * double(area(frame_))) return {frame_};
        return std::move(parts_);
    }

private:
    // The two whose union adds the fewest pixels that neither covers.
    void mergeCheapest() {
        size_t best0 = 0, best1 = 1;
        int64_t least = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < parts_.size(); ++i)
            for (size_t j = i + 1; j < parts_.size(); ++j) {
                const int64_t added = area(unite(parts_[i], parts_[j])) - area(parts_[i]) - area(parts_[j]);
                if (added < least) least = added, best0 = i, best1 = j;
            }
        const PixelBox merged = unite(parts_[best0], parts_[best1]);
        parts_.erase(parts_.begin() + ptrdiff_t(best1));
        parts_.erase(parts_.begin() + ptrdiff_t(best0));
        add(merged);
    }

    PixelBox frame_;
    std::vector<PixelBox> parts_;
};

}  // namespace

std::vector<PixelBox> changedParts(std::span<const DrawCall> before, std::span<const DrawCall> now,
                                   const PixelBox& frame) {
    auto same = [](const DrawCall& a, const DrawCall& b) { return a.texture && a.same(b); };
    // The calls both frames begin and end with are the same; in between, the same number of calls
    // is compared pair by pair, and any other difference counts every call between whole.
    size_t head = 0;
    while (head < before.size() && head < now.size() && same(before[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    Parts parts(frame);
    const std::span<const DrawCall> was = before.subspan(head, before.size() - head - tail);
    const std::span<const DrawCall> is = now.subspan(head, now.size() - head - tail);
    for (size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
        const bool paired = was.size() == is.size();
        if (paired && same(was[i], is[i])) continue;
        if (i < was.size()) parts.add(was[i].bounds());
        if (i < is.size()) parts.add(is[i].bounds());
    }
    return parts.take();
}

}  // namespace engine
