#pragma once
// The render side of a game instance, as the instance drives it: a task group of
// render passes that draws one frame output. The render passes make the real
// one; the instance gets it from the factory in its Game_Services.
struct Simulator_Frame_Output;

class Render_Manager {
public:
    virtual ~Render_Manager() = default;
    // Stores the output to draw and launches the render group on it.
    virtual void Begin_Frame(const Simulator_Frame_Output* output) = 0;
    // The render group's index in the instance's task manager (-1: none).
    virtual int Get_Task_Group() const = 0;

    bool allow_multiple_sprite_batches = false;
};
