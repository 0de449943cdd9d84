/*
 * Draws every single-picture texture of the data set from code: water and cutaway ground textures,
 * grass noise, memory and ending scenes, cursors, menu and title pieces, and test pictures. Each
 * picture is painted on a Canvas and then turned into a Picture in one of three byte layouts:
 * premultiplied RGBA, straight RGBA, or RGB with alpha dropped. Draw_Textures calls each drawing
 * function once and pairs the result with the manifest path it is saved under. Outputs that use
 * noise pass it fixed seeds, and the root overhang uses a generator seeded with a constant.
 */
#include "datagen/art/textures.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float PI = 3.14159265f;

// Pictures the render passes draw with the premultiplied blend.
Picture From_Canvas(const Canvas& c) { return {c.Width(), c.Height(), 4, c.To_Rgba8_Premultiplied()}; }

// Menu pictures: the menu's item blend takes colour times source alpha, so they
// keep straight (not premultiplied) colour.
Picture Straight(const Canvas& c) { return {c.Width(), c.Height(), 4, c.To_Rgba8()}; }

// Drops alpha, so whatever a picture paints as translucent, such as the vignette of the memory
// scenes, ends up as plain darkened colour.
Picture Opaque(const Canvas& c) { return {c.Width(), c.Height(), 3, c.To_Rgb8()}; }

// A 4 x 4 RGBA block with every colour byte set to value and every alpha forced to 255, so
// Solid(0) is opaque black rather than transparent.
Picture Solid(uint8_t value) {
    Picture p{4, 4, 4, std::vector<uint8_t>(4 * 4 * 4, value)};
    // Index 3 is the first alpha byte and each later one is 4 bytes on, so this touches only
    // alpha.
    for (size_t i = 3; i < p.pixels.size(); i += 4) p.pixels[i] = 255;
    return p;
}

// Centres horizontally only; y is passed through unchanged. For example, text 200 pixels wide on a
// 1024 canvas starts at x = 412.
void Centered_Text(Canvas& c, const std::string& text, float y, float size, const Rgba& colour, bool cjk = false) {
    float w = Canvas::Text_Width(text, size, cjk);
    c.Text(text, (float(c.Width()) - w) * 0.5f, y, size, colour, cjk);
}

// Big title letters: a dark outline, a gold face and a light top edge.
void Title_Text(Canvas& c, const std::string& text, float y, float size, bool cjk) {
    float w = Canvas::Text_Width(text, size, cjk);
    float x = (float(c.Width()) - w) * 0.5f;
    // Stamps the dark text 25 times, at offsets of -4 to 4 in steps of 2 both ways, which builds
    // an outline about 4 pixels thick around the face drawn next.
    for (int dy = -4; dy <= 4; dy += 2)
        for (int dx = -4; dx <= 4; dx += 2) c.Text(text, x + float(dx), y + float(dy), size, Rgba{0.12f, 0.06f, 0.02f, 1}, cjk);
    c.Text(text, x, y, size, Hsv(40, 0.75f, 0.95f), cjk);
    // A faint light copy two pixels higher is drawn last, over the gold face, so only its upper
    // edge looks lit.
    c.Text(text, x, y - 2, size, Rgba{1, 0.95f, 0.75f, 0.35f}, cjk);
}

// Every coordinate is cx or cy plus a multiple of s, so s scales the whole axe about (cx, cy): a
// handle capsule running from lower left to upper right, and a polygon head near the handle's top
// end.
void Draw_Axe(Canvas& c, float cx, float cy, float s) {
    c.Fill_Outlined(Capsule(cx - 0.3f * s, cy + 0.45f * s, cx + 0.15f * s, cy - 0.4f * s, 0.05f * s), Hsv(28, 0.6f, 0.45f), 3);
    c.Fill_Outlined(Polygon({cx + 0.05f * s, cy - 0.35f * s, cx + 0.45f * s, cy - 0.5f * s, cx + 0.5f * s, cy - 0.05f * s,
                             cx + 0.15f * s, cy - 0.15f * s}),
                    Hsv(210, 0.1f, 0.85f), 3);
}

