#pragma once
// The developer GUI back end as the frame function drives it: a new frame before
// the game's update, drawing after the game's render. The window shell may run
// without one; every user checks for null.

class Imgui_Backend {
public:
    virtual ~Imgui_Backend() = default;
    virtual void New_Frame(float dt) = 0;
    virtual void Render() = 0;
};
