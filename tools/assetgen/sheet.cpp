// The contact sheet: every picture of a generated pack in name order, scaled into a cell over a
// chequerboard (so transparent parts show), its folder and file name underneath.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/painters.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Lays the pictures of a pack out in a grid and writes it as one PNG. The folder is walked and
// sorted first, because the number of files sets the sheet's height; then each file is decoded,
// scaled into its cell and labelled. Problems are added to the caller's error list, and a picture
// that fails to decode doesn't stop the rest. The constants are pixels, except Columns, and both
// the sheet size and the cell positions come from them.
constexpr int Columns = 32, Cell = 112, Thumb = 96, LabelHeight = 26, Pad = 8;

void chequer(cairo_t* cr, double x, double y, double size) {
    double square = size / 8;
    // Neighbours differ in row + col by one, so the shades alternate both ways. A 96 pixel thumb
    // gives squares of 12.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            double shade = (row + col) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + col * square, y + row * square, square, square);
            cairo_fill(cr);
        }
}

void thumbnail(cairo_t* cr, const Image& picture, double x, double y) {
    // Cairo wants premultiplied pixels in its own byte order.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < picture.height; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        for (int px = 0; px < picture.width; ++px) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
            uint32_t a = p[3];
            // Channels are scaled by alpha and packed as a whole 32-bit value, which suits either
            // byte order. A channel of 200 at alpha 128 becomes 100.
            row[px] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may draw from stale data.
    cairo_surface_mark_dirty(surface);
    // Shrinks but never enlarges. A 384 by 192 picture gets scale 0.25, becomes 96 by 48 and is
    // moved down 24 to sit in the middle.
    double scale = std::min(1.0, static_cast<double>(Thumb) / std::max(picture.width, picture.height));
    double w = picture.width * scale, h = picture.height * scale;
    cairo_save(cr);
    cairo_translate(cr, x + (Thumb - w) / 2, y + (Thumb - h) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

// Returns how many pictures were decoded and drawn, which can be fewer than the files found.
int writeContactSheet(const std::string& packDir, const std::string& sheetFile, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(packDir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".png") files.push_back(it->path());
    if (error) errors.push_back("cannot read " + packDir + ": " + error.message());
    // The walk gives no fixed order, so sorting keeps the sheet the same between runs.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        errors.push_back("no pictures in " + packDir);
        return 0;
    }

    // Rounds up, so 33 files take 2 rows.
    int rows = (static_cast<int>(files.size()) + Columns - 1) / Columns;
    // A row takes 130 pixels: 96 of thumb and 34 for labels and gap. The y below must use the same
    // step.
    Canvas sheet(Columns * Cell + Pad, rows * (Cell + LabelHeight - Pad) + Pad, Art::Placeholder, 0);
    sheet.smoothWithoutGrain();
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int shown = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        double x = Pad + static_cast<double>(i % Columns) * Cell;
        double y = Pad + static_cast<double>(i / Columns) * (Cell + LabelHeight - Pad);
        // Drawn before decoding, so a broken file still shows an empty, labelled cell.
        chequer(cr, x, y, Thumb);
        Image picture(0, 0);
        std::string why;
        if (decodePng(files[i].string(), picture, why)) {
            thumbnail(cr, picture, x, y);
            ++shown;
        } else {
            errors.push_back(why);
        }
        fs::path name = files[i].lexically_relative(packDir);
        sheet.text(name.parent_path().generic_string(), x + Thumb / 2.0, y + Thumb + 7, 8, palette::Grey, Thumb + 10);
        sheet.text(name.stem().string(), x + Thumb / 2.0, y + Thumb + 18, 10, palette::Ink, Thumb + 10);
    }
    std::vector<uint8_t> png = encodePng(sheet.finish());
    std::ofstream out(sheetFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) errors.push_back("cannot write " + sheetFile);
    return shown;
}

}  // namespace assetgen
