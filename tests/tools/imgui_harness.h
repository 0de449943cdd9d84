#pragma once
// Headless imgui for the tool tests: an imgui context of its own with the tools'
// font and input feed, no settings file, no GL. Each frame draws the test's code
// inside one window covering a tall display, captures the text imgui logs, and
// reads the drawn glyphs back out of the draw lists, so a test can find a label
// on screen and click it, or ask in which colour it was drawn, as a user sees it.
// Input goes through the engine's own keyboard and mouse records.
#include "engine/core/input.h"

#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

// One run of glyphs drawn side by side in one colour.
struct Screen_Text {
    std::string text;              // spaces are not drawn, so not here either
    std::vector<float> left, right;  // each glyph's horizontal extent
    float top = 0.0f, bottom = 0.0f;  // the line's box
    unsigned color = 0;               // imgui's packed colour of the glyphs
};

class Headless_Imgui {
public:
    using Draw = std::function<void()>;

    explicit Headless_Imgui(float width = 1600.0f, float height = 6000.0f);
    ~Headless_Imgui();
    Headless_Imgui(const Headless_Imgui&) = delete;
    Headless_Imgui& operator=(const Headless_Imgui&) = delete;

    // One frame of `draw` inside the test window.
    void Frame(const Draw& draw);
    void Frames(const Draw& draw, int count);

    // The last frame's text, one line per row of items.
    const std::string& Text() const { return text; }
    bool Shows(const std::string& part) const { return text.find(part) != std::string::npos; }
    int Count(const std::string& part) const;

    // Finds the n-th run of drawn glyphs holding `label` (spaces ignored) and the
    // label's box in it. Null when it is not shown.
    const Screen_Text* Find(const std::string& label, int nth = 0, float* x0 = nullptr, float* x1 = nullptr) const;
    // The n-th run that is exactly `text` (a value shown in its own widget).
    const Screen_Text* Find_Run(const std::string& text, int nth = 0) const;
    bool Click_Run(const std::string& text, const Draw& draw, int nth = 0);
    // Every run of the last frame, in drawing order.
    const std::vector<Screen_Text>& Runs() const { return runs; }
    // Clicks the run `text` on the line of the run `row` (a button of that row).
    bool Click_On_Row(const std::string& text, const std::string& row, const Draw& draw);
    // Moves the mouse onto the label's middle (or `dx` pixels left of its start),
    // presses and releases it, then draws one more frame showing the outcome.
    // False when the label is not shown.
    bool Click(const std::string& label, const Draw& draw, int nth = 0, float dx = 0.0f);
    bool Click_At(float x, float y, const Draw& draw);
    // Holds the button at (x, y), moves to (to_x, to_y), releases: a drag.
    void Drag(float x, float y, float to_x, float to_y, const Draw& draw);
    // Types the text into the focused field, one frame per character, then Enter.
    void Type(const std::string& text, const Draw& draw);
    void Press_Key(int32_t code, const Draw& draw);

    Keyboard_State keyboard;
    Mouse_State mouse;
    // Tree nodes this deep are drawn open in every frame (0: they keep their own state).
    int open_depth = 0;
    // Off: frames are only drawn, no text or glyphs are read back (for timing).
    bool read_back = true;

private:
    void Read_Glyphs();

    ImGuiContext* context = nullptr;
    ImGuiContext* previous = nullptr;
    float width, height;
    std::string text;
    std::vector<Screen_Text> runs;
};

// imgui's packed colour of a tweak colour, as the draw lists hold it.
unsigned Packed_Color(float r, float g, float b, float a);
