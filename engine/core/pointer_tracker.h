#pragma once
// Turns press, move and release events of pointing devices into a per-frame list
// of tracked pointers. Every press is seen as new (state 0) by exactly one game
// update and every release as released (state 2) by exactly one, also when both
// arrive within the same frame. Positions go through a replaceable mapping from
// window to view coordinates (the identity until set).
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

enum : int32_t { POINTER_NEW = 0, POINTER_HELD = 1, POINTER_RELEASED = 2 };
enum { POINTER_TRACKER_CAPACITY = 32 };

struct Tracked_Pointer {
    glm::vec2 start{0.0f};     // mapped position of the press
    glm::vec2 previous{0.0f};  // position at the begin-frame before the last one
    glm::vec2 position{0.0f};  // position at the last begin-frame
    int32_t state = POINTER_NEW;
    float held_time = 0.0f;   // sum of the end-frame steps since the press
    float frame_step = 0.0f;  // step of the last begin-frame
    int32_t id = 0;
    glm::vec2 latest{0.0f};  // most recent mapped event position
    bool release_pending = false;
};

struct Tracked_Pointer_List {
    const Tracked_Pointer* entries;
    int32_t count;
};

class Pointer_Tracker {
public:
    using Mapping = std::function<glm::vec2(glm::vec2)>;

    Pointer_Tracker();
    virtual ~Pointer_Tracker();

    // Valid until the tracker changes.
    virtual Tracked_Pointer_List Get_Entries() const;
    virtual const Tracked_Pointer* Find_Entry(int32_t id) const;
    virtual void Set_Mapping(Mapping mapping);
    virtual void Clear();
    // A press beyond the 32 tracked pointers is logged and ignored.
    virtual void Pointer_Down(int32_t id, glm::vec2 window_position);
    // Events for an id that is not tracked are ignored.
    virtual void Pointer_Move(int32_t id, glm::vec2 window_position);
    virtual void Pointer_Up(int32_t id, glm::vec2 window_position);
    virtual void Begin_Frame(float step);
    virtual void End_Frame(float step);

private:
    void Update_Entry(int32_t id, glm::vec2 window_position, int32_t new_state);

    Tracked_Pointer entries[POINTER_TRACKER_CAPACITY];
    int32_t count = 0;
    Mapping mapping;
};
