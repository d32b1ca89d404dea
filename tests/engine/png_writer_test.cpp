// The photo writer's files read back through libpng with every byte of every pixel as it was,
// alpha and row padding included.
#include "engine/textures/png_writer.h"

#include <png.h>

#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

TEST(PngWriter, EveryPixelReadsBackAsItWasWritten) {
    struct Case {
        const char* what;
        int width, height;
        size_t padding;   // bytes after each row, as a frame with a wider stride has
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 0},
        {"rows with padding", 7, 5, 12},
        {"a photo-sized frame", 640, 960, 0},
    };
    testing_support::TempFolder folder;
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t stride = size_t(c.width) * 4 + c.padding;
        std::vector<uint8_t> memory(stride * size_t(c.height));
        // Smooth runs broken by noise, so the Sub filter's differences wrap both ways.
        for (size_t i = 0; i < memory.size(); ++i) memory[i] = uint8_t(i % 7 == 0 ? random() : i / 3);
        const engine::ImageView pixels{memory.data(), c.width, c.height, stride};
        const std::string path = folder.file("shot.png");
        std::string why;
        ASSERT_TRUE(engine::png::writeFile(path, pixels, why)) << why;

        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
        ASSERT_EQ(int(image.width), c.width);
        ASSERT_EQ(int(image.height), c.height);
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr)) << image.message;
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(read.data() + size_t(y) * size_t(c.width) * 4, pixels.row(y), size_t(c.width) * 4), 0)
                << "row " << y;
    }
}

}  // namespace
