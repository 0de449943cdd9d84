/*
 * Keeps up to 32 pointers in a packed array that events update and the two frame calls advance.
 * Events only set latest and the state. Begin_Frame copies latest into position. End_Frame moves
 * new pointers on to held or released and removes released ones by moving the last entry into
 * their slot, so entry order changes as pointers leave.
 */
#include "engine/core/pointer_tracker.h"

#include "engine/core/log.h"

Pointer_Tracker::Pointer_Tracker() : mapping([](glm::vec2 p) { return p; }) {}

Pointer_Tracker::~Pointer_Tracker() = default;

Tracked_Pointer_List Pointer_Tracker::Get_Entries() const {
    return {entries, count};
}

const Tracked_Pointer* Pointer_Tracker::Find_Entry(int32_t id) const {
    for (int i = 0; i < count; ++i)
        if (entries[i].id == id) return &entries[i];
    return nullptr;
}

void Pointer_Tracker::Set_Mapping(Mapping new_mapping) {
    mapping = std::move(new_mapping);
}

void Pointer_Tracker::Clear() {
    count = 0;
}

void Pointer_Tracker::Pointer_Down(int32_t id, glm::vec2 window_position) {
    if (count >= POINTER_TRACKER_CAPACITY) {
        Log_Message("Pointer_Tracker: %d pointers already tracked, press of pointer %d ignored.",
                    int(POINTER_TRACKER_CAPACITY), int(id));
        return;
    }
    const glm::vec2 p = mapping(window_position);
    Tracked_Pointer& e = entries[count++];
    // Clears whatever a removed pointer left in the reused slot, such as held_time or
    // release_pending.
    e = Tracked_Pointer();
    e.start = e.previous = e.position = e.latest = p;
    e.id = id;
}

void Pointer_Tracker::Update_Entry(int32_t id, glm::vec2 window_position, int32_t new_state) {
    for (int i = 0; i < count; ++i) {
        Tracked_Pointer& e = entries[i];
        if (e.id != id) continue;
        e.latest = mapping(window_position);
        // Once past new, the state follows the event directly.
        if (e.state != POINTER_NEW)
            e.state = new_state;
        else if (new_state == POINTER_RELEASED)
            e.release_pending = true;  // the press must be seen as new first
        return;
    }
}

void Pointer_Tracker::Pointer_Move(int32_t id, glm::vec2 window_position) {
    Update_Entry(id, window_position, POINTER_HELD);
}

void Pointer_Tracker::Pointer_Up(int32_t id, glm::vec2 window_position) {
    Update_Entry(id, window_position, POINTER_RELEASED);
}

void Pointer_Tracker::Begin_Frame(float step) {
    for (int i = 0; i < count; ++i) {
        Tracked_Pointer& e = entries[i];
        e.previous = e.position;
        e.position = e.latest;
        e.frame_step = step;
    }
}

void Pointer_Tracker::End_Frame(float step) {
    int i = 0;
    while (i < count) {
        Tracked_Pointer& e = entries[i];
        // The frame of the press counts too: a tap lasting one frame of step 0.016 ends with
        // held_time 0.016.
        e.held_time += step;
        if (e.state == POINTER_NEW) {
            // A press and a release within one frame go new, then released at this end-frame, then
            // removed at the next.
            e.state = e.release_pending ? POINTER_RELEASED : POINTER_HELD;
        } else if (e.state == POINTER_RELEASED) {
            e = entries[--count];  // the moved entry is handled at the same place
            continue;
        } else if (e.release_pending) {
            e.state = POINTER_RELEASED;
        }
        ++i;
    }
}
