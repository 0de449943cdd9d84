#pragma once
// The small pieces the control pages share: which touch layout is in force, the
// layout drawn as coloured ring outlines, a colour brought to full brightness,
// and the first controller button that went down.
#include "engine/core/input.h"
#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_types_menus.h"

#include <glm/vec4.hpp>

#include <cstdint>

class Graphics;
struct Control_Settings;
struct Tweak_DB;
struct Vector_List;

// The player's own layout when the preset in use is NONE (-1), else the preset's
// record. A preset the table does not hold (2, the save's "not chosen", or a
// hand-edited number) answers with the large-screen preset, logged once.
const Touch_Control_Layout_Config& Get_Touch_Control_Layout(const Tweak_DB& tweak_db, const Control_Settings& settings);

// The colour divided by its brightest channel, alpha 1; white when no channel is
// above 0.
glm::vec4 Normalize_Colour_Max(const glm::vec4& colour);

// The six drawn controls (the pause button is not) as ring outlines in their
// circle colours, the full view (-aspect, -1)..(aspect, 1) mapped into
// `destination`. A control whose anchor mode is not one of the three real ones
// sits at the view's centre.
void Draw_Touch_Controls(const Graphics& graphics, const Tweak_DB& tweak_db, const Touch_Control_Layout_Config& layout,
                         const Rect2D& destination, Vector_List& list);

enum { GAMEPAD_BUTTON_PRESSED_NONE = 14 };

// 0 to 5 for A, B, X, Y, left and right bumper: the first of those, pads 0 to 15
// in order, that is down now and was up at the previous poll; 14 when none.
int32_t Gamepad_Button_Pressed(const Gamepad_State& pads);

// Where a control sits in HUD units by its anchor mode, and whether the mode is
// a real one (left edge, right edge, raw); any other mode gives (0, 0) and false.
bool Touch_Control_Position(const Touch_Control_Config& control, float aspect, glm::vec2* position);
