// PNG writing: palette pictures packed by bit depth, RGB pictures with the Up filter, one IDAT.
#include "view/png_file.h"

#include <zlib.h>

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

// The rows of a picture of at most 256 colours, each led by its filter type (None) and packed at the
// smallest bit depth, in one pass over the pixels; false (and the rows unfinished) past 256 colours.
bool PaletteRows(const Bitmap& picture, Palette& palette, Rows& rows, int& depth) {
    const std::size_t w = std::size_t(picture.Width), h = std::size_t(picture.Height);
    rows.Allocate((w + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        rows.Bytes[(w + 1) * y] = 0;  // filter None
        std::uint8_t* row = rows.Bytes.get() + (w + 1) * y + 1;
        const std::uint32_t* pixel = picture.Pixels.data() + w * y;
        std::uint32_t lastColour = 0xFFFFFFFFu;
        std::uint8_t lastIndex = 0;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t c = Rgb(pixel[x]);
            if (c != lastColour) {  // runs of one colour are the common case
                const int index = palette.IndexOf(c);
                if (index < 0) return false;
                lastColour = c;
                lastIndex = std::uint8_t(index);
            }
            row[x] = lastIndex;
        }
    }
    depth = BitDepthFor(palette.Colours().size());
    if (depth == 8) return true;
    // Packed in place: each packed row starts no later than its byte-a-pixel row did.
    const std::size_t perByte = std::size_t(8 / depth), rowBytes = (w + perByte - 1) / perByte;
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* from = rows.Bytes.get() + (w + 1) * y + 1;
        std::uint8_t* to = rows.Bytes.get() + (rowBytes + 1) * y;
        to[0] = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            std::uint8_t packed = 0;
            for (std::size_t k = 0; k < perByte; ++k) {
                const std::size_t x = i * perByte + k;
                packed = std::uint8_t(packed << depth);
                if (x < w) packed = std::uint8_t(packed | from[x]);
            }
            to[1 + i] = packed;
        }
    }
    rows.Size = (rowBytes + 1) * h;
    return true;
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

std::string Deflate(const Rows& data, int level, int strategy) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) return {};
    // Room for the worst case, not cleared: only the part deflate writes is touched.
    const uLong room = deflateBound(&z, uLong(data.Size));
    std::unique_ptr<Bytef[]> out(new Bytef[room]);
    z.next_in = data.Bytes.get();
    z.avail_in = uInt(data.Size);
    z.next_out = out.get();
    z.avail_out = uInt(room);
    const int result = deflate(&z, Z_FINISH);
    const std::size_t packed = z.total_out;
    deflateEnd(&z);
    return result == Z_STREAM_END ? std::string(reinterpret_cast<const char*>(out.get()), packed) : std::string();
}

}  // namespace

std::string EncodePng(const Bitmap& picture) {
    if (picture.Empty() || picture.Pixels.size() < std::size_t(picture.Width) * std::size_t(picture.Height)) return {};
    auto palette = std::make_unique<Palette>();
    Rows rows;
    int depth = 8;
    const bool indexed = PaletteRows(picture, *palette, rows, depth);

    std::string header;
    PutBig32(header, std::uint32_t(picture.Width));
    PutBig32(header, std::uint32_t(picture.Height));
    header.push_back(char(depth));
    header.push_back(char(indexed ? 3 : 2));  // colour type: palette or RGB
    header.append(3, '\0');                  // deflate, adaptive filtering, no interlace

    if (!indexed) RgbRows(picture, rows);
    std::string idat = indexed ? Deflate(rows, Z_DEFAULT_COMPRESSION, Z_RLE) : Deflate(rows, 1, Z_DEFAULT_STRATEGY);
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
