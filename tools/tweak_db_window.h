#pragma once
// The "Tweak DB" tool: every configuration record of every type, grouped by type
// and edited field by field in place, with the storage row ("Save", the modified
// mark and "Reset all values") that the level and balance editors share. A
// record's own row is compared with its loaded state, so it lights up when edited
// and its "Reset" puts the loaded record back; its fields compare with and reset
// to their schema defaults.
#include "tools/tweak_editor.h"

struct Tweak_DB;

// Modified: only for the one options record it was made for, when that record's
// default (a database record's loaded state) differs from the value.
class Snapshot_Modified_Test final : public Modified_Test {
public:
    explicit Snapshot_Modified_Test(const Field_Options& options_) : options(&options_) {}
    bool Is_Modified(const Field_Options& options, const void* value) const override;

private:
    const Field_Options* options;
};

void Draw_Tweak_DB_Storage(Tweak_DB& db);
// The tool's draw callback; `db` null shows "Tweak DB not available".
void Draw_Tweak_DB_Window(Tweak_DB* db);
