/*
 * Walks every record of every Tweak_DB table by its type descriptor, recursing into nested records
 * and calling the visitor for each plain field, each list as a whole and each plain list element.
 * One Data_Place is shared and changed in place: the path grows by field names and "[i]" indices
 * and is cut back afterwards, so a place is only valid during its visit call.
 */
#include "data_walk.h"

#include "game/schema/tweak_db.h"

namespace {

void Walk_Record(const Type_Descriptor* type, const void* record, Data_Place& place,
                 const std::function<void(const Data_Place&)>& visit) {
    for (const Field_Descriptor& f : type->fields) {
        if (!f.type) continue;
        const void* at = static_cast<const char*>(record) + f.offset;
        const size_t path_length = place.path.size();
        // No dot before a record's first field, so paths read "weapon" and "combo[2].weapon_id".
        if (!place.path.empty()) place.path += '.';
        place.path += f.name.C_Str();
        place.owner = type;
        place.field = &f;
        if (f.adaptor) {
            place.value = at;
            place.element = -1;
            visit(place);
            const int n = f.adaptor->Count(at);
            const size_t list_length = place.path.size();
            for (int i = 0; i < n; ++i) {
                place.path += "[" + std::to_string(i) + "]";
                const void* element = f.adaptor->Element(const_cast<void*>(at), i);
                if (f.type->Has_Fields()) {
                    Walk_Record(f.type, element, place, visit);
                } else {
                    place.owner = type;
                    place.field = &f;
                    place.value = element;
                    place.element = i;
                    visit(place);
                }
                // Cut back to the list's own path, so "list[1]" follows "list[0]" rather than
                // "list[0][1]".
                place.path.resize(list_length);
            }
        } else if (f.type->Has_Fields()) {
            Walk_Record(f.type, at, place, visit);
        } else {
            place.value = at;
            place.element = -1;
            visit(place);
        }
        // Restore the path so the next sibling field starts from the parent's path.
        place.path.resize(path_length);
    }
}

}  // namespace

std::string Data_Place::Key() const { return std::string(owner->name.C_Str()) + "." + field->name.C_Str(); }

std::string Data_Place::Where() const { return std::string(table) + "." + instance + "." + path; }

void Walk_Database(const Tweak_DB& db, const std::function<void(const Data_Place&)>& visit) {
    for (int k = 0; k < db.table_count; ++k) {
        const Type_Descriptor* type = db.Table_Type(k);
        // Tables with no type descriptor are skipped.
        if (!type) continue;
        for (const Tweak_DB_Instance& instance : db.tables[k]) {
            Data_Place place{type->name.C_Str(), instance.name, "", type, nullptr, nullptr, -1};
            Walk_Record(type, instance.instance, place, visit);
        }
    }
}
