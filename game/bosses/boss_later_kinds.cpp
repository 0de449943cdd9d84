// The bosses whose fights are not built yet stand still: their records are
// walked in order, and nothing happens to them.
#include "game/bosses/boss_processor.h"

void Boss_2_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_2&) {}
void Boss_5_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_5&) {}
void Boss_5_Generator_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_5_Generator&) {}
void Boss_5_Shooter_Update(Boss_Update_Context&, Entity_Handle, Component_Boss_5_Shooter&) {}
