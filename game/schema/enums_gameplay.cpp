/*
 * Defines the Register_Enum specializations declared in enums_gameplay.h, each turning its header
 * list into a static table of name and value rows.
 */
#include "game/schema/enums_gameplay.h"

#include "game/schema/enums_table.h"

// The quoted name is the one data files spell, so for Level_Generation_Method it differs from the
// C++ type name.
HM_DEFINE_ENUM_REGISTRATION(Animation_SM, "Animation_SM", HM_ANIMATION_SM_LIST)
HM_DEFINE_ENUM_REGISTRATION(Collider_Type, "Collider_Type", HM_COLLIDER_TYPE_LIST)
HM_DEFINE_ENUM_REGISTRATION(Damage_Type, "Damage_Type", HM_DAMAGE_TYPE_LIST)
HM_DEFINE_ENUM_REGISTRATION(Font_Assets::Font_Id, "Font_Assets::Font_Id", HM_FONT_ASSETS_FONT_ID_LIST)
HM_DEFINE_ENUM_REGISTRATION(Game_Mode, "Game_Mode", HM_GAME_MODE_LIST)
HM_DEFINE_ENUM_REGISTRATION(Level_Generation_Method, "Level_Config::Generation_Method",
                            HM_LEVEL_GENERATION_METHOD_LIST)
HM_DEFINE_ENUM_REGISTRATION(Position_Generator::Generator_Id, "Position_Generator::Generator_Id",
                            HM_POSITION_GENERATOR_GENERATOR_ID_LIST)
