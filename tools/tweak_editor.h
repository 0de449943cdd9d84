#pragma once
// The one editor behind every value the tools change in place: it walks a
// value's reflected type and draws a row per leaf (label in the first of two
// columns, a widget chosen by the leaf's type in the second) with "Reset",
// "Copy" and "Paste", tree nodes for nested records and "push", "pop", "<", ">"
// and "del" for arrays. Edits land in the live value; a structural change (a
// resize or a swap) is held back until the walk is over, so no array is resized
// while it is being walked, and at most one happens per call.
//
// Main thread only, inside an imgui frame, and only while no simulation task
// reads the values (the application draws the tools between simulation steps).
#include "engine/reflection/type_registry.h"

#include <cstdint>

struct Tweak_Editor_Settings {
    float drag_step = 0.001f;           // value change per pixel of a drag
    bool drag_controls = true;          // unranged numbers drag instead of taking typed input
    bool disable_ranges = false;        // no sliders and no clamping
    bool disable_color_editors = false; // colours edited as plain vectors
};

// Tells which values to draw as modified.
class Modified_Test {
public:
    virtual ~Modified_Test() = default;
    virtual bool Is_Modified(const Field_Options& options, const void* value) const = 0;
};

// Modified: the options carry a default and the value differs from it.
class Default_Modified_Test final : public Modified_Test {
public:
    bool Is_Modified(const Field_Options& options, const void* value) const override;
};

// The "Settings" section the tweak and configuration windows share.
void Draw_Editor_Settings(Tweak_Editor_Settings& settings);

// Draws the value's rows at the cursor, inside two columns the caller has set up.
// `options` may be null (no flags, default or range).
void Edit_Reflected_Value(const Modified_Test& test, const Tweak_Editor_Settings& settings,
                          const Field_Options* options, const Type_Descriptor* type, const char* label,
                          void* value);

struct Enum_Override {
    int32_t value;
    const char* text;
};

// A combo box over the enumeration's values in registration order, showing an
// override's text in place of a value's name where one is given. A value that is
// none of the enumeration's shows no item and stays as it is until one is picked.
// Returns whether the selection changed.
bool Enum_Combo(const char* label, const Type_Descriptor* enum_type, int32_t* value, const Enum_Override* overrides,
                int override_count);

// The tools' clipboard: one copied value of any registered type. It holds a copy
// made with the type's own callbacks, so it must be emptied while that type's
// registry still exists (the tools window does so when it goes).
bool Tweak_Clipboard_Holds(uint32_t type_hash);
void Tweak_Clipboard_Clear();
