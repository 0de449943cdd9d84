/*
 * Builds an editable table of each unit's health and its attacks' interval and damage, which reads
 * and writes the loaded database records directly. A second table shows the hits and time needed
 * to kill each unit with the selected attack. Rows per unit come from Build_Rows: the hero gets
 * its quick-attack combo weapons plus two boost damage actions, and every other unit gets its
 * default weapon. Each field is compared against the database snapshot, so edited values show in
 * the modified colour. The selected row index persists in a static, while the selection's numbers
 * are gathered anew during each table draw and read by the versus table right after.
 */
#include "tools/health_damage_editor.h"

#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/tweak_db.h"
#include "tools/tool_colors.h"
#include "tools/tweak_db_window.h"

#include <imgui.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

enum {
    // Rows beyond this per unit are silently dropped by Add_Row.
    UNIT_MAX_ROWS = 64,
    // Unit record 0 is the one that gets the combo-based rows.
    HERO_UNIT = 0,
    HERO_BOOST_PUSH = 6,  // hero_bear_boost_push
    HERO_BOOST_END = 8,   // hero_bear_boost_end
    LABEL_CAPACITY = 160,
};

const ImVec4 HEADER_COLOR(0.5f, 1.0f, 0.5f, 1.0f);

// One attack of a unit; -1 where it has no weapon or no damage action.
struct Attack_Row {
    int32_t damage = -1;
    int32_t weapon = -1;
};

struct Unit_Rows {
    Attack_Row rows[UNIT_MAX_ROWS];
    int32_t count = 0;
};

struct Editor_State {
    // This is a row index across all units, -1 for none, and it survives between draws.
    int32_t selected_row = -1;
    // Scratch records the loaded values are read into, reused every draw.
    Unit_Config loaded_unit;
    Weapon_Config loaded_weapon;
    Damage_Action_Config loaded_damage;
};

Editor_State& State() {
    static Editor_State state;
    return state;
}

// The check fails for negative ids and for ids past the table's record count.
bool Has(const Tweak_DB& db, int table, int32_t id) { return id >= 0 && size_t(id) < db.tables[table].size(); }

const char* Name(const Tweak_DB& db, int table, int32_t id) {
    const char* name = Has(db, table, id) ? db.tables[table][size_t(id)].name : nullptr;
    // A missing record and a record with a null name both show as "?".
    return name ? name : "?";
}

// The row of a weapon: a weapon that names no record (none, the no-weapon ids, a
// stray number) gives a row without weapon or damage; a damage action that names
// none gives a row with the weapon alone.
Attack_Row Row_Of_Weapon(const Tweak_DB& db, int32_t weapon) {
    Attack_Row row;
    if (!Has(db, CONFIG_TABLE_Weapon_Config, weapon)) return row;
    row.weapon = weapon;
    const int32_t damage = int32_t(db.Get_Weapon_Config(Weapon_Config_Id(weapon))->damage_config_id);
    // A damage id is kept only when it names a record, so a weapon with a stray damage id still
    // gives a row with its interval field.
    if (Has(db, CONFIG_TABLE_Damage_Action_Config, damage)) row.damage = damage;
    return row;
}

void Add_Row(Unit_Rows& rows, Attack_Row row) {
    if (rows.count < UNIT_MAX_ROWS) rows.rows[rows.count++] = row;
}

Unit_Rows Build_Rows(const Tweak_DB& db, int32_t unit) {
    Unit_Rows rows;
    if (unit == HERO_UNIT) {
        int32_t last_weapon = INT_MIN;  // no row added yet
        const int32_t primaries = int32_t(db.tables[CONFIG_TABLE_Hero_Primary_Weapon_Config].size());
        for (int32_t p = 0; p < primaries; ++p) {
            const Hero_Primary_Weapon_Config& primary = *db.Get_Hero_Primary_Weapon_Config(Hero_Primary_Weapon_Config_Id(p));
            // last_weapon is not reset between primaries, so only back-to-back repeats collapse:
            // combo weapons 5, 5, 7, 5 give rows 5, 7, 5.
            for (const Hero_Primary_Weapon_Config_Quick_Attack& entry : primary.quick_attack_combo) {
                const int32_t weapon = int32_t(entry.weapon_id);
                if (weapon == last_weapon) continue;  // a combo hit repeating the one before adds no row
                last_weapon = weapon;
                Add_Row(rows, Row_Of_Weapon(db, weapon));
            }
        }
        // The two boost rows carry a damage action but no weapon, so they get a damage field but
        // no interval or DPS.
        for (int32_t damage : {int32_t(HERO_BOOST_PUSH), int32_t(HERO_BOOST_END)})
            Add_Row(rows, Attack_Row{Has(db, CONFIG_TABLE_Damage_Action_Config, damage) ? damage : -1, -1});
        return rows;
    }
    // Every other unit gets exactly one row, which may have no weapon or damage at all.
    Add_Row(rows, Row_Of_Weapon(db, int32_t(db.Get_Unit_Config(Unit_Config_Id(unit))->default_weapon)));
    return rows;
}

