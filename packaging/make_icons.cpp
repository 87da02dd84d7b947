// Desktop icons from the game's own king picture (data-file object 71, the
// king looking right). The background colour (its pixel 0, 0) becomes
// transparent; the picture is scaled by nearest neighbour so the pixel art
// stays crisp. Usage: make_icons DATA.dat OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/SIZExSIZE/tarnivelo.png for each size.
#include <allegro.h>
#include <jpgalleg.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const int KING = 71;

// Four single bytes in R, G, B, A order, the layout libpng expects for 8-bit RGBA, so a row of
// these can be handed over without conversion.
struct Rgba {
    unsigned char r, g, b, a;
};

// Expects px to hold size * size pixels, row by row from the top. Returns false if the file cannot
// be opened, written or closed.
bool write_png(const std::vector<Rgba> &px, int size, const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failure in any later png_ call ends in
    // this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&px[static_cast<size_t>(y) * size]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DATA.dat OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // Allegro converts bitmaps to the current colour depth as it loads them, so this comes before
    // load_datafile.
    set_color_depth(24);
    jpgalleg_init();
    DATAFILE *dat = load_datafile(argv[1]);
    if (!dat) {
        std::fprintf(stderr, "%s: cannot load %s\n", argv[0], argv[1]);
        return 1;
    }
    BITMAP *king = static_cast<BITMAP *>(dat[KING].dat);
    const int bg = getpixel(king, 0, 0);
    const int w = king->w, h = king->h, side = w > h ? w : h;

    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is not a number, so such an argument is skipped.
        if (size <= 0) continue;
        std::vector<Rgba> px(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0});
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Nearest source pixel of a square as wide as the picture.
                const int sx = x * side / size - (side - w) / 2;
                // The shorter side is centred. With w 40, h 30 and size 80, y 10 gives 5 - 5 = 0,
                // the first row, and y 70 gives 30, past the last.
                const int sy = y * side / size - (side - h) / 2;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const int c = getpixel(king, sx, sy);
                // Matches by colour alone, so pixels of that colour inside the figure turn
                // transparent too.
                if (c == bg) continue;
                px[static_cast<size_t>(y) * size + x] =
                    Rgba{static_cast<unsigned char>(getr(c)), static_cast<unsigned char>(getg(c)),
                         static_cast<unsigned char>(getb(c)), 255};
            }
        }
        const std::string dir = std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size);
        // Parent first, since mkdir makes one level. Results go unchecked: an existing folder is
        // fine, and a missing one makes write_png fail.
        mkdir(argv[2], 0755);
        mkdir(dir.c_str(), 0755);
        if (!write_png(px, size, dir + "/tarnivelo.png")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], dir.c_str());
            return 1;
        }
    }
    unload_datafile(dat);
    return 0;
}
