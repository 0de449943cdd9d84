#pragma once
// What every benchmark program shares, set up before main and undone at exit:
//
// - A private temporary folder, made with mkdtemp under $TMPDIR (else /tmp) and
//   removed with everything in it at exit. TMPDIR, XDG_DATA_HOME,
//   XDG_CONFIG_HOME and XDG_CACHE_HOME point into it, so the game's user files,
//   the GL driver's caches and any other temporary file stay inside.
//
// - A quiet log. Standard output and error are taken over by a pipe: the game's
//   log and anything else printed there is counted line by line; the first
//   BENCH_LOG_LINES_SHOWN lines go on to standard error, the rest only into the
//   counts, and at exit a summary gives the total and the most repeated lines.
//   Google Benchmark's report (std::cout, std::cerr, std::clog) and Bench_Printf
//   write to the real outputs.
#include <cstdint>
#include <string>

enum { BENCH_LOG_LINES_SHOWN = 20 };

// The program's private folder (no trailing slash); empty if it could not be made.
const char* Bench_Temp_Folder();
// A path inside it.
std::string Bench_Temp_File(const char* name);

// printf onto the report (the real standard output), for what a benchmark
// prints beside Google Benchmark's table.
void Bench_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines printed onto the captured outputs so far (the log), and their bytes.
uint64_t Bench_Log_Line_Count();
uint64_t Bench_Log_Byte_Count();
