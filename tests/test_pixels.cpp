// The shared pixel checks themselves: a count that missed differences would
// let every picture test that expects none pass.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "pixels.h"

namespace {

class Pixels : public ::testing::Test {
protected:
    BITMAP *a = nullptr, *b = nullptr;
    void SetUp() override
    {
        ASSERT_NE(harness_start(24, 64, 48), nullptr) << "data.dat not built";
        a = create_bitmap(40, 30);
        b = create_bitmap(40, 30);
        paint_pattern(a);
        blit(a, b, 0, 0, 0, 0, 40, 30);
    }
    void TearDown() override
    {
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
};

TEST_F(Pixels, CountsEveryDifferenceInTheAreaAndNoOther)
{
    EXPECT_EQ(picture_differences(a, b), 0);
    putpixel(b, 5, 6, makecol(255, 0, 255));
    putpixel(b, 30, 20, makecol(255, 0, 255));
    putpixel(b, 31, 20, makecol(255, 0, 255));
    std::string first;
    EXPECT_EQ(picture_differences(a, b), 3);
    EXPECT_EQ(differences_in(a, b, 0, 0, 40, 30, &first), 3);
    EXPECT_EQ(first, "5,6");
    EXPECT_EQ(differences_in(a, b, 30, 0, 10, 30, &first), 2);
    EXPECT_EQ(first, "30,20");
    EXPECT_EQ(differences_in(a, b, 6, 0, 24, 30), 0) << "the columns between the changed pixels";
    // Offsets: b's pixel (30, 20) against a's (0, 0).
    EXPECT_EQ(area_differences(a, 0, 0, b, 30, 20, 1, 1), 1);
    EXPECT_EQ(area_differences(a, 30, 20, a, 30, 20, 1, 1), 0);
}

TEST_F(Pixels, PlacesOutsideEitherPictureAreLeftOut)
{
    putpixel(b, 39, 29, makecol(255, 0, 255));
    EXPECT_EQ(differences_in(a, b, 30, 20, 50, 50), 1);
    EXPECT_EQ(differences_in(a, b, -10, -10, 20, 20), 0);
    EXPECT_EQ(area_differences(a, 39, 29, b, 39, 29, 5, 5), 1);
}

// Neighbours always differ, so a copy one pixel off shows everywhere; the
// seed and the first row change it as asked; the mask colour never appears.
TEST_F(Pixels, ThePatternShowsAnyShift)
{
    const int mask = bitmap_mask_color(a);
    for (int y = 0; y < 29; y++)
        for (int x = 0; x < 39; x++) {
            ASSERT_NE(getpixel(a, x, y), getpixel(a, x + 1, y)) << x << "," << y;
            ASSERT_NE(getpixel(a, x, y), getpixel(a, x, y + 1)) << x << "," << y;
            ASSERT_NE(getpixel(a, x, y), mask);
        }
    paint_pattern(b, 40);
    EXPECT_EQ(picture_differences(a, b), 40 * 30);
    clear_to_color(b, 0);
    paint_pattern(b, 0, 10);
    EXPECT_EQ(differences_in(a, b, 0, 10, 40, 20), 0);
    EXPECT_EQ(differences_in(a, b, 0, 0, 40, 10), 40 * 10) << "rows above the first stay as they were";
}

}  // namespace
