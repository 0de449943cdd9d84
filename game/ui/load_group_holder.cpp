/*
 * Ties one load group's assets to the holder's lifetime: the constructor loads the group's bundle
 * from the game's asset catalogue, and the destructor drops it and frees what nothing else uses.
 */
#include "game/ui/load_group_holder.h"

#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "game/assets/asset_manifest.h"

Load_Group_Holder::Load_Group_Holder(Resource_Manager* manager_, int32_t load_group_)
    : manager(manager_), load_group(load_group_) {
    if (manager && load_group >= 0) bundle = Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, load_group);
}

Load_Group_Holder::~Load_Group_Holder() {
    if (!bundle) return;
    std::shared_ptr<Resource_Provider> provider = bundle->Get_Provider();
    // The bundle goes first so its resources count as unused for Unload_Unused; the provider, kept
    // aside, is removed last.
    bundle.reset();
    manager->Unload_Unused();
    if (provider) manager->Remove_Provider(provider);
}
