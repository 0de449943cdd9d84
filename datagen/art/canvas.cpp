/*
 * Supplies the drawing toolkit: colour helpers, deterministic hashes and noise, a seeded
 * generator, shapes given as signed distance functions (negative inside) with combinators, and a
 * Canvas of float pixels stored premultiplied. Fill turns a shape's distance at each pixel centre
 * into coverage and blends the shader's straight colour over the canvas. Draw_Transformed
 * resamples another canvas bilinearly. The To_ methods convert the floats to 8-bit straight,
 * premultiplied, RGB or single-channel buffers. Text is drawn with stb_truetype from two font
 * files loaded once on first use.
 */
#include "datagen/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "datagen/common/datagen_common.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Hermite easing of x between the edges: a position halfway gives 0.5, a quarter of the way gives
// 0.15625.
float Smoothstep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Linear blend of all four straight components; t is not clamped.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Brightens or darkens the colour channels, clamped to [0, 1]; alpha is unchanged.
Rgba Scale_Rgb(const Rgba& c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

Rgba With_Alpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

Rgba Hsv(float hue, float s, float v, float alpha) {
    // Hue wraps into [0, 360), so -30 becomes 330. Example: hue 90, s 1, v 1 gives c 1, x 0.5 and
    // sector 1, so the colour is (0.5, 1, 0).
    hue = std::fmod(hue, 360.0f);
    if (hue < 0) hue += 360.0f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue / 60.0f)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}

// Integer mixer built from xor-shifts and multiplies; unsigned wraparound keeps it deterministic
// on every platform.
uint32_t Hash_U32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t Hash_Name(const std::string& text) {
    uint32_t h = 5381;
    // Multiply-by-33 string hash seeded with 5381, then mixed so that similar names spread apart.
    for (unsigned char c : text) h = h * 33 + c;
    return Hash_U32(h);
}

float Hash_Float(uint32_t seed, int32_t x, int32_t y) {
    // Nested hashing combines seed, x and y. The top 24 bits divided by 2^24 give a float in [0,
    // 1).
    uint32_t h = Hash_U32(seed ^ Hash_U32(uint32_t(x) * 0x9E3779B1U ^ Hash_U32(uint32_t(y) + 0x85EBCA77U)));
    return float(h >> 8) * (1.0f / 16777216.0f);
}

// Hashes the four lattice corners around (x, y) and blends them with smoothstep weights. With
// period > 0, corner coordinates wrap so the noise tiles every period units.
float Value_Noise(float x, float y, int32_t period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int32_t cx, int32_t cy) {
        if (period > 0) {
            // The double modulo keeps negatives in range: cx -1 with period 4 gives 3.
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return Hash_Float(seed, cx, cy);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // Interpolates along the top edge and the bottom edge, then between the two by ty; the result
    // stays in [0, 1).
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fractal_Noise(float x, float y, int32_t period, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave uses a different seed, double the frequency and half the amplitude. The
        // period also doubles, so the tiling length in the caller's units stays the same.
        sum += Value_Noise(x, y, period, seed + uint32_t(i) * 101u) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes (0.875 for three octaves) keeps the result in [0, 1).
    return sum / total;
}

// xorshift step on the 64-bit state, then a multiply; the high 32 bits are returned.
uint32_t Art_Random::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
}

// Top 24 bits scaled into [0, 1).
float Art_Random::Float() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
float Art_Random::Range(float lo, float hi) { return lo + (hi - lo) * Float(); }
// Both ends inclusive: Int(1, 6) returns 1 + Next() % 6.
int Art_Random::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

// ---- Distance functions ----

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// The distance is approximated to first order: the normalised radius minus 1, divided by its
// gradient length. For rx = ry = r this gives exactly the circle distance d - r. At the exact
// centre it returns minus the smaller radius.
Sdf Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k = std::sqrt(dx * dx + dy * dy);
        // First-order distance: the implicit value over its gradient length.
        float gx = dx / rx, gy = dy / ry;
        float g = std::sqrt(gx * gx + gy * gy);
        if (k < 1e-6f || g < 1e-6f) return -std::min(rx, ry);
        return (k - 1) * k / g;
    };
}

