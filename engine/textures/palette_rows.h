#pragma once
// Palette rows to RGBA through a table: every byte of a palette row holds 8 / Bits indices, from its
// high bits down; one table entry gives the RGBA bytes of all of them, so a row costs one small
// copy per byte of the file's row. Several times faster than expanding index by index. The table is
// the caller's: libpng's error jump leaves a frame without running destructors.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::png {

template <int Bits>
class PaletteRows {
public:
    static constexpr int PerByte = 8 / Bits;
    static constexpr size_t EntryBytes = PerByte * 4;

    // `colours`: 256 RGBA entries, an index past the file's palette already filled in.
    PaletteRows(const uint8_t (*colours)[4], std::vector<uint8_t>& table) : table_(table) {
        constexpr unsigned Mask = (1u << Bits) - 1;
        table_.resize(256 * EntryBytes);
        for (unsigned byte = 0; byte < 256; ++byte)
            for (int i = 0; i < PerByte; ++i)
                std::memcpy(&table_[byte * EntryBytes + i * 4], colours[(byte >> (8 - Bits * (i + 1))) & Mask], 4);
    }

    void expand(const uint8_t* in, uint8_t* out, uint32_t width) const {
        size_t whole = width / PerByte;
        for (size_t b = 0; b < whole; ++b) std::memcpy(out + b * EntryBytes, &table_[in[b] * EntryBytes], EntryBytes);
        for (uint32_t x = uint32_t(whole * PerByte); x < width; ++x)
            std::memcpy(out + size_t(x) * 4, &table_[in[whole] * EntryBytes + (x % PerByte) * 4], 4);
    }

private:
    std::vector<uint8_t>& table_;
};

}  // namespace engine::png
