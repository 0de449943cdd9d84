// Per-frame vertex streaming through a mapped buffer, with and without
// orphaning the storage first (the tweak's two settings); compare the two
// rows. Needs a display: run under xvfb-run on a headless machine.
#include <cstring>

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include "bench_gl.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/vertex_input.h"
#include "engine/reflection/tweaks_engine.h"

namespace {

void BM_Mapped_Buffer_Fill(benchmark::State& state) {
    if (!Bench_Make_GL_Context()) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    const int vertex_size = 32, vertex_count = 8192;
    engine__render_util__explicit_buffer_orphan = state.range(0) != 0;
    const int64_t bytes = int64_t(vertex_count) * vertex_size;
    uint32_t buffer = GL_Create_Stream_Buffer(bytes);
    for (auto _ : state) {
        void* data = GL_Map_Stream_Buffer(buffer, bytes);
        if (data) memset(data, 0x3C, size_t(bytes));
        GL_Unmap_Stream_Buffer(buffer, bytes);
        glFlush();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * vertex_count * vertex_size);
    GL_Delete_Stream_Buffer(buffer);
    engine__render_util__explicit_buffer_orphan = true;
}
BENCHMARK(BM_Mapped_Buffer_Fill)->Arg(1)->Arg(0);

}  // namespace
