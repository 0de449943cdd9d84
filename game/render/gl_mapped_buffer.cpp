/*
 * Keeps a fixed-size list of callbacks that Run calls in the order Add stored them; extra
 * callbacks are logged and dropped.
 */
#include "game/render/gl_mapped_buffer.h"

void Frame_Begin_Callbacks::Add(std::function<void()> callback) {
    if (count >= FRAME_BEGIN_CALLBACK_CAPACITY) {
        Log_Message("Frame_Begin_Callbacks: No room for a %dth callback, dropped.", int(count) + 1);
        return;
    }
    callbacks[count++] = std::move(callback);
}

void Frame_Begin_Callbacks::Run() const {
    for (int32_t i = 0; i < count; ++i) callbacks[i]();
}
