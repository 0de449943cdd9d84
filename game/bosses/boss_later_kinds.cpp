// The bosses whose fights are not built yet stand still: their records are
// walked in order, and nothing happens to them.
#include "game/bosses/boss_processor.h"

void Boss_6_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_6&) {}
void Boss_Sheep_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_Sheep&) {}
void Boss_Director_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_Director&) {}