// The menu cursor is an arrow with its tip at the top left. The in-game cursor is a crosshair
// centred on the 32-pixel square. Both keep straight colour.
Picture Cursor(bool menu) {
    Canvas c(32, 32);
    if (menu) {
        Sdf arrow = Polygon({2, 2, 2, 26, 9, 20, 14, 30, 18, 28, 13, 18, 22, 18});
        // The arrow grown by 1.5 pixels is filled dark first and the arrow itself on top, so what
        // stays visible is a dark border. Reversing the order would hide the white arrow.
        c.Fill(Offset(arrow, 1.5f), Rgba{0.05f, 0.05f, 0.08f, 1});
        c.Fill(arrow, Rgba{1, 1, 1, 1});
    } else {
        c.Fill(Ring(16, 16, 11, 2.5f), Rgba{0.05f, 0.05f, 0.08f, 0.9f});
        c.Fill(Ring(16, 16, 11, 1.2f), Rgba{1, 1, 1, 1});
        for (int k = 0; k < 4; ++k) {
            float a = float(k) * PI / 2;
            // Four spokes at 0, 90, 180 and 270 degrees run from radius 6 out to radius 14,
            // crossing the ring at radius 11.
            c.Fill(Capsule(16 + std::cos(a) * 6, 16 + std::sin(a) * 6, 16 + std::cos(a) * 14, 16 + std::sin(a) * 14, 1.2f),
                   Rgba{1, 1, 1, 1});
        }
        c.Fill(Circle(16, 16, 1.5f), Hsv(0, 0.8f, 1));
    }
    return Straight(c);
}

// The index drives the hue, the noise seed and the phase of the hills, so each memory number gets
// its own scene.
Picture Memory_Picture(int index) {
    Canvas c(512, 512);
    // The hue steps 57 degrees per index, for example 77 for memory 1 and 134 for memory 2.
    float hue = float(index) * 57.0f + 20.0f;
    c.Paint([&](float x, float y) {
        float n = Fractal_Noise(x / 64, y / 64, 0, 4, uint32_t(index) * 31u);
        Rgba sky = Mix(Hsv(hue, 0.45f, 0.95f), Hsv(hue + 30, 0.6f, 0.55f), y / 512);
        return Scale_Rgb(sky, 0.85f + 0.3f * n);
    });
    // A remembered scene: hills, a sun and a silhouette.
    c.Fill(Circle(380, 140, 60), Hsv(hue + 180, 0.3f, 1, 0.8f));
    // Three sine-edged hill layers with base heights 300, 360 and 420. Each later layer is painted
    // over the earlier ones, is darker (value 0.5, 0.38, 0.26) and has a longer wavelength.
    for (int layer = 0; layer < 3; ++layer) {
        float base = 300 + float(layer) * 60;
        c.Fill([&](float x, float y) {
                   return y - (base + 30 * std::sin(x / (70 + 20 * float(layer)) + float(index + layer)));
               },
               Hsv(hue + 100, 0.4f, 0.5f - 0.12f * float(layer)));
    }
    // The silhouette is a body ellipse joined to a head circle placed above it, filled as one
    // shape.
    c.Fill(Union(Ellipse(200, 380, 30, 40), Circle(200, 320, 24)), Rgba{0.08f, 0.06f, 0.1f, 1});
    // A vignette, so it reads as a memory.
    c.Paint([](float x, float y) {
        float dx = (x - 256) / 256, dy = (y - 256) / 256;
        // Alpha grows with squared distance from the centre, normalised to the half size. It is
        // zero while that value is below 0.45, and in the corners (value 2) it reaches (2 - 0.45)
        // * 0.9 ≈ 1.4, clamped to 1, so the edges go fully dark.
        return Rgba{0, 0, 0, Clamp01((dx * dx + dy * dy - 0.45f) * 0.9f)};
    });
    return Opaque(c);
}

