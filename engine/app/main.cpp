// Hollowmere's process entry.
#include "engine/app/entry.h"
#include "engine/app/placeholder_game.h"

int main(int argc, char** argv) {
    // The real game's factory takes this place once the game object exists.
    return App_Main(argc, argv, Create_Placeholder_Game);
}
