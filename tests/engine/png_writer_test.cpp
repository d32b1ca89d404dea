// The photo writer's files read back through libpng with every byte of every pixel as it was,
// alpha and row padding included; written in place, the same file, and the pixels as they were.
#include "engine/textures/png_writer.h"

#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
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

        // The same pixels filtered and deflated where they lie.
        engine::png::Pixels own;
        ASSERT_TRUE(own.allocate(c.width, c.height));
        for (int y = 0; y < c.height; ++y) std::memcpy(own.view().row(y), pixels.row(y), size_t(c.width) * 4);
        const std::string inPlace = folder.file("in place.png");
        ASSERT_TRUE(engine::png::writeFileInPlace(inPlace, own, why)) << why;
        std::ifstream a(path, std::ios::binary), b(inPlace, std::ios::binary);
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}))
            << "written in place, the file differs";
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(own.view().row(y), pixels.row(y), size_t(c.width) * 4), 0) << "row " << y << " is changed";
    }
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What is already under the name, or beside it, is never written through: a device, a pipe or a
// link in the photo's place is refused and left as it is, and a link planted where the file beside
// it goes is removed, not followed to the file it names.
TEST(PngWriter, WritesOnlyRegularFilesAndNeverThroughALink) {
    testing_support::TempFolder folder;
    std::vector<uint8_t> memory(4 * 4 * 4, 0x80);
    const engine::ImageView pixels{memory.data(), 4, 4, 16};
    const std::string outside = folder.file("outside.txt");
    std::ofstream(outside) << "keep me";
    std::string why;

    const std::string fifo = folder.file("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string link = folder.file("link.png");
    std::filesystem::create_symlink(outside, link);
    std::vector<std::string> refused = {fifo, link};
    const std::string device = folder.file("null.png");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) refused.push_back(device);   // as root
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::png::writeFile(path, pixels, why));
        EXPECT_NE(why.find("is not a regular file"), std::string::npos) << why;
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
    EXPECT_EQ(contents(outside), "keep me");

    const std::string photo = folder.file("photo.png");
    std::filesystem::create_symlink(outside, photo + ".part");
    ASSERT_TRUE(engine::png::writeFile(photo, pixels, why)) << why;
    EXPECT_EQ(contents(outside), "keep me") << "written through the planted link";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(photo)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(photo + ".part")));
}

}  // namespace
