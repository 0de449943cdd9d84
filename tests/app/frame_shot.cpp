/*
 * Reads binary PPM frames (P6 header, maximum value 255) into a Picture and measures them: pixels
 * with any channel above 24, and pixels that differ between two frames of one size by a threshold
 * on their channel differences. Every measure first clips its box to the picture, so the default
 * box of INT_MAX corners covers the whole frame.
 */
#include "app/frame_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// The box cut to the picture.
Pixel_Box Clipped(const Picture& picture, const Pixel_Box& box) {
    Pixel_Box c;
    c.x0 = std::max(box.x0, 0);
    c.y0 = std::max(box.y0, 0);
    // Keeping x1 at least x0 makes a box lying outside the picture empty instead of negative: x0 =
    // 500 on a 400-wide picture gives x0 = x1 = 500 and no columns.
    c.x1 = std::max(c.x0, std::min(box.x1, picture.width));
    c.y1 = std::max(c.y0, std::min(box.y1, picture.height));
    return c;
}

bool Changed(const unsigned char* p, const unsigned char* q, const Pixel_Change& change) {
    int sum = 0, largest = 0;
    for (int k = 0; k < 3; ++k) {
        const int d = std::abs(int(p[k]) - int(q[k]));
        sum += d;
        largest = std::max(largest, d);
    }
    // The test is strictly above: with above = 60, differences of 20, 20 and 20 sum to 60 and the
    // pixel does not count.
    return (change.measure == Pixel_Change::channel_sum ? sum : largest) > change.above;
}

}  // namespace

bool Read_Ppm(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max_value = 0;
    in >> magic >> picture.width >> picture.height >> max_value;
    // Skips the one whitespace byte after the maximum value, so the read below starts at the first
    // pixel byte.
    in.get();
    if (magic != "P6" || picture.width <= 0 || picture.height <= 0 || max_value != 255) return false;
    picture.rgb.resize(size_t(picture.width) * size_t(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    // False when the file holds fewer bytes than width × height × 3.
    return bool(in);
}

Picture Read_Shot(const std::string& path) {
    Picture picture;
    EXPECT_TRUE(Read_Ppm(path, picture)) << "no frame shot at " << path;
    return picture;
}

Pixel_Box Fraction_Box(const Picture& picture, float x0, float y0, float x1, float y1) {
    return {int(x0 * picture.width), int(y0 * picture.height), int(x1 * picture.width), int(y1 * picture.height)};
}

int64_t Count_Lit_Pixels(const Picture& picture, const Pixel_Box& box) {
    const Pixel_Box c = Clipped(picture, box);
    int64_t count = 0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
            const unsigned char* p = picture.At(x, y);
            count += p[0] > 24 || p[1] > 24 || p[2] > 24;
        }
    return count;
}

int64_t Changed_Pixels(const Picture& a, const Picture& b, const Pixel_Change& change, const Pixel_Box& box) {
    if (a.width != b.width || a.height != b.height) {
        ADD_FAILURE() << "frames of different sizes: " << a.width << "x" << a.height << " and " << b.width << "x"
                      << b.height;
        return 0;
    }
    const Pixel_Box c = Clipped(a, box);
    int64_t changed = 0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) changed += Changed(a.At(x, y), b.At(x, y), change);
    return changed;
}

double Changed_Share(const Picture& a, const Picture& b, const Pixel_Change& change, const Pixel_Box& box) {
    const Pixel_Box c = Clipped(a, box);
    const int64_t count = int64_t(c.x1 - c.x0) * int64_t(c.y1 - c.y0);
    const int64_t changed = Changed_Pixels(a, b, change, box);
    // An empty clipped box gives 0.0 instead of dividing by zero.
    return count > 0 ? double(changed) / double(count) : 0.0;
}