// A float field typed in place; a typed value that is not a finite number keeps
// the old one. Drawn in the modified colour when it differs from `loaded`.
void Float_Field(const char* id, float* value, float loaded) {
    // The comparison is against the snapshot value, so the colour goes away when a value is typed
    // back to what was loaded.
    const bool modified = *value != loaded;
    if (modified) ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__modified_color));
    // -FLT_MIN makes the field fill its column.
    ImGui::SetNextItemWidth(-FLT_MIN);
    const float before = *value;
    // Zero steps hide the plus and minus buttons; an inf or NaN that is typed in is replaced by
    // the previous value at once.
    if (ImGui::InputFloat(id, value, 0.0f, 0.0f, "%.3f") && !std::isfinite(*value)) *value = before;
    if (modified) ImGui::PopStyleColor();
}

void Headers(const char* const* names, const float* offsets, int count) {
    // Offsets are set on every draw, so a dragged divider snaps back on the next frame.
    for (int c = 0; c < count; ++c) ImGui::SetColumnOffset(c, offsets[c]);
    ImGui::PushStyleColor(ImGuiCol_Text, HEADER_COLOR);
    for (int c = 0; c < count; ++c) {
        ImGui::TextUnformatted(names[c]);
        ImGui::NextColumn();
    }
    ImGui::PopStyleColor();
    ImGui::Separator();
}

struct Selection {
    char label[LABEL_CAPACITY] = "";
    float damage = 0.0f;
    float dps = 0.0f;
};

void Draw_Table(Tweak_DB& db, Editor_State& state, Selection& selection) {
    static const char* const NAMES[5] = {"Unit: Weapon", "Health", "Interval", "Damage", "DPS"};
    static const float OFFSETS[5] = {0.0f, 300.0f, 400.0f, 500.0f, 600.0f};
    ImGui::Columns(5, "health_damage", true);
    Headers(NAMES, OFFSETS, 5);
    const int32_t units = int32_t(db.tables[CONFIG_TABLE_Unit_Config].size());
    // r counts rows over all units and serves as both selection index and imgui id, since labels
    // can repeat.
    int32_t r = 0;
    for (int32_t unit = 0; unit < units; ++unit) {
        Unit_Config& config = *db.Get_Unit_Config(Unit_Config_Id(unit));
        // The unit snapshot is read once per unit and serves the health comparison on its row.
        db.Get_Snapshot(CONFIG_TABLE_Unit_Config, unit, &state.loaded_unit);
        const Unit_Rows rows = Build_Rows(db, unit);
        const char* unit_name = Name(db, CONFIG_TABLE_Unit_Config, unit);
        for (int32_t j = 0; j < rows.count; ++j, ++r) {
            const Attack_Row& row = rows.rows[j];
            char label[LABEL_CAPACITY];
            // A unit with one row, or a row without damage, is labelled by the unit name alone;
            // other rows show the unit and the damage action name.
            if (rows.count < 2 || row.damage < 0) snprintf(label, sizeof label, "%s", unit_name);
            else snprintf(label, sizeof label, "%s: %s", unit_name, Name(db, CONFIG_TABLE_Damage_Action_Config, row.damage));
            Weapon_Config* weapon = row.weapon >= 0 ? db.Get_Weapon_Config(Weapon_Config_Id(row.weapon)) : nullptr;
            Damage_Action_Config* damage =
                row.damage >= 0 ? db.Get_Damage_Action_Config(Damage_Action_Config_Id(row.damage)) : nullptr;
            // No attack speed, no damage per second: a zero or negative interval gives none, never inf.
            const float dps = weapon && damage && weapon->reload_time > 0.0f ? damage->damage_amount / weapon->reload_time
                                                                              : 0.0f;
            // The selection is copied when this row is reached, so a click on a row takes full
            // effect on the next draw.
            if (r == state.selected_row) {
                snprintf(selection.label, sizeof selection.label, "%s", label);
                selection.damage = damage ? damage->damage_amount : 0.0f;
                selection.dps = dps;
            }
            ImGui::PushID(r);
            if (ImGui::Selectable(label, r == state.selected_row)) state.selected_row = r;
            ImGui::NextColumn();
            char id[LABEL_CAPACITY + 16];
            // Health belongs to the unit, so only its first row gets the field and later rows
            // leave the cell empty.
            if (j == 0) {
                // The ## prefix hides the text and keeps only the id.
                snprintf(id, sizeof id, "##%s health", label);
                Float_Field(id, &config.full_health, state.loaded_unit.full_health);
            }
            ImGui::NextColumn();
            if (weapon) {
                // A weapon that appears in several rows is edited in each of them, and all of them
                // write the same record.
                db.Get_Snapshot(CONFIG_TABLE_Weapon_Config, row.weapon, &state.loaded_weapon);
                snprintf(id, sizeof id, "##%s interval", label);
                Float_Field(id, &weapon->reload_time, state.loaded_weapon.reload_time);
            }
            ImGui::NextColumn();
            if (damage) {
                db.Get_Snapshot(CONFIG_TABLE_Damage_Action_Config, row.damage, &state.loaded_damage);
                snprintf(id, sizeof id, "##%s damage", label);
                Float_Field(id, &damage->damage_amount, state.loaded_damage.damage_amount);
            }
            ImGui::NextColumn();
            // The DPS cell stays blank for damage-only rows and for zero rates.
            if (weapon && dps > 0.0f) ImGui::Text("%f", double(dps));
            ImGui::NextColumn();
            ImGui::PopID();
        }
    }
    ImGui::Columns(1);
}

