/*
 * Tests a data file in two forms. datafile_loadable walks the unpacked stream through a Reader and
 * checks that its structure holds together, without building an object; datafile_usable looks at a
 * loaded array and checks the types and sizes of its objects. In the walk, Reader's ok flag never
 * returns to true, so one failure anywhere decides the result.
 */
#include "shell/datafile.h"

#include <cstdint>

#include "render/card_metrics.h"

namespace {
struct Expected {
    int first, last, w, h;
};
// Minimum sizes; the arrow's object only needs room for the arrow.
const Expected BITMAPS[] = {
    {OBJ_FIRST_CARD, OBJ_CARD_PICTURES - 1, CARD_W, CARD_H},
    {OBJ_KING_LEFT, OBJ_KING_RIGHT, 32, 32},
    {OBJ_EMBLEM, OBJ_LOGO, 120, 60},
    {OBJ_POINTER_ARROW, OBJ_POINTER_ARROW, 11, 20},
    {OBJ_POINTER_DROP, OBJ_POINTER_DROP, 14, 27},
    {OBJ_POINTER_CELL, OBJ_POINTER_CELL, 9, 19},
    {OBJ_TEAM, OBJ_TEAM, 160, 120},
};
}  // namespace

bool datafile_usable(const DATAFILE *dat)
{
    if (!dat) return false;
    // Going up by index and stopping at DAT_END keeps a short array from being read past its end.
    for (int i = 0; i < DATAFILE_OBJECTS; i++)
        if (dat[i].type == DAT_END || !dat[i].dat) return false;
    for (const Expected &e : BITMAPS) {
        for (int n = e.first; n <= e.last; n++) {
            if (dat[n].type != DAT_BITMAP && dat[n].type != DAT_ID('J', 'P', 'E', 'G')) return false;
            const BITMAP *b = static_cast<const BITMAP *>(dat[n].dat);
            // Only the arrow may be larger than its listed size; a 33x32 king is refused.
            bool exact = n != OBJ_POINTER_ARROW;
            if (exact ? (b->w != e.w || b->h != e.h) : (b->w < e.w || b->h < e.h)) return false;
        }
    }
    return dat[OBJ_FONT].type == DAT_FONT;
}

namespace {

// Reads the uncompressed stream of the file, counting what it takes; any
// read past the end makes `ok` false.
struct Reader {
    PACKFILE *f;
    long used = 0;
    bool ok = true;

    int byte()
    {
        int c = pack_getc(f);
        if (c == EOF) ok = false;
        used++;
        return c;
    }
    int word()
    {
        // Declarators are evaluated in order, so the high byte is read first: 01 40 gives 320.
        // Inside one expression the order of the two calls would be open.
        int hi = byte(), lo = byte();
        return ok ? (hi << 8) | lo : -1;
    }
    long dword()
    {
        // The & 0xFF keeps a failed read's EOF from setting the higher bits. The int32_t cast
        // restores the sign where long has 64 bits, so FF FF FF FF gives -1, the same as a
        // failure; ok tells them apart.
        unsigned long v = 0;
        for (int i = 0; i < 4; i++) v = (v << 8) | (unsigned long)(byte() & 0xFF);
        return ok ? (long)(int32_t)v : -1;
    }
    void skip(long n)
    {
        unsigned char buf[4096];
        while (ok && n > 0) {
            long step = n < (long)sizeof buf ? n : (long)sizeof buf;
            long got = pack_fread(buf, step, f);
            used += got;
            if (got != step) ok = false;
            n -= step;
        }
    }
};

// Keeps the byte count in check_bitmap within a 32-bit long: 4096 * 4096 * 4 is 67108864.
const int MAX_SIDE = 4096;

// depth, width, height, then the pixels, as Allegro stores a bitmap.
void check_bitmap(Reader &r, int bits)
{
    int w = r.word(), h = r.word();
    int bytes = 0;
    // The depth of a bitmap object comes through an int16_t cast, so a stored 0xFFE0 arrives as
    // -32.
    switch (bits) {
    case 8: bytes = 1; break;
    case 15:
    case 16: bytes = 2; break;
    case 24: bytes = 3; break;
    case 32:
    case -32: bytes = 4; break;
    default: r.ok = false; return;
    }
    if (!r.ok || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) {
        r.ok = false;
        return;
    }
    r.skip((long)w * h * bytes);
}

// The current font format: ranges of glyphs, mono bit rows or 8-bit pictures.
void check_font(Reader &r)
{
    int format = (int16_t)r.word();
    int ranges = r.word();
    if (!r.ok || format != 0 || ranges < 1 || ranges > 256) {
        r.ok = false;
        return;
    }
    for (int i = 0; r.ok && i < ranges; i++) {
        int mono = r.byte();
        long first = r.dword(), last = r.dword();
        // Limits a range to 65536 glyphs, and so the loop below. Both ends are known not to be
        // negative by then, so the subtraction cannot overflow.
        if (!r.ok || first < 0 || last < first || last - first > 0xFFFF) {
            r.ok = false;
            return;
        }
        for (long c = first; r.ok && c <= last; c++) {
            if (mono) {
                int w = r.word(), h = r.word();
                if (!r.ok || w > 512 || h > 512) {
                    r.ok = false;
                    return;
                }
                // Each row is padded to whole bytes: a glyph 9 wide and 16 high takes 2 * 16 = 32.
                r.skip((long)((w + 7) / 8) * h);
            } else {
                check_bitmap(r, 8);
            }
        }
    }
}

}  // namespace

bool datafile_loadable(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f) return false;
    Reader r{f};
    if (r.dword() != DAT_MAGIC) r.ok = false;
    long count = r.dword();
    if (count < DATAFILE_OBJECTS || count > 1000) r.ok = false;
    for (long i = 0; r.ok && i < count; i++) {
        long type = r.dword();
        // Properties come before their object, so they are skipped until another type turns up. A
        // failed read clears ok and ends the loop.
        while (r.ok && type == DAT_PROPERTY) {
            r.dword();  // which property
            long size = r.dword();
            if (size < 0 || size > 65536) r.ok = false;
            r.skip(size);
            type = r.dword();
        }
        if (!r.ok) break;
        long packed = r.dword(), size = r.dword();
        // Objects compressed one by one are not used by our data file.
        if (!r.ok || packed != size || size < 0) {
            r.ok = false;
            break;
        }
        long start = r.used;
        // No JPEG objects: our file holds none, and the JPEG decoder
        // corrupts memory on damaged data.
        if (type == DAT_BITMAP)
            check_bitmap(r, (int16_t)r.word());
        else if (type == DAT_FONT)
            check_font(r);
        else
            r.ok = false;
        // Contents reaching past the declared size would run into the next object, so they fail.
        // Fewer are allowed: with size 100 and 96 taken, 4 are skipped and the next object starts
        // in its place.
        long taken = r.used - start;
        if (taken > size) r.ok = false;
        r.skip(size - taken);
    }
    pack_fclose(f);
    return r.ok;
}
