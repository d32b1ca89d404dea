#pragma once
// The bar progress indicator: shows the part of a sprite's picture that the percentage covers.
#include <memory>
#include <string>

#include "engine/nodes/sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    // Fills horizontally or vertically by clipping a copy of the source sprite's picture.
    static ProgressBar* make(Sprite* source);
    void setMidpoint(Point m) { midpoint_ = m; }   // where filling starts: (0, 0.5) = from the left
    void setRate(Point r) { rate_ = r; }           // (1, 0) = fills along x only
    void setPercent(float p);                      // 0..100
    float percent() const { return percent_; }
    const std::string& picture() const { return file_; }
    const char* kind() const override { return "progress"; }
    void draw(Canvas& canvas, const Affine& world, float opacity) override;

private:
    ProgressBar() = default;
    std::string file_;
    std::shared_ptr<Texture> texture_;  // shared so a cache clear cannot pull it away
    Point midpoint_{0, 0.5f}, rate_{1, 0};
    float percent_ = 0;
};

}  // namespace engine
