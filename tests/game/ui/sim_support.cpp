// The simulation tests' driver and fake host, shared with the HUD's tests that
// run a real simulation step.
#include "game/sim/sim_test_support.cpp"
