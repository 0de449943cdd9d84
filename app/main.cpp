// Hollowmere's process entry.
#include "app/entry.h"
#include "app/main_game.h"

int main(int argc, char** argv) { return App_Main(argc, argv, Create_Main_Game); }
