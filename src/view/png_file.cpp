// PNG writing: palette pictures packed by bit depth a few rows at a time, RGB pictures with the Up filter,
// one IDAT.
#include "view/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace fv {

namespace {

constexpr std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

void PutBig32(std::string& out, std::uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    PutBig32(out, std::uint32_t(crc));
}

// The picture's colours in the order they first appear, at most 256.
class Palette {
public:
    // The colour's index, a new one for a colour not seen before; -1 when the palette is full.
    int IndexOf(std::uint32_t c) {
        std::size_t slot = Hash(c);
        for (; keys_[slot] != Empty; slot = (slot + 1) % Slots)
            if (keys_[slot] == c) return indices_[slot];
        if (colours_.size() == 256) return -1;
        keys_[slot] = c;
        indices_[slot] = std::uint8_t(colours_.size());
        colours_.push_back(c);
        return int(colours_.size()) - 1;
    }
    const std::vector<std::uint32_t>& Colours() const { return colours_; }

private:
    static constexpr std::size_t Slots = 1024;  // four times the most colours: probes stay short
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;  // no colour: the top byte is cleared
    static std::size_t Hash(std::uint32_t c) { return (c * 2654435761u) >> 22; }
    std::array<std::uint32_t, Slots> keys_ = [] {
        std::array<std::uint32_t, Slots> k{};
        k.fill(Empty);
        return k;
    }();
    std::array<std::uint8_t, Slots> indices_{};
    std::vector<std::uint32_t> colours_;
};

// Filtered rows, in memory that is not cleared first: every byte is written before it is read.
struct Rows {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::size_t Size = 0;
    void Allocate(std::size_t size) {
        Bytes.reset(new std::uint8_t[size]);
        Size = size;
    }
};

int BitDepthFor(std::size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// The picture's colours into the palette, in the order they first appear; false past 256 colours.
bool CollectPalette(const Bitmap& picture, Palette& palette) {
    std::uint32_t lastColour = 0xFFFFFFFFu;  // no colour: the top byte is cleared
    const std::uint32_t* pixel = picture.Pixels.data();
    const std::uint32_t* const end = pixel + std::size_t(picture.Width) * std::size_t(picture.Height);
    for (; pixel != end; ++pixel) {
        const std::uint32_t c = Rgb(*pixel);
        if (c == lastColour) continue;  // runs of one colour are the common case
        if (palette.IndexOf(c) < 0) return false;
        lastColour = c;
    }
    return true;
}

// Packs rows to deflate a few at a time: the filtered rows of a large picture never stand in memory whole,
// and the output grows as deflate gives it.
class RowPacker {
public:
    RowPacker(int level, int strategy) { ok_ = deflateInit2(&z_, level, Z_DEFLATED, 15, 8, strategy) == Z_OK; }
    ~RowPacker() {
        if (ok_) deflateEnd(&z_);
    }
    RowPacker(const RowPacker&) = delete;
    RowPacker& operator=(const RowPacker&) = delete;

    // Deflates the bytes; the last call finishes the stream. False when deflate fails.
    bool Add(const std::uint8_t* bytes, std::size_t size, bool last) {
        if (!ok_) return false;
        z_.next_in = const_cast<Bytef*>(bytes);
        z_.avail_in = uInt(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            std::uint8_t out[1 << 16];
            z_.next_out = out;
            z_.avail_out = sizeof out;
            const int result = deflate(&z_, flush);
            if (result == Z_STREAM_ERROR) return ok_ = false;
            packed_.append(reinterpret_cast<const char*>(out), sizeof out - z_.avail_out);
            if (result == Z_STREAM_END) return true;
            if (z_.avail_out != 0 && z_.avail_in == 0 && !last) return true;
        }
    }
    const std::string& Packed() const { return packed_; }

private:
    z_stream z_{};
    bool ok_ = false;
    std::string packed_;
};

// The rows of a picture whose colours are all in the palette, each led by its filter type (None) and
// packed at the given bit depth, deflated with zlib's run-length strategy; empty when deflate fails.
std::string PaletteData(const Bitmap& picture, Palette& palette, int depth) {
    const std::size_t w = std::size_t(picture.Width), h = std::size_t(picture.Height);
    const std::size_t perByte = std::size_t(8 / depth), rowBytes = (w + perByte - 1) / perByte;
    // A batch of rows that stays in the processor's cache.
    const std::size_t batchRows = std::max<std::size_t>(1, (std::size_t(1) << 16) / (rowBytes + 1));
    std::vector<std::uint8_t> batch((rowBytes + 1) * std::min(batchRows, h));
    RowPacker packer(Z_DEFAULT_COMPRESSION, Z_RLE);
    std::uint32_t lastColour = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    for (std::size_t y0 = 0; y0 < h; y0 += batchRows) {
        const std::size_t rows = std::min(batchRows, h - y0);
        for (std::size_t r = 0; r < rows; ++r) {
            std::uint8_t* to = batch.data() + (rowBytes + 1) * r;
            *to++ = 0;  // filter None
            const std::uint32_t* pixel = picture.Pixels.data() + w * (y0 + r);
            unsigned packed = 0, filled = 0;
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t c = Rgb(pixel[x]);
                if (c != lastColour) {
                    lastColour = c;
                    lastIndex = std::uint8_t(palette.IndexOf(c));
                }
                packed = (packed << depth) | lastIndex;
                if (++filled == perByte) {
                    *to++ = std::uint8_t(packed);
                    packed = 0;
                    filled = 0;
                }
            }
            // The last byte of a row is filled from its high bits.
            if (filled) *to = std::uint8_t(packed << (depth * int(perByte - filled)));
        }
        if (!packer.Add(batch.data(), (rowBytes + 1) * rows, y0 + rows == h)) return {};
    }
    return packer.Packed();
}

void RgbRows(const Bitmap& picture, Rows& rows) {
    const std::size_t w = std::size_t(picture.Width), h = std::size_t(picture.Height), rowBytes = w * 3;
    rows.Allocate((rowBytes + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint32_t* pixel = picture.Pixels.data() + w * y;
        const std::uint32_t* above = y ? pixel - w : nullptr;
        std::uint8_t* row = rows.Bytes.get() + (rowBytes + 1) * y;
        row[0] = 2;  // filter Up: each byte less the one above it
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = pixel[x], a = above ? above[x] : 0;
            row[1 + 3 * x] = std::uint8_t((p >> 16) - (a >> 16));
            row[2 + 3 * x] = std::uint8_t((p >> 8) - (a >> 8));
            row[3 + 3 * x] = std::uint8_t(p - a);
        }
    }
}

}  // namespace

