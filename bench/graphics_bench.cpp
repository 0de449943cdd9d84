// Per-frame vertex streaming through a mapped buffer, with and without
// orphaning the storage first (the tweak's two settings); compare the two
// rows. Needs a display: run under xvfb-run on a headless machine.
#include <cstring>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/vertex_input.h"
#include "engine/reflection/tweaks_engine.h"

namespace {

bool Make_Context() {
    static const bool made = [] {
        if (!glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        GLFWwindow* window = glfwCreateWindow(64, 64, "hollowmere bench", nullptr, nullptr);
        if (!window) return false;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        return glewInit() == GLEW_OK && GL_Resolve_Entry_Points();
    }();
    return made;
}

void BM_Mapped_Buffer_Fill(benchmark::State& state) {
    if (!Make_Context()) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    const int vertex_size = 32, vertex_count = 8192;
    engine__render_util__explicit_buffer_orphan = state.range(0) != 0;
    GL_Mapped_Buffer buffer = GL_Mapped_Buffer::Create(vertex_count, vertex_size);
    for (auto _ : state) {
        void* data = buffer.Map(vertex_count, vertex_size);
        if (data) memset(data, 0x3C, size_t(vertex_count) * vertex_size);
        buffer.Unmap(vertex_count, vertex_size);
        glFlush();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * vertex_count * vertex_size);
    buffer.Destroy();
    engine__render_util__explicit_buffer_orphan = true;
}
BENCHMARK(BM_Mapped_Buffer_Fill)->Arg(1)->Arg(0);

}  // namespace
