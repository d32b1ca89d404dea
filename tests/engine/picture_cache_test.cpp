// The renderer's cache of what it worked out about each picture: made once while the picture
// lives, forgotten when it goes.
#include <gtest/gtest.h>

#include "engine/render/picture_cache.h"
#include "tests/engine/render_fixtures.h"

using namespace engine;
using namespace testing_support;

namespace {

class PictureCacheTest : public DrawingTest {
protected:
    // A picture as a sprite holds it, out of the texture cache.
    std::shared_ptr<Texture> shown(const std::string& file) {
        std::shared_ptr<Texture> texture = context_->textures.share(context_->textures.get(file));
        context_->textures.clear();
        return texture;
    }
    PictureCache cache_;
};

TEST_F(PictureCacheTest, RunsMadeOnceWhileThePictureLivesAndForgottenWhenItGoes) {
    std::shared_ptr<Texture> red = shown("red.png");
    const PictureRuns* runs = &cache_.runs(*red);
    EXPECT_TRUE(runs->solid(0, 0, 40, 40));
    EXPECT_EQ(&cache_.runs(*red), runs) << "kept, not made again";
    cache_.sweep();
    EXPECT_EQ(cache_.size(), 1u) << "still shown";
    red.reset();
    cache_.sweep();
    EXPECT_EQ(cache_.size(), 0u);
}

}  // namespace
