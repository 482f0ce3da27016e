// SPDX-License-Identifier: MIT
#include "png.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace cs::tools {

namespace {

// Appends v with its highest byte first, the order PNG uses for its numbers: 320 (0x140) becomes
// 00 00 01 40.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}

// Appends one PNG chunk: the data's length, a four-character type, the data and a checksum.
// Exactly four characters of type are copied, without the terminator.
void chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is taken after
    // the length is in.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

// Builds the whole file in memory before opening path, so a failed compression leaves an existing
// file as it was. pixels must hold at least width x height values.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& pixels) {
    // Each row: filter type 0, then R, G, B, A.
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + width * 4));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            // Alpha moves from the top byte to the last place: 0xFF102030 is stored as 10 20 30
            // FF.
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
            raw.push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    // compressBound gives the worst case; compress2 replaces it with the size used, and the resize
    // below cuts the unused tail off the IDAT data.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK) {
        return false;
    }
    packed.resize(packed_size);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write; it also reports data
    // that could not be flushed.
    return std::fclose(out) == 0 && written;
}

// Collects the header and the packed data chunk by chunk, then unpacks and converts the rows. On
// failure width and height may already have changed.
bool read_png(const std::string& path, int& width, int& height,
              std::vector<std::uint32_t>& pixels) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        return false;
    }
    std::vector<unsigned char> packed;
    // Zero stands for "no header seen", which the range check after the loop turns down.
    width = height = 0;
    // An empty chunk takes 12 bytes: 4 each for length, type and checksum. Chunks of other types
    // are stepped over.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = get32(&file[at]);
        if (at + 12 + length > file.size()) {
            return false;
        }
        const unsigned char* type = &file[at + 4];
        const unsigned char* data = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            static const unsigned char kFormat[5] = {8, 6, 0, 0, 0};
            if (std::memcmp(data + 8, kFormat, 5) != 0) {
                return false;
            }
            width = static_cast<int>(get32(data));
            height = static_cast<int>(get32(data + 4));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // PNG may split one zlib stream over several IDAT chunks, so the pieces are joined
            // before unpacking.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Also bounds the memory asked for below: 4096 x 4096 needs 4096 rows of 16385 bytes, about 67
    // MB.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        return false;
    }
    const std::size_t row_bytes = 1 + static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> raw(row_bytes * height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    // raw_size goes in as the room available and comes out as the bytes produced. Too long a
    // stream fails in uncompress; one that is too short does not, hence the comparison.
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        raw_size != raw.size()) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &raw[y * row_bytes];
        // Any other filter stores differences from neighbouring bytes, which this loop does not
        // undo.
        if (row[0] != 0) {
            return false;
        }
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + 1 + x * 4;
            pixels[static_cast<std::size_t>(y) * width + x] = std::uint32_t{p[3]} << 24 |
                                                              std::uint32_t{p[0]} << 16 |
                                                              std::uint32_t{p[1]} << 8 | p[2];
        }
    }
    return true;
}

}  // namespace cs::tools
