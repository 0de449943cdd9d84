#pragma once
// Frames the game wrote as PPM shots, read back and measured: lit pixels, and the
// pixels that changed between two frames of one size.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

bool Read_Ppm(const std::string& path, Picture& picture);
// The shot at `path`, or an empty picture and a failed expectation naming it.
Picture Read_Shot(const std::string& path);

// Columns [x0, x1) of rows [y0, y1), cut to the picture; the whole picture by default.
struct Pixel_Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = INT_MAX;
    int y1 = INT_MAX;
};

// A box given in fractions of the picture's width and height.
Pixel_Box Fraction_Box(const Picture& picture, float x0, float y0, float x1, float y1);

// Pixels with any channel above 24: what a frame drew over the black clear.
int64_t Count_Lit_Pixels(const Picture& picture, const Pixel_Box& box = {});

// When a pixel counts as changed between two frames: the sum of its three channels'
// differences, or the largest one alone, above `above`.
struct Pixel_Change {
    enum Measure { channel_sum, any_channel };
    Measure measure = channel_sum;
    int above = 0;
};

// Changed pixels of the box, and their share of the box's pixels. Two frames of
// different sizes fail the calling test and count nothing.
int64_t Changed_Pixels(const Picture& a, const Picture& b, const Pixel_Change& change, const Pixel_Box& box = {});
double Changed_Share(const Picture& a, const Picture& b, const Pixel_Change& change, const Pixel_Box& box = {});