// hw and hh are half extents including the rounding; the radius is shrunk out of the box, then
// added back as a rounded offset.
Sdf Rounded_Box(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (hw - radius), qy = std::fabs(y - cy) - (hh - radius);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        // Projects the point onto segment ab, clamped to its ends; when a equals b the capsule is
        // a circle at a.
        float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
        return std::hypot(px - dx * t, py - dy * t) - r;
    };
}

// xy holds flat x,y pairs. The unsigned distance to the nearest edge is signed by an even-odd
// crossing test. The division only runs when the edge crosses y, so yj - yi is never zero there.
Sdf Polygon(std::vector<float> xy) {
    return [xy = std::move(xy)](float x, float y) {
        size_t n = xy.size() / 2;
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// 2*points vertices alternate between the outer and inner radius, pi/points radians apart,
// starting with an outer point at angle.
Sdf Star(float cx, float cy, int points, float r_outer, float r_inner, float angle) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2) ? r_inner : r_outer;
        float a = angle + float(i) * 3.14159265f / float(points);
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    return Polygon(std::move(xy));
}

Sdf Ring(float cx, float cy, float r, float half_width) {
    // A band half_width thick on each side of the circle of radius r.
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - half_width; };
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Inside a and outside b; Offset with positive d grows a shape by d.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Offset(Sdf a, float d) {
    return [a = std::move(a), d](float x, float y) { return a(x, y) - d; };
}

// ---- Canvas ----

Canvas::Canvas(int width_, int height_)
    : width(width_), height(height_), pixels(size_t(width_) * size_t(height_) * 4, 0.0f) {}

// Source-over blend of a straight colour onto the premultiplied store; pixels outside the canvas
// and zero alpha are ignored. White at alpha 0.5 on an empty pixel stores 0.5 in all four
// channels.
void Canvas::Blend_Pixel(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
    float* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    float a = std::min(c.a, 1.0f), k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

// Replaces the pixel instead of blending, storing the colour premultiplied.
void Canvas::Set_Pixel(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

Rgba Canvas::Get_Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const float* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    // Divides the premultiplied colour back out; a transparent pixel, like one off the canvas,
    // reads as all zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Fill(const Sdf& shape, const Rgba& colour, const Box_Bounds* bounds) {
    Fill(shape, [&colour](float, float) { return colour; }, bounds);
}

void Canvas::Fill(const Sdf& shape, const Shader& shader, const Box_Bounds* bounds) {
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (bounds) {
        // The bounds are widened by a pixel for antialiasing and clipped to the canvas; without
        // bounds the whole canvas is scanned.
        x0 = std::max(0, int(std::floor(bounds->x0)) - 1);
        y0 = std::max(0, int(std::floor(bounds->y0)) - 1);
        x1 = std::min(width, int(std::ceil(bounds->x1)) + 1);
        y1 = std::min(height, int(std::ceil(bounds->y1)) + 1);
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Coverage is 0.5 minus the distance at the pixel centre: full 0.5 px inside the edge,
            // half on it, none 0.5 px outside. The shader runs only on covered pixels.
            float coverage = Clamp01(0.5f - shape(px, py));
            if (coverage <= 0) continue;
            Rgba c = shader(px, py);
            c.a *= coverage;
            Blend_Pixel(x, y, c);
        }
}

// The outline is the shape grown by outline, drawn first at 35% brightness, and the body is drawn
// over it. Brightness rises from 0.82 at the edge to 1.12 at 7 px deep. shade adds up to +shade/2
// toward the top left and down to -shade/2 toward the bottom right.
void Canvas::Fill_Outlined(const Sdf& shape, const Rgba& colour, float outline, float shade) {
    Rgba dark = Scale_Rgb(colour, 0.35f);
    dark.a = colour.a;
    if (outline > 0) Fill(Offset(shape, outline), dark);
    float w = float(width), h = float(height);
    Fill(shape, [&](float x, float y) {
        float depth = Clamp01(-shape(x, y) / 7.0f);
        float k = 0.82f + 0.3f * depth + shade * (0.5f - (x / w + y / h) * 0.5f);
        return Scale_Rgb(colour, k);
    });
}

// Blends the shader's colour over every pixel of the canvas.
void Canvas::Paint(const Shader& shader) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Blend_Pixel(x, y, shader(float(x) + 0.5f, float(y) + 0.5f));
}

