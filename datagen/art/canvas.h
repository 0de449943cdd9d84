#pragma once
// A small anti-aliased painter for the generated pictures: shapes are signed
// distance functions (negative inside), filled with a colour or a shader, and
// composited "over" in premultiplied floats. Everything is plain arithmetic on
// fixed inputs, so the same calls always give the same pixels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Scale_Rgb(const Rgba& c, float k);  // brightness, alpha kept
Rgba With_Alpha(const Rgba& c, float a);
Rgba Hsv(float hue_degrees, float saturation, float value, float alpha = 1.0f);

float Clamp01(float v);
float Smoothstep(float e0, float e1, float x);

// Deterministic hashing and noise. Periodic noise wraps every `period` units
// of its coordinates, so textures built from it tile.
uint32_t Hash_U32(uint32_t x);
uint32_t Hash_Name(const std::string& text);
float Hash_Float(uint32_t seed, int32_t x, int32_t y);  // [0, 1)
float Value_Noise(float x, float y, int32_t period, uint32_t seed);  // [0, 1)
float Fractal_Noise(float x, float y, int32_t period, int octaves, uint32_t seed);

// The seeded generator of the painters (xorshift, same numbers on every build).
struct Art_Random {
    uint64_t state;
    explicit Art_Random(uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint32_t Next();
    float Float();                        // [0, 1)
    float Range(float lo, float hi);
    int Int(int lo, int hi);              // inclusive
};

using Sdf = std::function<float(float x, float y)>;
using Shader = std::function<Rgba(float x, float y)>;

struct Box_Bounds {
    float x0, y0, x1, y1;
};

// Distance functions, in pixels.
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf Rounded_Box(float cx, float cy, float hw, float hh, float radius);
Sdf Capsule(float ax, float ay, float bx, float by, float r);
Sdf Polygon(std::vector<float> xy);  // x0, y0, x1, y1, ...
Sdf Star(float cx, float cy, int points, float r_outer, float r_inner, float angle);
Sdf Ring(float cx, float cy, float r, float half_width);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Offset(Sdf a, float d);  // grows (d > 0) or shrinks the shape

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Composites a shape: coverage from the distance with a one-pixel ramp.
    void Fill(const Sdf& shape, const Rgba& colour, const Box_Bounds* bounds = nullptr);
    void Fill(const Sdf& shape, const Shader& shader, const Box_Bounds* bounds = nullptr);
    // Dark outline, then the body shaded with a light from the top left.
    void Fill_Outlined(const Sdf& shape, const Rgba& colour, float outline = 1.5f, float shade = 0.35f);
    // Per-pixel shader over the whole canvas (the shader's alpha is coverage).
    void Paint(const Shader& shader);
    // Soft radial glow.
    void Glow(float cx, float cy, float r, const Rgba& colour);
    void Blend_Pixel(int x, int y, const Rgba& colour);  // colour not premultiplied
    void Set_Pixel(int x, int y, const Rgba& colour);
    Rgba Get_Pixel(int x, int y) const;  // not premultiplied

    // Text in the bold sans face; x, y is the top left of the line.
    // Returns the width drawn; 0 when the face is missing.
    float Text(const std::string& utf8, float x, float y, float pixel_height, const Rgba& colour,
               bool cjk_face = false);
    static float Text_Width(const std::string& utf8, float pixel_height, bool cjk_face = false);

    // Copies `source` with its top left at (x, y), nearest pixels, scaled.
    void Draw_Canvas(const Canvas& source, float x, float y, float scale);

    // Composites `source` turned by `angle` (radians) and scaled by (sx, sy)
    // about its point (px, py), which lands on (dx, dy); bilinear samples.
    // `flash` mixes the colour towards its rgb by its alpha.
    void Draw_Transformed(const Canvas& source, float px, float py, float dx, float dy, float angle, float sx,
                          float sy, float alpha = 1.0f, const Rgba& flash = {1, 1, 1, 0});

    void Multiply_Alpha(float k);
    // 8-bit, not premultiplied, rows top first.
    std::vector<uint8_t> To_Rgba8() const;
    // 8-bit with colour premultiplied by alpha: the game draws its sprites,
    // tiles and overlays with the premultiplied blend.
    std::vector<uint8_t> To_Rgba8_Premultiplied() const;
    std::vector<uint8_t> To_Rgb8() const;
    std::vector<uint8_t> To_Grey8() const;  // red channel

private:
    int width = 0, height = 0;
    std::vector<float> pixels;  // premultiplied RGBA
};