// A fixed-seed backdrop with a sun, a sine-edged hill, the axe and centred "The End" text, saved
// without alpha.
Picture Ending_Picture() {
    Canvas c(1024, 512);
    c.Paint([](float x, float y) {
        float n = Fractal_Noise(x / 128, y / 128, 0, 4, 99);
        return Scale_Rgb(Mix(Hsv(35, 0.6f, 1.0f), Hsv(280, 0.5f, 0.4f), y / 512), 0.9f + 0.2f * n);
    });
    c.Fill(Circle(512, 330, 110), Hsv(45, 0.7f, 1, 0.9f));
    c.Fill([](float x, float y) { return y - (390 + 25 * std::sin(x / 90)); }, Hsv(120, 0.4f, 0.25f));
    Draw_Axe(c, 512, 300, 160);
    Centered_Text(c, "The End", 40, 72, Rgba{1, 0.97f, 0.9f, 1});
    return Opaque(c);
}

Picture Memory_Frame() {
    Canvas c(600, 600);
    // Subtracting the inner rounded box (half size 256) from the outer one (half size 296) leaves
    // a 40-pixel band. The band is coloured with noise per point instead of one flat colour.
    c.Fill(Subtract(Rounded_Box(300, 300, 296, 296, 24), Rounded_Box(300, 300, 256, 256, 6)), [](float x, float y) {
        return Hsv(38, 0.6f, 0.55f + 0.3f * Fractal_Noise(x / 24, y / 24, 0, 3, 5));
    });
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the right side and k / 2 the bottom, so k = 0..3 place stars at (40,40),
        // (560,40), (40,560) and (560,560), the middle of each corner of the band.
        float x = (k % 2) ? 560 : 40, y = (k / 2) ? 560 : 40;
        c.Fill_Outlined(Star(x, y, 4, 30, 10, 0), Hsv(46, 0.8f, 1), 2);
    }
    return Straight(c);
}

// A 256 x 8 lookup strip: the row selects one of eight water looks and x runs from shallow to
// deep.
Picture Water_Depth_Gradient() {
    // Eight looks of water, one per row: shallow on the left, deep on the right.
    const float hues[8][2] = {{185, 215}, {170, 200}, {120, 160}, {280, 250}, {195, 225}, {30, 10}, {160, 190}, {205, 235}};
    Canvas c(256, 8);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 256; ++x) {
            float t = float(x) / 255;
            // Mixing by sqrt(t) makes the colour reach the deep hue early. At x = 64, t ≈ 0.25 and
            // the mix is already 0.5.
            Rgba col = Mix(Hsv(hues[row][0], 0.45f, 0.9f), Hsv(hues[row][1], 0.85f, 0.25f), std::sqrt(t));
            // Alpha rises linearly from 0.55 at the shallow end to 1 at x = 255.
            c.Set_Pixel(x, row, With_Alpha(col, 0.55f + 0.45f * t));
        }
    return From_Canvas(c);
}

Picture Water_Foam() {
    Canvas c(256, 256);
    c.Paint([](float x, float y) {
        // Scaling by 1/32 with a repeat of 8 spans 256 pixels, and 1/8 with a repeat of 32 does
        // too, so both layers wrap at the texture's own edge and the foam tiles.
        float n = Fractal_Noise(x / 32, y / 32, 8, 4, 17);
        float cells = Fractal_Noise(x / 8, y / 8, 32, 2, 23);
        // The noise sum is shifted down and steepened by 3.5, so most of the texture clamps to
        // black and only the peaks turn white.
        float v = Clamp01((n * 0.7f + cells * 0.5f - 0.55f) * 3.5f);
        return Rgba{v, v, v, 1};
    });
    return Opaque(c);
}