// Alpha falls off with the square of the distance from the centre: at half the radius it is a
// quarter of colour.a. The bounds confine the scan to the circle's box.
void Canvas::Glow(float cx, float cy, float r, const Rgba& colour) {
    Box_Bounds b{cx - r, cy - r, cx + r, cy + r};
    Fill(Circle(cx, cy, r), [&](float x, float y) {
        float t = Clamp01(1 - std::hypot(x - cx, y - cy) / r);
        return With_Alpha(colour, colour.a * t * t);
    }, &b);
}

// Nearest-neighbour scaling with the top left corner at (int(x), int(y)); the size is truncated,
// so a scale near 0 draws nothing.
void Canvas::Draw_Canvas(const Canvas& source, float x, float y, float scale) {
    int w = int(float(source.width) * scale), h = int(float(source.height) * scale);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = std::min(source.width - 1, int(float(i) / scale));
            int sy = std::min(source.height - 1, int(float(j) / scale));
            Blend_Pixel(int(x) + i, int(y) + j, source.Get_Pixel(sx, sy));
        }
}

// Places source point (px, py) at destination (dx, dy), turned by angle in radians and scaled by
// sx and sy; a negative scale mirrors. Near-zero scales draw nothing.
void Canvas::Draw_Transformed(const Canvas& source, float px, float py, float dx, float dy, float angle, float sx,
                              float sy, float alpha, const Rgba& flash) {
    float c = std::cos(angle), s = std::sin(angle);
    if (std::fabs(sx) < 1e-4f || std::fabs(sy) < 1e-4f) return;
    // Only the destination pixels the turned source rectangle can reach.
    float reach = std::hypot(float(source.width) * std::fabs(sx), float(source.height) * std::fabs(sy)) + 2;
    // Only a square of half-side reach around (dx, dy), clipped to the canvas, is scanned.
    int bx0 = std::max(0, int(dx - reach)), by0 = std::max(0, int(dy - reach));
    int bx1 = std::min(width, int(dx + reach) + 1), by1 = std::min(height, int(dy + reach) + 1);
    for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) {
            // Inverse map: destination -> source.
            float ox = float(x) + 0.5f - dx, oy = float(y) + 0.5f - dy;
            // Undoes the rotation, then the scale; the -0.5 moves to pixel-centre coordinates for
            // the bilinear lookup.
            float rx = (ox * c + oy * s) / sx + px - 0.5f, ry = (-ox * s + oy * c) / sy + py - 0.5f;
            // A pixel of margin lets the edges fade through the bilinear weights instead of
            // cutting off hard.
            if (rx < -1 || ry < -1 || rx > float(source.width) || ry > float(source.height)) continue;
            int ix = int(std::floor(rx)), iy = int(std::floor(ry));
            float tx = rx - float(ix), ty = ry - float(iy);
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int qx = ix + (k & 1), qy = iy + (k >> 1);
                // Samples off the source add nothing, so the premultiplied sum fades toward the
                // border.
                if (qx < 0 || qy < 0 || qx >= source.width || qy >= source.height) continue;
                float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                const float* p = &source.pixels[(size_t(qy) * size_t(source.width) + size_t(qx)) * 4];
                for (int ch = 0; ch < 4; ++ch) acc[ch] += p[ch] * w;
            }
            if (acc[3] <= 1e-4f) continue;
            // Divides the premultiplied sum back to straight colour and applies the overall alpha.
            Rgba col{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] * alpha};
            // Tints the colour toward the flash colour by flash.a, keeping the pixel's alpha.
            if (flash.a > 0) col = With_Alpha(Mix(col, flash, flash.a), col.a);
            Blend_Pixel(x, y, col);
        }
}

void Canvas::Multiply_Alpha(float k) {
    // All four channels are premultiplied, so scaling them together fades the canvas without
    // changing its colour.
    for (float& v : pixels) v *= k;
}

