/*
 * Supplies suit signs and card ranks as one-bit masks, in two ways. Signs of free size come from
 * yes/no tests on a point (u, v), with v growing downwards, which shape() passes to
 * px::sample_symmetric(). The small corner signs and ranks are written out as rows of text for
 * px::from_art(). Neither way sets a colour; that is chosen when the mask is drawn.
 */
#include "suits.h"

#include <cmath>

namespace suits {

namespace {

// The rim counts as inside. In a mask that is not square the circle becomes an ellipse, since u
// and v are scaled separately.
bool in_circle(double u, double v, double cu, double cv, double r)
{
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// Inside the convex hull of a disk and a point p: on the disk, or on a
// ray from p through (u, v) that goes on to meet the disk.
bool in_hull(double u, double v, double cu, double cv, double r, double pu, double pv)
{
    const double wu = cu - u, wv = cv - v;
    if (wu * wu + wv * wv <= r * r) return true;
    double du = u - pu, dv = v - pv;
    const double len = std::sqrt(du * du + dv * dv);
    // At p itself the ray has no direction, and the divisions below would be by zero.
    if (len < 1e-9) return false;
    du /= len;
    dv /= len;
    // proj is how far ahead the disk's centre lies along the ray; negative means (u, v) is already
    // past it. By Pythagoras, the rest is the squared distance from the centre to the ray.
    const double proj = wu * du + wv * dv;
    return proj >= 0.0 && wu * wu + wv * wv - proj * proj <= r * r;
}

// Two round lobes running down to a point at the bottom.
bool heart(double u, double v)
{
    // Taking |u| lets one lobe serve both sides. It reaches from x = -0.04 to 1.0, so the lobes
    // overlap slightly at the centre line, where the notch ends at v = -0.46 - 0.2 = -0.66.
    const double r = 0.52, cu = 0.48, cv = -0.46;
    const double x = std::fabs(u);
    if (in_circle(x, v, cu, cv, r)) return true;
    // The cone from the tip to the lobe, clipped at the centre line.
    return v > cv && in_hull(x, v, cu, cv, r, 0.0, 1.0) && x <= cu + r;
}

bool diamond(double u, double v)
{
    // Slightly hollow sides, like printed diamonds.
    const double p = 0.88;
    // An exponent below 1 bends the sides inwards: where |u| = |v| the edge lies at about 0.455
    // instead of 0.5. fabs() is needed because pow() of a negative base gives NaN here.
    return std::pow(std::fabs(u), p) + std::pow(std::fabs(v), p) <= 1.0;
}

// Flared stem shared by spades and clubs: narrow at the top, wide foot.
bool stem(double u, double v, double top)
{
    if (v < top || v > 1.0) return false;
    const double t = (v - top) / (1.0 - top);  // 0 at the top, 1 at the foot
    // The half width is 0.07 at the top, 0.165 halfway and 0.45 at the foot.
    const double half = 0.07 + 0.38 * t * t;
    return std::fabs(u) <= half;
}

bool spade(double u, double v)
{
    // An upside-down heart over the upper 80 %, then the stem.
    const double hv = -(((v + 1.0) / 1.6) * 2.0 - 1.0);
    // hv runs from 1 at v = -1, the heart's tip, to -1 at v = 0.6, the top of its lobes.
    if (v <= 0.6 && heart(u, hv)) return true;
    // The flipped notch ends near v = 0.33, so a stem starting at 0.25 joins the body without a
    // gap.
    return stem(u, v, 0.25);
}

bool club(double u, double v)
{
    const double r = 0.46;
    if (in_circle(u, v, 0.0, -0.52, r) || in_circle(u, v, -0.52, 0.22, r) || in_circle(u, v, 0.52, 0.22, r))
        return true;
    if (std::fabs(u) <= 0.2 && v > -0.3 && v < 0.4) return true;  // fills the gap between the three leaves
    // Starts above the filler's lower end at 0.4, so the stem and leaves join.
    return stem(u, v, 0.3);
}

}  // namespace

// All four tests are symmetric in u, so sampling only the left half loses nothing. A suit outside
// the enum comes out as a spade.
px::Mask shape(int suit, int w, int h)
{
    switch (suit) {
    case CLUBS: return px::sample_symmetric(w, h, club);
    case DIAMONDS: return px::sample_symmetric(w, h, diamond);
    case HEARTS: return px::sample_symmetric(w, h, heart);
    default: return px::sample_symmetric(w, h, spade);
    }
}

// Sizes differ: the diamond is 9 wide and the others 11, the heart 10 rows high and the others 11.
// Take w and h from the result when placing a sign.
px::Mask index_sign(int suit)
{
    // Hand-set: at this size the notches between a club's leaves and a
    // spade's point must be exact to tell the two apart.
    switch (suit) {
    case CLUBS:
        return px::from_art({
            "....###....",
            "...#####...",
            "...#####...",
            "...#####...",
            ".##.###.##.",
            "###########",
            "###########",
            "###########",
            ".##..#..##.",
            ".....#.....",
            "...#####...",
        });
    case DIAMONDS:
        return px::from_art({
            "....#....",
            "...###...",
            "...###...",
            "..#####..",
            ".#######.",
            "#########",
            ".#######.",
            "..#####..",
            "...###...",
            "...###...",
            "....#....",
        });
    case HEARTS:
        return px::from_art({
            ".###...###.",
            "#####.#####",
            "###########",
            "###########",
            "###########",
            ".#########.",
            "..#######..",
            "...#####...",
            "....###....",
            ".....#.....",
        });
    // From the sixth row down this equals the club; only the top five rows tell them apart.
    default:
        return px::from_art({
            ".....#.....",
            "....###....",
            "...#####...",
            "..#######..",
            ".#########.",
            "###########",
            "###########",
            "###########",
            ".##..#..##.",
            ".....#.....",
            "...#####...",
        });
    }
}

// Widths vary: 8 for the queen, 9 for the ace, 12 for the ten and 7 for the rest. 'X' is ink just
// as '#' is above, since from_art() accepts both.
px::Mask index_rank(int rank)
{
    switch (rank) {
    case 0:
        return px::from_art({
            "...XXX...",
            "...XXX...",
            "..XX.XX..",
            "..XX.XX..",
            ".XX...XX.",
            ".XX...XX.",
            ".XXXXXXX.",
            "XX.....XX",
            "XX.....XX",
            "XX.....XX",
        });
    // Ranks count from 0, so a number card shows rank + 1: case 1 is the 2.
    case 1:
        return px::from_art({
            ".XXXXX.",
            "XX...XX",
            ".....XX",
            ".....XX",
            "....XX.",
            "...XX..",
            "..XX...",
            ".XX....",
            "XX.....",
            "XXXXXXX",
        });
    case 2:
        return px::from_art({
            ".XXXXX.",
            "XX...XX",
            ".....XX",
            ".....XX",
            "..XXXX.",
            ".....XX",
            ".....XX",
            ".....XX",
            "XX...XX",
            ".XXXXX.",
        });
    case 3:
        return px::from_art({
            "....XX.",
            "...XXX.",
            "..XXXX.",
            ".XX.XX.",
            "XX..XX.",
            "XX..XX.",
            "XXXXXXX",
            "....XX.",
            "....XX.",
            "....XX.",
        });
    case 4:
        return px::from_art({
            "XXXXXXX",
            "XX.....",
            "XX.....",
            "XXXXXX.",
            ".....XX",
            ".....XX",
            ".....XX",
            ".....XX",
            "XX...XX",
            ".XXXXX.",
        });
    case 5:
        return px::from_art({
            "..XXXX.",
            ".XX....",
            "XX.....",
            "XX.....",
            "XXXXXX.",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            ".XXXXX.",
        });
    case 6:
        return px::from_art({
            "XXXXXXX",
            ".....XX",
            ".....XX",
            "....XX.",
            "....XX.",
            "...XX..",
            "...XX..",
            "..XX...",
            "..XX...",
            "..XX...",
        });
    case 7:
        return px::from_art({
            ".XXXXX.",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            ".XXXXX.",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            ".XXXXX.",
        });
    // Exactly the 6 of case 5 turned by 180 degrees, so an edit to one calls for the same edit to
    // the other.
    case 8:
        return px::from_art({
            ".XXXXX.",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            "XX...XX",
            ".XXXXXX",
            ".....XX",
            ".....XX",
            "....XX.",
            ".XXXX..",
        });
    // Both digits share one mask, with a single empty column between them.
    case 9:
        return px::from_art({
            "..XX..XXXXX.",
            ".XXX.XX...XX",
            "XXXX.XX...XX",
            "..XX.XX...XX",
            "..XX.XX...XX",
            "..XX.XX...XX",
            "..XX.XX...XX",
            "..XX.XX...XX",
            "..XX.XX...XX",
            "..XX..XXXXX.",
        });
    case 10:
        return px::from_art({
            "..XXXXX",
            "....XX.",
            "....XX.",
            "....XX.",
            "....XX.",
            "....XX.",
            "....XX.",
            "XX..XX.",
            "XX..XX.",
            ".XXXX..",
        });
    case 11:
        return px::from_art({
            ".XXXXX..",
            "XX...XX.",
            "XX...XX.",
            "XX...XX.",
            "XX...XX.",
            "XX...XX.",
            "XX.X.XX.",
            "XX..XXX.",
            ".XXXXXX.",
            "......XX",
        });
    // Rank 12 lands here, and so does a rank outside 0 to 12.
    default:
        return px::from_art({
            "XX...XX",
            "XX..XX.",
            "XX.XX..",
            "XXXX...",
            "XXX....",
            "XXXX...",
            "XX.XX..",
            "XX..XX.",
            "XX...XX",
            "XX...XX",
        });
    }
}

}  // namespace suits
