#pragma once
// The game's only door to an online game platform (achievements, leaderboards,
// user name, overlay). The game runs the same with the offline implementation.
#include <cstdint>

class Online_Platform {
public:
    virtual ~Online_Platform() = default;
    virtual void Set_Leaderboards(const char* const* names, int count) = 0;
    // Returns the achievement's index for Set_Achievement_Progress.
    virtual int Register_Achievement(const char* identifier, float completion) = 0;
    virtual void Refresh() = 0;
    virtual bool Is_Available() const = 0;
    virtual const char* User_Name() const = 0;
    virtual void Submit_Score(int leaderboard, int64_t score) = 0;
    virtual void Set_Achievement_Progress(int index, float completion) = 0;
    virtual void Show_UI(int a, int b) = 0;
    virtual void Query_Pair(int a, int b, int* first, int* second) = 0;
    virtual void Notify(int value) = 0;
    // Called first in every frame.
    virtual void Update(float dt) = 0;
};

// Offline: registrations are numbered 0, 1, 2 ...; queries answer nothing.
class Online_Platform_Dummy final : public Online_Platform {
public:
    void Set_Leaderboards(const char* const* names, int count) override;
    int Register_Achievement(const char* identifier, float completion) override;
    void Refresh() override;
    bool Is_Available() const override;
    const char* User_Name() const override;
    void Submit_Score(int leaderboard, int64_t score) override;
    void Set_Achievement_Progress(int index, float completion) override;
    void Show_UI(int a, int b) override;
    void Query_Pair(int a, int b, int* first, int* second) override;
    void Notify(int value) override;
    void Update(float dt) override;

private:
    int counter = -1;
    bool available = false;
};
