#pragma once
// A hidden window with a current GL 2.1 context (the game's request), GLEW and the
// engine's entry points ready, made once for the benchmark program. False when
// there is no display: run under xvfb-run on a headless machine.
bool Bench_Make_GL_Context();