// Builds a tangent-space normal map straight into bytes from a wrapping noise height field,
// bypassing the Canvas.
Picture Water_Normal_Map() {
    const int size = 256;
    std::vector<float> height(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            height[size_t(y * size + x)] = Fractal_Noise(float(x) / 32, float(y) / 32, 8, 4, 41);
    Picture p{size, size, 3, std::vector<uint8_t>(size * size * 3)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Indices wrap modulo size, so the neighbours of x = 0 include x = 255. Together with
            // the wrapping noise this keeps the normals seamless across tile edges.
            auto h = [&](int hx, int hy) { return height[size_t(((hy + size) % size) * size + (hx + size) % size)]; };
            // Central differences, multiplied by 6 to exaggerate the slope.
            float dx = (h(x + 1, y) - h(x - 1, y)) * 6, dy = (h(x, y + 1) - h(x, y - 1)) * 6;
            float len = std::sqrt(dx * dx + dy * dy + 1);
            float n[3] = {-dx / len, -dy / len, 1 / len};
            // Each component is mapped from -1..1 to 0..255. A flat spot, with normal (0, 0, 1),
            // encodes as (128, 128, 255).
            for (int k = 0; k < 3; ++k) p.pixels[size_t(y * size + x) * 3 + size_t(k)] = uint8_t(std::lround((n[k] * 0.5f + 0.5f) * 255));
        }
    return p;
}

// A single-channel 256 x 256 texture of wrapping fractal noise, clamped to 0..1 and stored as one
// byte per pixel.
Picture Grass_Noise() {
    const int size = 256;
    Picture p{size, size, 1, std::vector<uint8_t>(size * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p.pixels[size_t(y * size + x)] =
                uint8_t(std::lround(Clamp01(Fractal_Noise(float(x) / 32, float(y) / 32, 8, 4, 77)) * 255));
    return p;
}

// Earth seen from the side where the camera cuts the ground away; 64 pixels a cell.
Picture Cutaway_Base() {
    Canvas c(256, 256);
    c.Paint([](float x, float y) {
        float n = Fractal_Noise(x / 32, y / 32, 8, 4, 51);
        // The phase runs 4 full sine periods over 256 pixels, giving bands 64 pixels tall. Noise
        // bends them by up to about 30 pixels.
        float strata = std::sin((y + n * 30) / 256 * 2 * PI * 4);
        Rgba earth = Mix(Hsv(28, 0.55f, 0.42f), Hsv(22, 0.5f, 0.28f), 0.5f + 0.5f * strata);
        float pebble = Value_Noise(x / 8, y / 8, 32, 53);
        // Where value noise tops 0.92, a pale pebble colour replaces the earth colour.
        if (pebble > 0.92f) earth = Hsv(30, 0.1f, 0.6f);
        return Scale_Rgb(earth, 0.85f + 0.3f * n);
    });
    return From_Canvas(c);
}

Picture Cutaway_Grass_Overhang() {
    Canvas c(256, 64);
    c.Paint([](float x, float y) {
        // Each column gets a fringe length of 18 to 48 pixels from wrapping noise. The |sin(0.9x)|
        // factor, from 0.6 to 1, shortens neighbouring columns unevenly, so the fringe reads as
        // separate blades.
        float len = 18 + 30 * Fractal_Noise(x / 8, 0.5f, 32, 2, 61);
        float blade = 0.6f + 0.4f * std::fabs(std::sin(x * 0.9f));
        // Solid down to the blade length, then alpha fades to zero over the next 3 pixels.
        float a = y < len * blade ? 1.0f : Clamp01(1 - (y - len * blade) / 3);
        return With_Alpha(Hsv(100, 0.6f, 0.45f + 0.25f * (1 - y / 64)), a);
    });
    return From_Canvas(c);
}

Picture Cutaway_Roots_Overhang() {
    Canvas c(256, 128);
    Art_Random rng(71);
    // Fourteen roots start on the top edge. Each root is 8 segments, each dropping 8 to 18 pixels
    // and drifting up to 10 sideways, and each segment is 0.85 times as thick as the one before.
    for (int i = 0; i < 14; ++i) {
        float x = rng.Range(0, 256), y = 0;
        float w = rng.Range(1.5f, 4);
        for (int k = 0; k < 8; ++k) {
            float nx = x + rng.Range(-10, 10), ny = y + rng.Range(8, 18);
            // Each segment is also drawn shifted a full width left and right, so a root that
            // leaves one side edge comes back in on the other and the texture tiles horizontally.
            for (int wrap = -1; wrap <= 1; ++wrap)
                c.Fill(Capsule(x + float(wrap) * 256, y, nx + float(wrap) * 256, ny, w), Hsv(30, 0.45f, 0.3f));
            x = nx, y = ny, w *= 0.85f;
        }
    }
    return From_Canvas(c);
}

Picture Text_Background() {
    Canvas c(512, 128);
    c.Paint([](float x, float y) {
        float dx = std::fabs(x - 256) / 256, dy = std::fabs(y - 64) / 64;
        // The horizontal factor is 1 while dx ≤ 2/3 (within about 171 pixels of the centre) and
        // the vertical one while dy ≤ 0.6. The product fades to zero at the edges, and alpha peaks
        // at 0.8.
        float a = Clamp01((1 - dx) * 3) * Clamp01((1 - dy) * 2.5f);
        return Rgba{0.03f, 0.03f, 0.06f, a * 0.8f};
    });
    return Straight(c);
}

Picture Option_Arrow(bool left) {
    Canvas c(64, 64);
    // The left arrow has its tip at x = 14 and the right one at x = 50. Both are 44 pixels tall,
    // centred at y = 32.
    Sdf arrow = left ? Polygon({44, 10, 44, 54, 14, 32}) : Polygon({20, 10, 20, 54, 50, 32});
    // Same order as the menu cursor: the arrow grown by 3 pixels is filled dark first and the
    // golden arrow on top, leaving a dark rim.
    c.Fill(Offset(arrow, 3), Rgba{0.08f, 0.05f, 0.02f, 1});
    c.Fill(arrow, Hsv(42, 0.7f, 1));
    return Straight(c);
}

Picture Logo_Combined(bool china) {
    Canvas c(1024, 384);
    c.Glow(512, 190, 420, Hsv(40, 0.7f, 1, 0.35f));
    Draw_Axe(c, 512, 170, 300);
    // The china variant passes the cjk flag and uses a larger size (150 instead of 130).
    Title_Text(c, china ? "霍洛湖" : "HOLLOWMERE", 150, china ? 150.0f : 130.0f, china);
    return Straight(c);
}

Picture Title_Glow() {
    Canvas c(1024, 512);
    c.Paint([](float x, float y) {
        float dx = (x - 512) / 512, dy = (y - 256) / 256;
        // Distance is normalised by 512 horizontally and 256 vertically, so the glow is an ellipse
        // that reaches the middle of every edge. Alpha is v² * 0.8, fading smoothly to zero there.
        float v = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
        return Rgba{1, 0.85f, 0.5f, v * v * 0.8f};
    });
    return Straight(c);
}

Picture Title_Axe() {
    Canvas c(512, 512);
    Draw_Axe(c, 256, 256, 420);
    return Straight(c);
}

Picture Title_Text_Picture(bool china) {
    Canvas c(1024, 256);
    Title_Text(c, china ? "霍洛湖" : "HOLLOWMERE", 40, china ? 150.0f : 140.0f, china);
    return Straight(c);
}

// ---- Test pictures: each shows what its name says ----

Picture Blend_Test() {
    // Rows of colours whose alpha rises from 0 on the left to 1 on the right,
    // over transparent ground, with ticks at every quarter.
    Canvas c(512, 256);
    // Rows are 40 pixels tall with 8-pixel gaps (the first covers y 8 to 47, the next y 56 to 95).
    // Alpha x / 511 reaches exactly 1 at the last column.
    const Rgba colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int row = 0; row < 4; ++row)
        for (int y = row * 48 + 8; y < row * 48 + 48; ++y)
            for (int x = 0; x < 512; ++x) c.Set_Pixel(x, y, With_Alpha(colours[row], float(x) / 511));
    // Half-transparent grey squares overlapping: the overlap shows the blend.
    c.Fill(Rounded_Box(180, 220, 60, 28, 0), Rgba{0.5f, 0.5f, 0.5f, 0.5f});
    // The grey box covers x 120..240 and the orange one x 200..320, so their 40-pixel overlap, x
    // 200..240, shows how two half-transparent layers combine.
    c.Fill(Rounded_Box(260, 220, 60, 28, 0), Rgba{1, 0.5f, 0, 0.5f});
    // Tick centres at 0.5, 128.25, 256, 383.75 and 511.5 mark alpha 0, ¼, ½, ¾ and 1 of the ramps
    // above.
    for (int k = 0; k <= 4; ++k) c.Fill(Rounded_Box(float(k) * 127.75f + 0.5f, 200, 1, 8, 0), Rgba{1, 1, 1, 1});
    c.Text("alpha 0", 4, 236, 14, Rgba{1, 1, 1, 1});
    c.Text("alpha 1", 450, 236, 14, Rgba{1, 1, 1, 1});
    // Kept premultiplied, the same layout the render passes use, so the blend is tested on real
    // input.
    return From_Canvas(c);
}

Picture Calibration_Image() {
    Canvas c(512, 512);
    c.Paint([](float, float) { return Rgba{0.5f, 0.5f, 0.5f, 1}; });
    // Grey steps, black to white, in 16 patches.
    for (int k = 0; k < 16; ++k) {
        float v = float(k) / 15;
        // Patch k covers x 16 + 30k to 46 + 30k with grey level k / 15, so the 16 patches run from
        // black to white and end at x = 496.
        c.Fill(Rounded_Box(16 + float(k) * 30 + 15, 40, 15, 30, 0), Rgba{v, v, v, 1});
    }
    // Colour bars.
    const Rgba bars[8] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 1},
                          {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
    // Eight 60-pixel bars filling the same 16..496 span as the grey steps.
    for (int k = 0; k < 8; ++k) c.Fill(Rounded_Box(16 + float(k) * 60 + 30, 150, 30, 60, 0), bars[k]);
    // Smooth ramps in red, green, blue and grey.
    for (int r = 0; r < 4; ++r)
        for (int y = 240 + r * 40; y < 272 + r * 40; ++y)
            for (int x = 16; x < 496; ++x) {
                // Over the 480 columns from 16 to 495, v runs from 0 to exactly 1.
                float v = float(x - 16) / 479;
                // Bands r = 0, 1, 2 light only red, green or blue; r = 3 sets all three for a grey
                // ramp.
                c.Set_Pixel(x, y, Rgba{r == 0 || r == 3 ? v : 0, r == 1 || r == 3 ? v : 0, r == 2 || r == 3 ? v : 0, 1});
            }
    // Fine lines: one-pixel stripes check the sampling.
    for (int y = 410; y < 490; ++y)
        for (int x = 16; x < 496; ++x) {
            // The left half alternates columns (vertical one-pixel lines) and the right half
            // alternates rows (horizontal lines), checking sampling along both axes.
            bool on = x < 256 ? (x % 2 == 0) : (y % 2 == 0);
            c.Set_Pixel(x, y, on ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 1});
        }
    c.Fill(Ring(256, 256, 250, 2), Rgba{1, 1, 1, 1});
    return Opaque(c);
}

Picture Coordinate_Test() {
    // A grid every 64 pixels with its pixel coordinates, the origin marked at
    // the top left and the axes drawn as arrows.
    Canvas c(512, 512);
    c.Paint([](float, float) { return Rgba{0.1f, 0.1f, 0.14f, 1}; });
    for (int k = 0; k <= 8; ++k) {
        // k runs to 8 inclusive, so lines also sit on the 0 and 512 borders.
        float p = float(k) * 64;
        c.Fill(Rounded_Box(p, 256, 0.75f, 256, 0), Rgba{0.4f, 0.4f, 0.5f, 1});
        c.Fill(Rounded_Box(256, p, 256, 0.75f, 0), Rgba{0.4f, 0.4f, 0.5f, 1});
    }
    char label[32];
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            // Labels give the pixel coordinates of each cell's top-left corner, for example
            // "64,128" in column 1, row 2.
            std::snprintf(label, sizeof(label), "%d,%d", gx * 64, gy * 64);
            c.Text(label, float(gx * 64) + 3, float(gy * 64) + 3, 11, Rgba{0.8f, 0.8f, 0.9f, 1});
        }
    // Red shaft and arrowhead along +x, green along +y, and a yellow dot at the origin. Together
    // they show which way each axis grows.
    c.Fill(Capsule(8, 8, 200, 8, 3), Rgba{1, 0.2f, 0.2f, 1});
    c.Fill(Polygon({200, 0, 220, 8, 200, 16}), Rgba{1, 0.2f, 0.2f, 1});
    c.Text("+x", 226, 0, 16, Rgba{1, 0.3f, 0.3f, 1});
    c.Fill(Capsule(8, 8, 8, 200, 3), Rgba{0.2f, 1, 0.2f, 1});
    c.Fill(Polygon({0, 200, 8, 220, 16, 200}), Rgba{0.2f, 1, 0.2f, 1});
    c.Text("+y", 2, 224, 16, Rgba{0.3f, 1, 0.3f, 1});
    c.Fill(Circle(8, 8, 6), Rgba{1, 1, 0, 1});
    const char* corners[4] = {"top left", "top right", "bottom left", "bottom right"};
    for (int k = 0; k < 4; ++k) {
        float w = Canvas::Text_Width(corners[k], 16);
        // Odd k sits on the right, with text ending at x = 508. k ≥ 2 sits at the bottom, at y =
        // 490.
        c.Text(corners[k], (k % 2) ? 508 - w : 24, (k / 2) ? 490.0f : 24.0f, 16, Rgba{1, 1, 1, 1});
    }
    return Opaque(c);
}

