#pragma once
// The vertex buffers that generators fill on worker threads straight into GL
// memory: each is mapped for writing once per frame by the render manager's
// Begin_Frame (through the callback it registered) and unmapped on the main
// thread by the first renderer that draws it.
//
// Per frame: mapped (count 0) -> written by its one generator -> unmapped by its
// first renderer -> drawn (Mark_Drawn) -> unmapped until the next Begin_Frame. A
// buffer two renderers draw is flushed and unmapped once, by the first.
#include "engine/core/log.h"
#include "engine/graphics/vertex_input.h"

#include <cstdint>
#include <functional>

enum { FRAME_BEGIN_CALLBACK_CAPACITY = 64 };

// What Begin_Frame runs, in registration order: one map per mapped buffer.
struct Frame_Begin_Callbacks {
    std::function<void()> callbacks[FRAME_BEGIN_CALLBACK_CAPACITY];
    int32_t count = 0;

    // Beyond the capacity the callback is dropped (logged).
    void Add(std::function<void()> callback);
    void Run() const;
};

template <typename T>
class GL_Mapped_Buffer {
public:
    GL_Mapped_Buffer() = default;
    ~GL_Mapped_Buffer() { Destroy(); }
    GL_Mapped_Buffer(const GL_Mapped_Buffer&) = delete;
    GL_Mapped_Buffer& operator=(const GL_Mapped_Buffer&) = delete;

    // One GL buffer of `capacity_` elements; registers the per-frame map. The
    // buffer must stay where it is while the callbacks live.
    void Create(Frame_Begin_Callbacks& callbacks, int32_t capacity_) {
        capacity = capacity_ > 0 ? capacity_ : 0;
        const int64_t bytes = int64_t(capacity) * int64_t(sizeof(T));
        buffers[0] = GL_Create_Stream_Buffer(bytes);
        Log_Message("GL_Mapped_Buffer: Allocating total %dkb for buffers (%d buffers, %dkb each)", int(bytes / 1024),
                    1, int(bytes / 1024));
        callbacks.Add([this] { Begin_Frame(); });
    }

    // Main thread, from the render manager's Begin_Frame. A buffer still mapped
    // from a frame whose renderer never ran is unmapped first, so the one-entry
    // in-flight list never overflows. A refused mapping leaves a capacity of 0.
    void Begin_Frame() {
        if (in_flight_count > 0) Unmap_Now();
        buffer_index = 0;
        in_flight[in_flight_count++] = buffers[0];
        elements = static_cast<T*>(GL_Map_Stream_Buffer(in_flight[0], int64_t(capacity) * int64_t(sizeof(T))));
        mapped_capacity = elements ? capacity : 0;
        if (!elements && capacity > 0 && !logged_refusal) {
            logged_refusal = true;
            Log_Message("GL_Mapped_Buffer: Mapping a buffer of %d elements failed, it draws nothing.", int(capacity));
        }
        count = 0;
        not_mapped = false;
    }

    // Main thread, by a renderer after waiting for the buffer's generator. With
    // `drawn_count` (a pass that keeps its own count) that becomes the count.
    // Flushes the written elements and unmaps, unless an earlier renderer of this
    // frame has done so.
    void Unmap(int32_t drawn_count) {
        count = drawn_count;
        Unmap();
    }
    void Unmap() {
        if (count > mapped_capacity && in_flight_count > 0) count = mapped_capacity;
        if (count < 0) count = 0;
        if (in_flight_count > 0) Unmap_Now();
    }
    // After drawing (also when drawing was switched off).
    void Mark_Drawn() { not_mapped = true; }

    bool Is_Mapped() const { return in_flight_count > 0; }
    uint32_t Get_Buffer() const { return buffers[buffer_index]; }

    void Destroy() {
        if (in_flight_count > 0) Unmap_Now();
        GL_Delete_Stream_Buffer(buffers[0]);
    }

    int32_t count = 0;        // elements written this frame; what the renderer draws
    bool not_mapped = true;   // drawn since the last map
    T* elements = nullptr;    // the mapped memory; null while unmapped
    int32_t mapped_capacity = 0;  // the capacity while mapped, else 0: a generator writes below it
    uint32_t buffers[1] = {};
    int32_t buffer_index = 0;
    uint32_t in_flight[1] = {};
    int32_t in_flight_count = 0;
    int32_t capacity = 0;

private:
    void Unmap_Now() {
        GL_Unmap_Stream_Buffer(in_flight[0], int64_t(count) * int64_t(sizeof(T)));
        in_flight_count = 0;
        elements = nullptr;
        mapped_capacity = 0;
    }

    bool logged_refusal = false;
};
