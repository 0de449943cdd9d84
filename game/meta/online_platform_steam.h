#pragma once
// The online platform over the game-platform service (engine/platform): unlocks
// achievements once the platform has delivered the player's records, finds
// leaderboards and uploads the best scores, and reports the player's name. Every
// operation and every platform event runs on the main thread; the events arrive
// through the service's callback pump, which the main loop runs after each frame.
#include "game/meta/online_platform.h"

#include <cstdint>
#include <memory>

// `app_id` is the platform's id of this game; `second` fills the high half of
// the game id the platform's events carry.
std::unique_ptr<Online_Platform> Create_Online_Platform_Steam(uint32_t app_id, uint32_t second);

// The language the platform reports, as the localisation's platform code
// ("english" 0 ... "koreana" 14); 0 when the platform cannot say or the name is
// not one the game knows.
int32_t Get_Steam_Language_Index();
