#pragma once
#include "engine/reflection/engine_data_types.h"  // Blend_Mode

// Sets the blend equation and factors of the mode; any other value changes nothing.
void Set_Blend_Mode(int mode);
