// Writes Allegro 4 datafiles: bitmaps, monochrome fonts, JPEG objects.
#ifndef TARNIVELO_TOOLS_DATWRITER_H
#define TARNIVELO_TOOLS_DATWRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;

namespace datw {

// One monochrome glyph; its width is also its advance. bits holds w*h
// bytes, row by row, nonzero = ink.
struct Glyph {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> bits;
};

// Consecutive characters starting at `first`.
struct FontRange {
    int first = 32;
    std::vector<Glyph> glyphs;
};

// Object payloads in the byte layout load_datafile expects.
std::vector<std::uint8_t> encode_bitmap(BITMAP *bmp);
std::vector<std::uint8_t> encode_font(const std::vector<FontRange> &ranges);
// Empty on failure (jpgalleg_init must have run).
std::vector<std::uint8_t> encode_jpeg(BITMAP *bmp, int quality);

class Writer {
public:
    // Each add_* appends one object; `name` becomes its NAME property
    // when not empty. Return the object's position.
    int add_bitmap(BITMAP *bmp, const std::string &name = "");
    int add_font(const std::vector<FontRange> &ranges, const std::string &name = "");
    // Returns -1 when the bitmap could not be encoded.
    int add_jpeg(BITMAP *bmp, int quality, const std::string &name = "");
    int add_raw(std::uint32_t type, std::vector<std::uint8_t> bytes, const std::string &name = "");

    int count() const { return static_cast<int>(objects_.size()); }

    // packed = LZSS-compressed file ("slh!"), as the game reads it.
    bool write(const std::string &path, bool packed = true) const;

private:
    struct Object {
        std::uint32_t type;
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Object> objects_;
};

}  // namespace datw

#endif
