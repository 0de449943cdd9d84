#pragma once
// Stand-in for the shared on-screen control helpers (the layout in force, the
// drawing of a layout as coloured circles, the colour normalisation and the
// first controller button that went down) until the HUD work brings them; the
// settings pages are written against these declarations.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/reflection/engine_data_types.h"

class Graphics;
struct Control_Settings;
struct Gamepad_State;
struct Touch_Control_Config;
struct Touch_Control_Layout_Config;
struct Tweak_DB;
struct Vector_List;

// What Gamepad_Button_Pressed answers when no button went down.
enum { GAMEPAD_BUTTON_PRESSED_NONE = 14 };

// The player's own layout for preset -1, else the preset's record. A preset
// outside -1..1 (2 is "not chosen yet") takes the large-screen preset, logged once.
const Touch_Control_Layout_Config& Get_Touch_Control_Layout(const Tweak_DB& db, const Control_Settings& controls);
// (r / m, g / m, b / m, 1) with m the largest of r, g, b; white when all are 0 or less.
glm::vec4 Normalize_Colour_Max(const glm::vec4& colour);
// Where a control sits in view units (x from -aspect to aspect): left and right
// modes hang off that screen edge; any other mode gives (0, 0) and false.
bool Touch_Control_Position(const Touch_Control_Config& control, float aspect, glm::vec2* position);
// The six drawn controls as rings, mapped from the whole view into `destination`.
void Draw_Touch_Controls(const Graphics& graphics, const Tweak_DB& db, const Touch_Control_Layout_Config& layout,
                         const Rect2D& destination, Vector_List& list);
// 0..5 for A, B, X, Y, LB, RB: pads 0 to 15 in turn, the first button down now
// and up at the previous poll; GAMEPAD_BUTTON_PRESSED_NONE when none.
int32_t Gamepad_Button_Pressed(const Gamepad_State& pads);