void Draw_Versus(const Tweak_DB& db, const Editor_State& state, const Selection& selection) {
    ImGui::TextUnformatted(state.selected_row < 0 ? "<no selection>" : selection.label);
    ImGui::Separator();
    static const char* const NAMES[3] = {"vs.", "HITS to kill", "TIME to kill"};
    static const float OFFSETS[3] = {0.0f, 200.0f, 300.0f};
    ImGui::Columns(3, "versus", true);
    Headers(NAMES, OFFSETS, 3);
    if (state.selected_row >= 0) {
        const int32_t units = int32_t(db.tables[CONFIG_TABLE_Unit_Config].size());
        for (int32_t unit = 0; unit < units; ++unit) {
            const float health = db.Get_Unit_Config(Unit_Config_Id(unit))->full_health;
            ImGui::TextUnformatted(Name(db, CONFIG_TABLE_Unit_Config, unit));
            ImGui::NextColumn();
            // Zero damage would give no finite count, so the column stays blank.
            if (selection.damage > 0.0f) {
                // This rounds up: 100 health against 30 damage gives ceil(3.33) = 4 hits, clamped
                // to INT_MAX before the int conversion.
                const double hits = std::ceil(double(health) / double(selection.damage));
                ImGui::Text("%d", int(hits < double(INT_MAX) ? hits : double(INT_MAX)));
            }
            ImGui::NextColumn();
            // Time is health over rate, so 100 health at 20 per second shows 5 seconds.
            if (selection.dps > 0.0f) ImGui::Text("%fs", double(health) / double(selection.dps));
            ImGui::NextColumn();
        }
    }
    ImGui::Columns(1);
}

}  // namespace

// This hands out the persistent selection index itself, so callers can read or change it.
int32_t& Health_Damage_Selected_Row() { return State().selected_row; }

void Draw_Health_Damage_Editor(Tweak_DB* db) {
    // Without a loaded database, only a notice is drawn.
    if (!db) {
        ImGui::TextUnformatted("Tweak DB not available");
        return;
    }
    Draw_Tweak_DB_Storage(*db);
    Editor_State& state = State();
    Selection selection;  // from this draw's table: zero while the table is folded
    if (ImGui::CollapsingHeader("Health/Damage editor", ImGuiTreeNodeFlags_DefaultOpen)) Draw_Table(*db, state, selection);
    // The versus table comes after the health table, so it reads the selection gathered in this
    // same draw.
    if (ImGui::CollapsingHeader("Vs. units info", ImGuiTreeNodeFlags_DefaultOpen)) Draw_Versus(*db, state, selection);
}