Picture Hierarchy_Test() {
    // Nested frames: parent, child, grandchild; each inner one sits at a
    // quarter of its parent's size from the parent's top left.
    Canvas c(256, 256);
    const Rgba colours[4] = {Hsv(0, 0.7f, 0.9f), Hsv(120, 0.7f, 0.8f), Hsv(220, 0.7f, 0.9f), Hsv(50, 0.8f, 1)};
    const char* names[4] = {"root", "child", "grandchild", "leaf"};
    float x = 0, y = 0, size = 256;
    // Each level halves the size and moves a quarter of the old size in, so the child is centred
    // in its parent. The trace runs (0,0,256), (64,64,128), (96,96,64), (112,112,32).
    for (int level = 0; level < 4; ++level) {
        // The fill is inset by 1 pixel, and the 3-pixel dark frame below is the full box minus a
        // box 3 pixels smaller.
        c.Fill(Rounded_Box(x + size / 2, y + size / 2, size / 2 - 1, size / 2 - 1, 0), With_Alpha(colours[level], 0.85f));
        c.Fill(Subtract(Rounded_Box(x + size / 2, y + size / 2, size / 2, size / 2, 0),
                        Rounded_Box(x + size / 2, y + size / 2, size / 2 - 3, size / 2 - 3, 0)),
               Rgba{0.05f, 0.05f, 0.05f, 1});
        // Text size is size / 12 but never below 9: about 21.3 and 10.7 for the two outer frames,
        // and 9 for the two inner ones.
        c.Text(names[level], x + 5, y + 4, std::max(9.0f, size / 12), Rgba{1, 1, 1, 1});
        x += size / 4, y += size / 4, size /= 2;
    }
    return From_Canvas(c);
}

