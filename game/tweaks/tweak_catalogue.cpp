/*
 * Registers the game's five tweak tables in array order, on the first call only.
 */
#include "game/tweaks/tweak_catalogue.h"

void Register_Game_Tweaks() {
    // The static's initializer runs once; registered is never read.
    static const bool registered = [] {
        Tweak_Registry& registry = Tweak_Registry::Get();
        const Tweak_Table tables[] = {Tweak_Table_Simulation(), Tweak_Table_Hero(), Tweak_Table_Units(),
                                      Tweak_Table_Hud(), Tweak_Table_Bosses()};
        for (const Tweak_Table& table : tables) Register_Tweak_Table(registry, table);
        return true;
    }();
    (void)registered;
}
