#pragma once
// Shared pieces of the graphics tests: a render target over the shared hidden
// GL window, a capturing log sink, pixel read-back and a flat colour program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"
#include "support/gl/gl_window_test.h"
#include "support/log_capture.h"

// The captured messages without their time stamps and newlines.
std::vector<std::string> Messages(const Log_Capture& log);

class GL_Test : public GL_Window_Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Graphics over a size x size RGBA8 render target, bound for drawing: the
    // hidden window's own framebuffer is not read back.
    void Start_Drawing(int size);

    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Render_Target> target;
};

// RGBA of one pixel of the bound read framebuffer.
struct Pixel {
    uint8_t r, g, b, a;
};
Pixel Read_Pixel(int x, int y);
bool Near(const Pixel& p, int r, int g, int b, int a, int tolerance = 2);
std::string To_String(const Pixel& p);

// A PNG in memory, encoded from tightly packed samples.
std::vector<uint8_t> Encode_Png(int width, int height, int channels, const uint8_t* samples);

// "a_position" (vec2, mapped through the mat3 "u_view") drawn in "u_colour".
extern const char* const FLAT_VERTEX_SOURCE;
extern const char* const FLAT_FRAGMENT_SOURCE;

// Draws the quad (x0, y0)-(x1, y1) with the bound program, whose "a_position"
// attribute is at `location`, from client memory.
void Draw_Quad(int location, float x0, float y0, float x1, float y1);