Picture Uv_Test() {
    // u in red from left to right, v in green from top to bottom, a grid of
    // 8 x 8 cells named A1 to H8.
    Canvas c(512, 512);
    c.Paint([](float x, float y) { return Rgba{x / 512, y / 512, 0.25f, 1}; });
    for (int k = 0; k <= 8; ++k) {
        float p = float(k) * 64;
        c.Fill(Rounded_Box(p, 256, 1, 256, 0), Rgba{1, 1, 1, 0.8f});
        c.Fill(Rounded_Box(256, p, 256, 1, 0), Rgba{1, 1, 1, 0.8f});
    }
    char label[8];
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            // Columns are lettered from 'A' and rows numbered from 1, so the top left cell is A1,
            // the top right H1 and the bottom left A8. The 8-byte buffer fits these two-character
            // labels.
            std::snprintf(label, sizeof(label), "%c%d", 'A' + gx, gy + 1);
            float w = Canvas::Text_Width(label, 22);
            c.Text(label, float(gx * 64) + 32 - w / 2, float(gy * 64) + 20, 22, Rgba{1, 1, 1, 1});
        }
    c.Text("u=0", 4, 494, 14, Rgba{1, 1, 1, 1});
    c.Text("u=1", 480, 494, 14, Rgba{1, 1, 1, 1});
    return Opaque(c);
}

}  // namespace

