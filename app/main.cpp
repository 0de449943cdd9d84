// Hollowmere's process entry.
#include "app/entry.h"
#include "app/main_game.h"
#include "app/test_hooks.h"
#include "game/tweaks/tweak_catalogue.h"

// Tweaks are registered and the test overrides applied before the application starts.
int main(int argc, char** argv) {
    Register_Game_Tweaks();
    Test_Hook_Apply_Tweaks();
    return App_Main(argc, argv, Create_Main_Game);
}