std::vector<uint8_t> Canvas::To_Rgba8() const {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < out.size() / 4; ++i) {
        const float* p = &pixels[i * 4];
        float a = Clamp01(p[3]);
        for (int c = 0; c < 3; ++c) {
            // Straight colour for output; a fully transparent pixel becomes black with zero alpha.
            float v = a > 0 ? Clamp01(p[c] / a) : 0;
            out[i * 4 + size_t(c)] = uint8_t(std::lround(v * 255));
        }
        out[i * 4 + 3] = uint8_t(std::lround(a * 255));
    }
    return out;
}

std::vector<uint8_t> Canvas::To_Rgba8_Premultiplied() const {
    std::vector<uint8_t> out(pixels.size());
    // Stored values clamped and rounded as they are, colour still multiplied by alpha.
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(std::lround(Clamp01(pixels[i]) * 255));
    return out;
}

std::vector<uint8_t> Canvas::To_Rgb8() const {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < out.size() / 3; ++i)
        for (int c = 0; c < 3; ++c) out[i * 3 + size_t(c)] = uint8_t(std::lround(Clamp01(pixels[i * 4 + size_t(c)]) * 255));
    return out;
}

std::vector<uint8_t> Canvas::To_Grey8() const {
    std::vector<uint8_t> out(size_t(width) * size_t(height));
    // Keeps only the premultiplied red channel as the single grey value.
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(std::lround(Clamp01(pixels[i * 4]) * 255));
    return out;
}

// ---- Text ----

namespace {

// The font info refers to the loaded bytes, so both are kept together for the program's whole run.
struct Loaded_Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

const Loaded_Face& Face(bool cjk) {
    static std::once_flag once;
    static Loaded_Face faces[2];
    // call_once loads both faces exactly once, even when text is drawn from several threads. A
    // missing or unreadable file leaves ok false, and the text functions then return 0 without
    // drawing.
    std::call_once(once, [] {
        const char* paths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
        for (int i = 0; i < 2; ++i) {
            Loaded_Face& f = faces[i];
            if (!Read_File_Bytes(paths[i], f.bytes) || f.bytes.empty()) continue;
            // Uses the first font in the file, which also covers font collections.
            int offset = stbtt_GetFontOffsetForIndex(f.bytes.data(), 0);
            f.ok = offset >= 0 && stbtt_InitFont(&f.info, f.bytes.data(), offset) != 0;
        }
    });
    return faces[cjk ? 1 : 0];
}

std::vector<uint32_t> Decode_Utf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        // The lead byte sets how many continuation bytes follow; 0x3F >> extra keeps 5, 4 or 3
        // payload bits. Example: C3 A9 decodes to (0x03 << 6) | 0x29 = 0xE9.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        // A sequence cut off at the end of the string yields only the bits read so far.
        for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace

// Sums the glyph advances at the scale for pixel_height, without kerning, the same way Text moves
// its pen.
float Canvas::Text_Width(const std::string& utf8, float pixel_height, bool cjk) {
    const Loaded_Face& f = Face(cjk);
    if (!f.ok) return 0;
    float scale = stbtt_ScaleForPixelHeight(&f.info, pixel_height);
    float w = 0;
    for (uint32_t cp : Decode_Utf8(utf8)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, int(cp), &advance, &bearing);
        w += float(advance) * scale;
    }
    return w;
}

float Canvas::Text(const std::string& utf8, float x, float y, float pixel_height, const Rgba& colour, bool cjk) {
    const Loaded_Face& f = Face(cjk);
    if (!f.ok) return 0;
    float scale = stbtt_ScaleForPixelHeight(&f.info, pixel_height);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // y is the top of the line; the baseline lies one scaled ascent below it.
    float baseline = y + float(ascent) * scale;
    float pen = x;
    for (uint32_t cp : Decode_Utf8(utf8)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, int(cp), &advance, &bearing);
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&f.info, scale, scale, int(cp), &w, &h, &xo, &yo);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                float cov = float(bitmap[j * w + i]) / 255.0f;
                if (cov > 0)
                    Blend_Pixel(int(std::lround(pen)) + xo + i, int(std::lround(baseline)) + yo + j,
                                With_Alpha(colour, colour.a * cov));
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        pen += float(advance) * scale;
    }
    // Returns the advance width, which matches Text_Width for the same string, height and face.
    return pen - x;
}
