/*
 * Checks the blurs by properties rather than stored pictures: noise keeps the mean of each
 * channel, and a single bright point fades outwards and stops within a set distance. Each test
 * fills a small image, blurs it in place and reads bytes back. Inputs that amount to no blur must
 * leave the bytes exactly equal.
 */
#include "engine/render/Blur.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

double ChannelMean(const engine::Image& image, int channel)
{
    double sum = 0.0;
    // Channels are interleaved, four bytes to a pixel: starting at the channel and stepping by 4
    // reads one byte per pixel, so channel must be 0 to 3.
    for (std::size_t i = channel; i < image.Pixels().size(); i += 4) {
        sum += image.Pixels()[i];
    }
    return sum / (image.Width() * image.Height());
}

} // namespace

TEST(BlurTest, KeepsTheMeanOfEveryChannel)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // Radius 40 exceeds both sides of the 37×23 image, so the window hangs over opposite edges at
    // once and the mean must still hold.
    for (const int radius : {1, 3, 9, 40}) {
        SCOPED_TRACE(radius);
        engine::Image image(37, 23);
        for (auto& b : image.Pixels()) {
            b = static_cast<std::uint8_t>(byte(rng));
        }
        double before[4];
        for (int c = 0; c < 4; ++c) {
            before[c] = ChannelMean(image, c);
        }
        engine::Blur::Box(image, radius, 2);
        for (int c = 0; c < 4; ++c) {
            // Only the final rounding to bytes moves the mean.
            EXPECT_NEAR(ChannelMean(image, c), before[c], 0.5);
        }
    }
}

TEST(BlurTest, SpreadsAPointOverTheRadiusAndNoFurther)
{
    engine::Image image(21, 21);
    image.At(10, 10)[0] = 250;
    engine::Blur::Box(image, 2, 1);
    // One pass each way: a 5×5 square of 250 / 25.
    EXPECT_EQ(image.At(10, 10)[0], 10);
    // (8, 12) is two pixels off on both axes, a corner of the square; 13 and 7 below are three
    // away, just outside.
    EXPECT_EQ(image.At(8, 12)[0], 10);
    EXPECT_EQ(image.At(12, 8)[0], 10);
    EXPECT_EQ(image.At(13, 10)[0], 0);
    EXPECT_EQ(image.At(10, 7)[0], 0);
    EXPECT_EQ(image.At(10, 10)[1], 0);
}

TEST(BlurTest, GaussianPeaksAtThePointAndFallsOff)
{
    engine::Image image(41, 41);
    image.At(20, 20)[2] = 255;
    image.At(20, 20)[3] = 255;
    engine::Blur::Gaussian(image, 1.0f);
    const int centre = image.At(20, 20)[3];
    EXPECT_GT(centre, image.At(21, 20)[3]);
    EXPECT_GT(image.At(21, 20)[3], image.At(23, 20)[3]);
    // Ten pixels out, what remains must round to exactly 0.
    EXPECT_EQ(image.At(30, 20)[3], 0);
}

TEST(BlurTest, RadiusBelowOneLeavesTheImage)
{
    engine::Image image(3, 3);
    image.At(1, 1)[0] = 200;
    const auto before = image.Pixels();
    engine::Blur::Box(image, 0);
    EXPECT_EQ(image.Pixels(), before);
}

// The nine-tap blur spreads a point four taps (4 · size pixels) each way and
// no further, a fractional size included (a tap between pixels reads both).
TEST(BlurTest, TapsReachFourSizesFromAPointAndNoFurther)
{
    struct Case {
        float size;
        int reach;
    };
    // The reach is 4 · size rounded up: 0.96 gives 3.84, which falls between pixels 3 and 4 and so
    // touches the fourth.
    const Case cases[] = {{0.5f, 2}, {1.0f, 4}, {2.0f, 8}, {0.96f, 4}, {1.96f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        engine::Image image(41, 41);
        image.At(20, 20)[0] = 250;
        const float sizes[] = {c.size};
        engine::Blur::Taps(image, sizes);
        EXPECT_GT(image.At(20 + c.reach, 20)[0], 0);
        EXPECT_GT(image.At(20, 20 - c.reach)[0], 0);
        EXPECT_EQ(image.At(20 + c.reach + 1, 20)[0], 0);
        EXPECT_EQ(image.At(20, 20 - c.reach - 1)[0], 0);
        EXPECT_EQ(image.At(20, 20)[1], 0);
    }
}

TEST(BlurTest, TapsKeepTheMeanOfEveryChannel)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255);
    engine::Image image(37, 23);
    for (auto& b : image.Pixels()) {
        b = static_cast<std::uint8_t>(byte(rng));
    }
    double before[4];
    for (int c = 0; c < 4; ++c) {
        before[c] = ChannelMean(image, c);
    }
    // The backdrop's own sizes at 800 pixels wide, and wider ones.
    const float sizes[] = {0.96f, 1.96f, 2.5f};
    engine::Blur::Taps(image, sizes);
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(ChannelMean(image, c), before[c], 0.5);
    }
}

TEST(BlurTest, TapsOfSizeZeroLeaveTheImage)
{
    engine::Image image(5, 4);
    image.At(2, 1)[0] = 200;
    const auto before = image.Pixels();
    // NaN compares false with everything, so a plain size <= 0 test would let it through; neither
    // value may change a byte.
    const float sizes[] = {0.0f, std::numeric_limits<float>::quiet_NaN()};
    engine::Blur::Taps(image, sizes);
    EXPECT_EQ(image.Pixels(), before);
}
