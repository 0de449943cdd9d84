#pragma once
// The "Global Tweak" tool: every registered tweak value, as a filtered flat list
// and as the category tree, edited in place. Values are not saved: every run
// starts from their registered defaults.
struct Tweak_DB;

// The tool's draw callback; the database is not used.
void Draw_Global_Tweak_Window(Tweak_DB* db);
