/*
 * Defines the registration of Entity_Type::Id from its list, under that same name.
 */
#include "game/schema/enums_entity_type.h"

#include "game/schema/enums_table.h"

HM_DEFINE_ENUM_REGISTRATION(Entity_Type::Id, "Entity_Type::Id", HM_ENTITY_TYPE_ID_LIST)
