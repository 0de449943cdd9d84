/*
 * Expands the asset id list into the registration for Assets::Asset_Id.
 */
#include "game/schema/enums_assets.h"

#include "game/schema/enums_table.h"

HM_DEFINE_ENUM_REGISTRATION(Assets::Asset_Id, "Assets::Asset_Id", HM_ASSETS_ASSET_ID_LIST)
