/*
 * Helpers shared by the graphics test fixtures. GL_Test opens a 64 x 64 window in SetUp.
 * Start_Drawing then builds Graphics and an RGBA8 render target, and binds the target's
 * framebuffer so that draws and Read_Pixel use it. TearDown releases both before the window goes.
 * The free functions strip log prefixes, read and compare single pixels, encode PNGs in memory,
 * and draw a quad from client memory with the flat colour shaders.
 */
#include "gl_test_context.h"

#include <cstdlib>
#include <cstring>

#include <stb/stb_image_write.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/render_target.h"


// Drops everything up to and including the first ": " and one trailing newline, so "A: b: c\n"
// gives "b: c"; a line without ": " is kept whole.
std::vector<std::string> Messages(const Log_Capture& log) {
    std::vector<std::string> messages;
    for (const std::string& line : log.Lines()) {
        const size_t colon = line.find(": ");
        std::string message = colon == std::string::npos ? line : line.substr(colon + 2);
        if (!message.empty() && message.back() == '\n') message.pop_back();
        messages.push_back(message);
    }
    return messages;
}

void GL_Test::SetUp() { Open_Window(64, 64); }

void GL_Test::Start_Drawing(int size) {
    graphics = Graphics::Create({size, size}, window);
    target = std::make_unique<Render_Target>();
    target->Create_RGBA8({size, size});
    // Binding here sends every later draw and pixel read to the target rather than to the window.
    GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, target->Get_Target()->framebuffer);
}

void GL_Test::TearDown() {
    // GL objects go before their context.
    if (target) GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
    // The target is released before Graphics, the reverse of the order Start_Drawing made them.
    target.reset();
    graphics.reset();
    GL_Window_Test::TearDown();
}

Pixel Read_Pixel(int x, int y) {
    Pixel p{};
    // Alignment 1 makes the one-pixel read write exactly the four bytes of Pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

bool Near(const Pixel& p, int r, int g, int b, int a, int tolerance) {
    // Channels are promoted to int before subtracting, so each difference is signed and the bound
    // is inclusive: 253 is near 255 at the default tolerance of 2.
    return abs(p.r - r) <= tolerance && abs(p.g - g) <= tolerance && abs(p.b - b) <= tolerance &&
           abs(p.a - a) <= tolerance;
}

std::string To_String(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

std::vector<uint8_t> Encode_Png(int width, int height, int channels, const uint8_t* samples) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Called once per chunk of PNG output; each chunk is appended, so out ends up holding
            // the whole file in order.
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, channels, samples, width * channels);
    return out;
}

const char* const FLAT_VERTEX_SOURCE =
    "attribute vec2 a_position;\n"
    "uniform mat3 u_view;\n"
    "void main() {\n"
    "    vec3 p = u_view * vec3(a_position, 1.0);\n"
    "    gl_Position = vec4(p.xy, 0.0, 1.0);\n"
    "}\n";

const char* const FLAT_FRAGMENT_SOURCE =
    "uniform vec4 u_colour;\n"
    "void main() { gl_FragColor = u_colour; }\n";

void Draw_Quad(int location, float x0, float y0, float x1, float y1) {
    const float vertices[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    // With no array buffer bound, the attribute pointer is read as a client address rather than a
    // buffer offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(GLuint(location));
    glVertexAttribPointer(GLuint(location), 2, GL_FLOAT, GL_FALSE, 0, vertices);
    // Strip order (x0, y0), (x1, y0), (x0, y1), (x1, y1) gives the two triangles that cover the
    // rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Disabled again because the pointer names this function's stack array, which is gone once the
    // function returns.
    glDisableVertexAttribArray(GLuint(location));
}
