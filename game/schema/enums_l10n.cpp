/*
 * Defines the registration of L10n::Id from HM_L10N_ID_LIST, under the name "L10n::Id".
 */
#include "game/schema/enums_l10n.h"

#include "game/schema/enums_table.h"

HM_DEFINE_ENUM_REGISTRATION(L10n::Id, "L10n::Id", HM_L10N_ID_LIST)
