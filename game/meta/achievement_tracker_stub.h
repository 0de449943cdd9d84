#pragma once
// Stand-in for the achievement tracker until it exists: made at the end of
// start-up and updated after each save. The real tracker replaces this file.
#include <cstdint>

class Main_Game_Context;

class Achievement_Tracker {
public:
    explicit Achievement_Tracker(Main_Game_Context& context);
    virtual ~Achievement_Tracker() = default;
    // Pushes each achievement's completion to the online platform.
    virtual void Update();
    int32_t Get_Update_Count() const { return update_count; }

private:
    int32_t update_count = 0;
};
