/*
 * Serialises bitmaps, fonts and JPEG images as Allegro 4 datafile objects and saves them in one
 * file. The encoders build byte payloads, through the big-endian put helpers or jpgalleg, and the
 * add methods pass them to add_raw, which appends them to objects_. Nothing reaches the disk until
 * write streams that list in insertion order, so the order of the add calls fixes the index at
 * which a loader finds an object.
 */
#include "datwriter.h"

#include <allegro.h>
#include <jpgalleg.h>

namespace datw {

namespace {

// High byte first, as pack_mputl does for the file's own fields: 300 (0x012C) becomes 1, 44. Bits
// above the low 16 are dropped.
void put16(std::vector<std::uint8_t> &out, int v)
{
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> encode_bitmap(BITMAP *bmp)
{
    std::vector<std::uint8_t> out;
    const int depth = bitmap_color_depth(bmp);
    // The header says 24 bits whatever the source depth, because the loop stores three bytes per
    // pixel; depth only tells the getters how to unpack c.
    put16(out, 24);
    put16(out, bmp->w);
    put16(out, bmp->h);
    out.reserve(out.size() + size_t(3) * bmp->w * bmp->h);
    for (int y = 0; y < bmp->h; ++y) {
        for (int x = 0; x < bmp->w; ++x) {
            const int c = getpixel(bmp, x, y);
            out.push_back(static_cast<std::uint8_t>(getr_depth(depth, c)));
            out.push_back(static_cast<std::uint8_t>(getg_depth(depth, c)));
            out.push_back(static_cast<std::uint8_t>(getb_depth(depth, c)));
        }
    }
    return out;
}

std::vector<std::uint8_t> encode_font(const std::vector<FontRange> &ranges)
{
    std::vector<std::uint8_t> out;
    put16(out, 0);  // the range-based format
    put16(out, static_cast<int>(ranges.size()));
    for (const FontRange &r : ranges) {
        out.push_back(1);  // monochrome
        put32(out, static_cast<std::uint32_t>(r.first));
        // The last character is inclusive: 95 glyphs from 32 give 32 + 95 - 1 = 126.
        put32(out, static_cast<std::uint32_t>(r.first + static_cast<int>(r.glyphs.size()) - 1));
        for (const Glyph &g : r.glyphs) {
            put16(out, g.w);
            put16(out, g.h);
            // Rows are padded to whole bytes: width 8 takes one byte, width 9 takes two. The
            // padding bits stay 0 because x < g.w is tested before bits is read.
            const int stride = (g.w + 7) / 8;
            for (int y = 0; y < g.h; ++y) {
                for (int bx = 0; bx < stride; ++bx) {
                    std::uint8_t byte = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        const int x = bx * 8 + bit;
                        if (x < g.w && g.bits[static_cast<size_t>(y) * g.w + x])
                            byte |= static_cast<std::uint8_t>(0x80 >> bit);
                    }
                    out.push_back(byte);
                }
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> encode_jpeg(BITMAP *bmp, int quality)
{
    // A generous upper bound for a baseline JPEG of this size.
    int size = 4096 + bmp->w * bmp->h * 4;
    std::vector<std::uint8_t> out(static_cast<size_t>(size));
    PALETTE pal;
    get_palette(pal);
    // size goes in as the buffer's capacity and comes back as the encoded length, to which out is
    // then cut.
    if (save_memory_jpg_ex(out.data(), &size, bmp, pal, quality, JPG_SAMPLING_444, nullptr) != 0) return {};
    out.resize(static_cast<size_t>(size));
    return out;
}

int Writer::add_raw(std::uint32_t type, std::vector<std::uint8_t> bytes, const std::string &name)
{
    objects_.push_back(Object{type, name, std::move(bytes)});
    return count() - 1;
}

int Writer::add_bitmap(BITMAP *bmp, const std::string &name) { return add_raw(DAT_BITMAP, encode_bitmap(bmp), name); }

int Writer::add_font(const std::vector<FontRange> &ranges, const std::string &name)
{
    return add_raw(DAT_FONT, encode_font(ranges), name);
}

int Writer::add_jpeg(BITMAP *bmp, int quality, const std::string &name)
{
    std::vector<std::uint8_t> bytes = encode_jpeg(bmp, quality);
    // A failed encode appends nothing, so the positions of later objects do not shift.
    if (bytes.empty()) return -1;
    return add_raw(DAT_JPEG, std::move(bytes), name);
}

bool Writer::write(const std::string &path, bool packed) const
{
    PACKFILE *f = pack_fopen(path.c_str(), packed ? F_WRITE_PACKED : F_WRITE_NOPACK);
    if (!f) return false;
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(static_cast<long>(objects_.size()), f);
    for (const Object &o : objects_) {
        // A property has to precede the object it describes. Its length counts the characters
        // only, without a terminating zero.
        if (!o.name.empty()) {
            pack_mputl(DAT_PROPERTY, f);
            pack_mputl(DAT_NAME, f);
            pack_mputl(static_cast<long>(o.name.size()), f);
            pack_fwrite(o.name.data(), static_cast<long>(o.name.size()), f);
        }
        pack_mputl(static_cast<long>(o.type), f);
        // Equal sizes mean the object itself is stored uncompressed (the
        // whole file is packed already).
        pack_mputl(static_cast<long>(o.bytes.size()), f);
        pack_mputl(static_cast<long>(o.bytes.size()), f);
        if (!o.bytes.empty()) pack_fwrite(o.bytes.data(), static_cast<long>(o.bytes.size()), f);
    }
    const bool ok = pack_ferror(f) == 0;
    // Closing flushes buffered data and can itself fail. It stands first in the expression so that
    // the file is closed even when ok is already false.
    return pack_fclose(f) == 0 && ok;
}

}  // namespace datw
