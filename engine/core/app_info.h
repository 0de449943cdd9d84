#pragma once
// Process-wide facts about the running program that every layer may read: the
// saved command line and the version string. Both are written on the main thread
// before any other thread exists, and only read afterwards.

// Keeps a copy of the arguments (without the program path), joined by spaces.
void Set_Command_Line(const char* text);
void Set_Command_Line_From_Arguments(int argc, const char* const* argv);
const char* Get_Command_Line();

// True when `text` occurs anywhere in the saved command line, as a plain substring
// ("-log_file" also matches "x-log_filey"). An empty text matches any non-empty
// command line; nothing matches an empty one.
bool Command_Line_Has(const char* text);

// "?.?" until set; a null or empty text leaves the old value.
void Set_Version_String(const char* text);
const char* Get_Version_String();
// The word size of this build ("64-bit" here), shown beside the version.
const char* Get_Build_Tag();