std::string EncodePng(const Bitmap& picture) {
    if (picture.Empty() || picture.Pixels.size() < std::size_t(picture.Width) * std::size_t(picture.Height)) return {};
    auto palette = std::make_unique<Palette>();
    const bool indexed = CollectPalette(picture, *palette);
    const int depth = indexed ? BitDepthFor(palette->Colours().size()) : 8;

    std::string header;
    PutBig32(header, std::uint32_t(picture.Width));
    PutBig32(header, std::uint32_t(picture.Height));
    header.push_back(char(depth));
    header.push_back(char(indexed ? 3 : 2));  // colour type: palette or RGB
    header.append(3, '\0');                  // deflate, adaptive filtering, no interlace

    std::string idat;
    if (indexed) {
        idat = PaletteData(picture, *palette, depth);
    } else {
        Rows rows;
        RgbRows(picture, rows);
        RowPacker packer(1, Z_DEFAULT_STRATEGY);
        if (packer.Add(rows.Bytes.get(), rows.Size, true)) idat = packer.Packed();
    }
    if (idat.empty()) return {};

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    if (indexed) {
        std::string plte;
        for (std::uint32_t c : palette->Colours()) {
            plte.push_back(char(c >> 16));
            plte.push_back(char(c >> 8));
            plte.push_back(char(c));
        }
        PutChunk(png, "PLTE", plte);
    }
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePngFile(const Bitmap& picture, const std::string& path) {
    const std::string bytes = EncodePng(picture);
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace fv