// Manifest paths use backslashes as separators. Data_File_Path turns them into '/' when the
// pictures are saved.
std::vector<Named_Picture> Draw_Textures() {
    std::vector<Named_Picture> out;
    out.push_back({"gfx\\black.png", Solid(0)});
    out.push_back({"gfx\\white.png", Solid(255)});
    out.push_back({"gfx\\game\\cutaway_base_1.png", Cutaway_Base()});
    out.push_back({"gfx\\game\\cutaway_grass_overhang_1.png", Cutaway_Grass_Overhang()});
    out.push_back({"gfx\\game\\cutaway_roots_overhang_1.png", Cutaway_Roots_Overhang()});
    out.push_back({"gfx\\game\\grass_noise.png", Grass_Noise()});
    out.push_back({"gfx\\game\\water_depth_gradient_1.png", Water_Depth_Gradient()});
    out.push_back({"gfx\\game\\water_foam_1.png", Water_Foam()});
    out.push_back({"gfx\\game\\water_normal_map_1.png", Water_Normal_Map()});
    out.push_back({"gfx\\memories\\ending_1.png", Ending_Picture()});
    // Memory pictures 1 to 5, each from its own index, with paths built as memory_1.png and so on.
    for (int i = 1; i <= 5; ++i) {
        char path[64];
        std::snprintf(path, sizeof(path), "gfx\\memories\\memory_%d.png", i);
        out.push_back({path, Memory_Picture(i)});
    }
    out.push_back({"gfx\\memories\\memory_frame.png", Memory_Frame()});
    out.push_back({"gfx\\ui\\cursor_ingame.png", Cursor(false)});
    out.push_back({"gfx\\ui\\cursor_menu.png", Cursor(true)});
    out.push_back({"gfx\\ui\\menu_large_text_background.png", Text_Background()});
    out.push_back({"gfx\\ui\\menu_main_logo_combined.png", Logo_Combined(false)});
    out.push_back({"gfx\\ui\\menu_main_logo_combined_china.png", Logo_Combined(true)});
    out.push_back({"gfx\\ui\\menu_option_arrow_left.png", Option_Arrow(true)});
    out.push_back({"gfx\\ui\\menu_option_arrow_right.png", Option_Arrow(false)});
    out.push_back({"gfx\\ui\\menu_title_glow_title.png", Title_Glow()});
    out.push_back({"gfx\\ui\\menu_title_logo_axe.png", Title_Axe()});
    out.push_back({"gfx\\ui\\menu_title_logo_text.png", Title_Text_Picture(false)});
    out.push_back({"gfx\\ui\\menu_title_logo_text_china.png", Title_Text_Picture(true)});
    out.push_back({"gfx_test\\blend_test.png", Blend_Test()});
    out.push_back({"gfx_test\\calibration_img.png", Calibration_Image()});
    out.push_back({"gfx_test\\coordinate_test.png", Coordinate_Test()});
    out.push_back({"gfx_test\\hierarchy_test.png", Hierarchy_Test()});
    out.push_back({"gfx_test\\uv_test.png", Uv_Test()});
    return out;
}
