/*
 * Draws an editor for any reflected value. Edit_Reflected_Value walks the value with
 * Tweak_Editor_Visitor through Visit_Type_Fields. Each field gets a label column and a widget
 * column, records without a direct widget become tree nodes, and arrays get push, pop, move and
 * delete buttons. Structural array changes are queued in a single pending action and run only
 * after the walk, so the walk never sees storage change under it. A file-level clipboard owns one
 * heap copy of a value, made and freed with the type's own callbacks. A Modified_Test decides
 * which rows are tinted.
 */
#include "tools/tweak_editor.h"

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/reflection/field_visitor.h"
#include "engine/reflection/tweaks_engine.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>

namespace {

// Depth of the visitor's open-container stack; deeper arrays switch the editor to read-only.
enum { EDITOR_MAX_CONTAINER_DEPTH = 32 };

// Values made with a type's own callbacks: the clipboard's copy and the swap's
// temporary. Aligned for anything a record may hold.
constexpr std::align_val_t VALUE_ALIGNMENT{alignof(std::max_align_t)};

// Allocates at least one byte at VALUE_ALIGNMENT. It builds the value with the type's constructor,
// or zeroes it when there is none. It must be freed with Delete_Value so the aligned delete
// matches.
void* New_Value(const Type_Descriptor* type) {
    void* value = ::operator new(size_t(type->size > 0 ? type->size : 1), VALUE_ALIGNMENT);
    if (type->construct) type->construct(value);
    else memset(value, 0, size_t(type->size > 0 ? type->size : 1));
    return value;
}

void Delete_Value(const Type_Descriptor* type, void* value) {
    if (type->destroy) type->destroy(value);
    ::operator delete(value, VALUE_ALIGNMENT);
}

// Falls back to a byte copy of `size` bytes when the type has no copy callback. A value copied
// onto itself is skipped, since memcpy must not overlap.
void Copy_Value(const Type_Descriptor* type, const void* source, void* destination) {
    if (type->copy) type->copy(source, destination);
    else if (type->size > 0 && source != destination) memcpy(destination, source, size_t(type->size));
}

// Holds at most one value. It owns `value`, which comes from New_Value and is freed by
// Tweak_Clipboard_Clear with the stored type.
struct Clipboard {
    const Type_Descriptor* type = nullptr;
    void* value = nullptr;
};

Clipboard g_clipboard;

// The new copy is made before the previous value is freed, then type and value are set together,
// so the stored type always matches the stored value.
void Clipboard_Copy(const Type_Descriptor* type, const void* value) {
    void* copy = New_Value(type);
    Copy_Value(type, value, copy);
    Tweak_Clipboard_Clear();
    g_clipboard.type = type;
    g_clipboard.value = copy;
}

// --- Widgets ---------------------------------------------------------------------------

enum Widget_Kind { WIDGET_NONE, WIDGET_ENUM, WIDGET_COLOR, WIDGET_FLOAT, WIDGET_INT, WIDGET_BOOL };

struct Widget_Choice {
    Widget_Kind kind = WIDGET_NONE;
    int components = 1;
};

// Enums win first. Colour pickers need the colour flag, editors not disabled, and a vec3 or vec4
// type. Everything else maps by type hash. Example: a flagged vec3 gives COLOR with 3 components;
// with "Disable color editors" it gives FLOAT with 3. NONE tells the caller to draw a tree node or
// a placeholder.
Widget_Choice Choose_Widget(const Type_Descriptor* type, const Field_Options& options,
                            const Tweak_Editor_Settings& settings) {
    const uint32_t hash = type->name.hash;
    if (type->Is_Enum()) return {WIDGET_ENUM, 1};
    const bool color_type = hash == Type_Hash_Vec3() || hash == Type_Hash_Vec4();
    if ((options.flags & FIELD_FLAG_COLOR) && !settings.disable_color_editors && color_type)
        return {WIDGET_COLOR, type->Count_Fields() == 3 ? 3 : 4};
    if (hash == Type_Hash_Float()) return {WIDGET_FLOAT, 1};
    if (hash == Type_Hash_Int()) return {WIDGET_INT, 1};
    if (hash == Type_Hash_Bool()) return {WIDGET_BOOL, 1};
    if (hash == Type_Hash_Vec2()) return {WIDGET_FLOAT, 2};
    if (hash == Type_Hash_Vec3()) return {WIDGET_FLOAT, 3};
    if (hash == Type_Hash_Vec4()) return {WIDGET_FLOAT, 4};
    if (hash == Type_Hash_IVec2()) return {WIDGET_INT, 2};
    if (hash == Type_Hash_IVec3()) return {WIDGET_INT, 3};
    if (hash == Type_Hash_IVec4()) return {WIDGET_INT, 4};
    return {};
}

// Typed text may read "nan", "inf" or "1e40" (infinite as a float): such a value
// would reach the game and the saved file, so the old one is kept.
bool Keep_Finite(float* values, const float* before, int n) {
    // One bad component restores all n values and reports no change, so the caller neither clamps
    // nor treats the value as edited.
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) {
            memcpy(values, before, sizeof(float) * size_t(n));
            return false;
        }
    }
    return true;
}

// n must be at most 4, the size of `before`; Choose_Widget never asks for more.
bool Float_Widget(const char* id, float* v, int n, const Field_Options& options,
                  const Tweak_Editor_Settings& settings) {
    float before[4];
    memcpy(before, v, sizeof(float) * size_t(n));
    bool changed;
    const bool ranged = options.range && !settings.disable_ranges;
    if (ranged) {
        const float* lo = static_cast<const float*>(options.range->Min_Value());
        const float* hi = static_cast<const float*>(options.range->Max_Value());
        // imgui applies one minimum and one maximum to every component, so the range's Clamp runs
        // afterwards on the whole value.
        changed = ImGui::SliderScalarN(id, ImGuiDataType_Float, v, n, lo, hi, "%.3f");
    } else if (settings.drag_controls) {
        changed = ImGui::DragScalarN(id, ImGuiDataType_Float, v, n, settings.drag_step, nullptr, nullptr, "%.3f");
    } else {
        changed = ImGui::InputScalarN(id, ImGuiDataType_Float, v, n, nullptr, nullptr, "%.3f");
    }
    if (changed) changed = Keep_Finite(v, before, n);
    if (changed && ranged) options.range->Clamp(v);
    return changed;
}

bool Int_Widget(const char* id, int32_t* v, int n, const Field_Options& options,
                const Tweak_Editor_Settings& settings) {
    bool changed;
    const bool ranged = options.range && !settings.disable_ranges;
    if (ranged) {
        const int32_t* lo = static_cast<const int32_t*>(options.range->Min_Value());
        const int32_t* hi = static_cast<const int32_t*>(options.range->Max_Value());
        // Integer vectors slide from the minimum's x to the maximum's last
        // component; each component is then held in its own range.
        const int32_t slider_max = n > 1 ? hi[1] : hi[0];
        changed = ImGui::SliderScalarN(id, ImGuiDataType_S32, v, n, &lo[0], &slider_max, "%d");
        // Clamp runs only on a change, bringing each component back into its own range.
        if (changed) options.range->Clamp(v);
    } else if (settings.drag_controls) {
        changed = ImGui::DragScalarN(id, ImGuiDataType_S32, v, n, settings.drag_step, nullptr, nullptr, "%d");
    } else if (n == 1) {
        // A single int gets imgui's step buttons: 1 per click, 100 with the fast modifier.
        changed = ImGui::InputInt(id, v, 1, 100);
    } else {
        changed = ImGui::InputScalarN(id, ImGuiDataType_S32, v, n, nullptr, nullptr, "%d");
    }
    return changed;
}

bool Draw_Widget(const Widget_Choice& choice, const char* id, const Type_Descriptor* type,
                 const Field_Options& options, const Tweak_Editor_Settings& settings, void* value) {
    switch (choice.kind) {
        // Enums are edited as int32_t through the combo, with no override texts.
        case WIDGET_ENUM: return Enum_Combo(id, type, static_cast<int32_t*>(value), nullptr, 0);
        case WIDGET_COLOR: {
            float* v = static_cast<float*>(value);
            float before[4];
            memcpy(before, v, sizeof(float) * size_t(choice.components));
            const bool changed = choice.components == 3 ? ImGui::ColorEdit3(id, v) : ImGui::ColorEdit4(id, v);
            // A non-finite colour counts as unchanged after the old one is put back.
            return changed && Keep_Finite(v, before, choice.components);
        }
        case WIDGET_FLOAT: return Float_Widget(id, static_cast<float*>(value), choice.components, options, settings);
        case WIDGET_INT: return Int_Widget(id, static_cast<int32_t*>(value), choice.components, options, settings);
        case WIDGET_BOOL: {
            const bool changed = ImGui::Checkbox(id, static_cast<bool*>(value));
            // A bool with a range is clamped like the other ranged types.
            if (changed && options.range && !settings.disable_ranges) options.range->Clamp(value);
            return changed;
        }
        case WIDGET_NONE: break;
    }
    return false;
}

// "Reset", "Copy" and "Paste" of one value or record, on the current line.
void Value_Buttons(const Type_Descriptor* type, const Field_Options& options, void* value) {
    // Scoped by the value's address, because every row has buttons with the same labels.
    ImGui::PushID(value);
    if (options.default_value) {
        ImGui::SameLine();
        // Writes the default into the value.
        if (ImGui::Button("Reset")) options.default_value->Get(value);
    }
    ImGui::SameLine();
    if (ImGui::Button("Copy")) Clipboard_Copy(type, value);
    // Paste appears only when the clipboard holds a value whose type name hash equals this type's.
    if (Tweak_Clipboard_Holds(type->name.hash)) {
        ImGui::SameLine();
        if (ImGui::Button("Paste")) Copy_Value(type, g_clipboard.value, value);
    }
    ImGui::PopID();
}

// --- The walk ----------------------------------------------------------------------------

struct Open_Container {
    // The container's field descriptor (element type and adaptor) and its storage. Element buttons
    // act on the innermost entry.
    const Field_Descriptor* field;
    void* storage;
};

// Draws as Visit_Type_Fields walks the value. Every begin call that returns true must be matched
// by its end call so imgui ID and tree pushes pair up. Structural edits only go into `pending`.
class Tweak_Editor_Visitor final : public Field_Visitor {
public:
    Tweak_Editor_Visitor(const Modified_Test& test_, const Tweak_Editor_Settings& settings_)
        : test(test_), settings(settings_) {}

    bool Begin_Record(const Field_Options& options, const Type_Descriptor* type, int index, const char* name,
                      void* instance) override {
        const bool modified = test.Is_Modified(options, instance);
        const Widget_Choice widget = Choose_Widget(type, options, settings);
        // A record with a direct widget is one row, and returning false skips its fields.
        if (widget.kind != WIDGET_NONE) {
            Label_Cell(name, index, modified);
            Widget_Cell(widget, name, type, options, instance, modified);
            ImGui::NextColumn();
            return false;
        }
        // Saved so the type name in the second column starts level with the tree node's row.
        const float y = ImGui::GetCursorPosY();
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(modified ? tools__modified_color : tools__container_color));
        const String_Fixed<160> id("##%s", name);
        // An element's buttons follow on the node's line, inside the node's click area.
        const bool open = ImGui::TreeNodeEx(id.C_Str(), ImGuiTreeNodeFlags_AllowItemOverlap, "%s", name);
        ImGui::PopStyleColor();
        // A non-negative index means this record is an element of the innermost open array.
        if (index >= 0) Element_Buttons(index);
        ImGui::NextColumn();
        ImGui::SetCursorPosY(y);
        ImGui::AlignTextToFramePadding();
        ImGui::TextColored(To_Im(tools__type_color), "%s", type->name.C_Str());
        if (!read_only) Value_Buttons(type, options, instance);
        ImGui::NextColumn();
        if (!open) return false;
        // A fresh ID scope per entered node keeps equal field names under different nodes
        // distinct. End_Record pops it.
        ImGui::PushID(id_counter++);
        return true;
    }

    // Pops only what Begin_Record pushed, which happens only when the node was entered.
    bool End_Record(bool entered) override {
        if (entered) {
            ImGui::PopID();
            ImGui::TreePop();
        }
        return entered;
    }

    bool Begin_Container(const char* name, const Field_Descriptor& field, void* storage) override {
        const Container_Adaptor& adaptor = *field.adaptor;
        const int count = adaptor.Count(storage);
        // Pushed before the elements are visited, so their element buttons find this array.
        Push_Container(field, storage);
        const ImVec4 color = To_Im(tools__container_color);
        ImGui::AlignTextToFramePadding();
        if (adaptor.Is_Resizable()) {
            const int capacity = adaptor.Capacity();
            ImGui::TextColored(color, "%s [%d/%d]", name, count, capacity);
            if (!read_only) {
                ImGui::PushID(&adaptor);
                if (unsigned(count) < unsigned(capacity)) {
                    ImGui::SameLine();
                    // The count is captured when drawn; resizing waits until the walk is over.
                    if (ImGui::Button("push")) Set_Pending([&adaptor, storage, count] { adaptor.Resize(storage, count + 1); });
                }
                if (count > 0) {
                    ImGui::SameLine();
                    if (ImGui::Button("pop")) Set_Pending([&adaptor, storage, count] { adaptor.Resize(storage, count - 1); });
                }
                ImGui::PopID();
            }
        } else {
            ImGui::TextColored(color, "%s [%d]", name, count);
        }
        // Popped in End_Container together with the container stack.
        ImGui::PushID(id_counter++);
        return true;
    }

    void End_Container(bool) override {
        ImGui::PopID();
        Pop_Container();
    }

    bool Visit_Value(const Field_Options& options, const Type_Descriptor* type, int index, const char* name,
                     void* instance) override {
        // Every value takes two cells: its label, then a widget or the placeholder text.
        const bool modified = test.Is_Modified(options, instance);
        Label_Cell(name, index, modified);
        const Widget_Choice widget = Choose_Widget(type, options, settings);
        if (widget.kind != WIDGET_NONE) {
            Widget_Cell(widget, name, type, options, instance, modified);
        } else {
            ImGui::AlignTextToFramePadding();
            ImGui::Text("(%s) (NO EDITOR SPECIFIED)", type->name.C_Str());
        }
        ImGui::NextColumn();
        return true;
    }

    // Runs the single queued action, if any. Set_Pending overwrites, so only the last button
    // clicked in one walk takes effect.
    void Run_Pending() {
        if (pending) pending();
        pending = nullptr;
    }

private:
    static ImVec4 To_Im(const glm::vec4& c) { return ImVec4(c.x, c.y, c.z, c.w); }

    void Set_Pending(std::function<void()> action) { pending = std::move(action); }

    // Restores the row's y after moving to the next column, so the widget cell lines up with the
    // label.
    void Label_Cell(const char* label, int index, bool modified) {
        const float y = ImGui::GetCursorPosY();
        if (modified) ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__modified_color));
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label);
        if (modified) ImGui::PopStyleColor();
        if (index >= 0) Element_Buttons(index);
        ImGui::NextColumn();
        ImGui::SetCursorPosY(y);
    }

    void Widget_Cell(const Widget_Choice& widget, const char* label, const Type_Descriptor* type,
                     const Field_Options& options, void* value, bool modified) {
        // Leaves tools__tweak__button_space on the right for the value buttons.
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - tools__tweak__button_space);
        if (modified) ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__modified_color));
        // The label is hidden here ("##") because it is already shown in the first column.
        const String_Fixed<160> id("##%s", label);
        Draw_Widget(widget, id.C_Str(), type, options, settings, value);
        if (modified) ImGui::PopStyleColor();
        if (!read_only) Value_Buttons(type, options, value);
    }

    // "<", ">" and "del" of element `i` of the innermost array.
    void Element_Buttons(int i) {
        // No buttons while read-only or outside any array.
        if (read_only || container_count == 0) return;
        const Open_Container& open = containers[container_count - 1];
        const Field_Descriptor& field = *open.field;
        const Container_Adaptor& adaptor = *field.adaptor;
        void* storage = open.storage;
        const int count = adaptor.Count(storage);
        ImGui::PushID(adaptor.Element(storage, i));
        if (i > 0) {
            ImGui::SameLine();
            // Captures storage and index by value; the swap happens after the walk.
            if (ImGui::Button("<")) Set_Pending([&field, storage, i] { Swap_Elements(field, storage, i - 1, i); });
        }
        if (i + 1 < count) {
            ImGui::SameLine();
            if (ImGui::Button(">")) Set_Pending([&field, storage, i] { Swap_Elements(field, storage, i, i + 1); });
        }
        if (adaptor.Is_Resizable()) {
            ImGui::SameLine();
            if (ImGui::Button("del")) {
                // Moves element i to the end by adjacent swaps, then shrinks by one, so the others
                // keep their order. Example: n = 4, i = 1 swaps (1,2) and (2,3), then resizes to
                // 3. The count is read again when the action runs.
                Set_Pending([&field, storage, i] {
                    const int n = field.adaptor->Count(storage);
                    for (int k = i; k + 1 < n; ++k) Swap_Elements(field, storage, k, k + 1);
                    field.adaptor->Resize(storage, n - 1);
                });
            }
        }
        ImGui::PopID();
    }

    // Swaps through a temporary built with the element type's callbacks, so types with their own
    // copy and destroy are handled by those.
    static void Swap_Elements(const Field_Descriptor& field, void* storage, int a, int b) {
        const Type_Descriptor* type = field.type;
        void* first = field.adaptor->Element(storage, a);
        void* second = field.adaptor->Element(storage, b);
        void* temporary = New_Value(type);
        Copy_Value(type, first, temporary);
        Copy_Value(type, second, first);
        Copy_Value(type, temporary, second);
        Delete_Value(type, temporary);
    }

    // Arrays nested deeper than the stack holds are shown, but nothing inside
    // them can be changed.
    void Push_Container(const Field_Descriptor& field, void* storage) {
        // While the stack has room and the editor is writable, the container is tracked normally.
        if (container_count < EDITOR_MAX_CONTAINER_DEPTH && !read_only) {
            containers[container_count++] = {&field, storage};
            return;
        }
        if (!read_only) {
            // Logged once per program run, however many arrays hit the limit.
            static bool logged = false;
            if (!logged) {
                logged = true;
                Log_Message("Tweak_Editor: arrays nested more than %d deep are shown read-only.",
                            int(EDITOR_MAX_CONTAINER_DEPTH));
            }
            read_only = true;
            // Disabled only once, when read-only starts; deeper containers just raise the depth
            // count.
            ImGui::BeginDisabled();
        }
        // Counts containers opened since read-only began, so Pop_Container knows when to end it.
        ++read_only_depth;
    }

    void Pop_Container() {
        // Pops mirror pushes: while read-only, containers were counted rather than stacked, so the
        // count comes down first. EndDisabled runs when it reaches zero.
        if (read_only_depth > 0) {
            if (--read_only_depth == 0) {
                read_only = false;
                ImGui::EndDisabled();
            }
            return;
        }
        if (container_count > 0) --container_count;
    }

    const Modified_Test& test;
    const Tweak_Editor_Settings& settings;
    int id_counter = 0;
    Open_Container containers[EDITOR_MAX_CONTAINER_DEPTH];
    int container_count = 0;
    bool read_only = false;
    int read_only_depth = 0;
    std::function<void()> pending;
};

struct Enum_Items {
    const Type_Descriptor* type;
    const Enum_Override* overrides;
    int override_count;
};

// Combo callback: the enum's name for entry `index`, replaced by the first override with the same
// value.
bool Enum_Item_Text(void* data, int index, const char** text) {
    const Enum_Items& items = *static_cast<const Enum_Items*>(data);
    const Enum_Value& entry = items.type->enum_values[size_t(index)];
    *text = entry.name.C_Str();
    for (int i = 0; i < items.override_count; ++i) {
        if (items.overrides[i].value == entry.value) {
            *text = items.overrides[i].text;
            break;
        }
    }
    return true;
}

}  // namespace

// A value is modified when its options carry a default that differs from it; without a default it
// is never marked.
bool Default_Modified_Test::Is_Modified(const Field_Options& options, const void* value) const {
    return options.default_value && !options.default_value->Equals(value);
}

void Draw_Editor_Settings(Tweak_Editor_Settings& settings) {
    if (!ImGui::CollapsingHeader("Settings", ImGuiTreeNodeFlags_DefaultOpen)) return;
    const float before = settings.drag_step;
    // A non-finite typed step is reverted to the previous one.
    if (ImGui::InputFloat("Drag step", &settings.drag_step, 1.0f, 10.0f, "%.3f") && !std::isfinite(settings.drag_step))
        settings.drag_step = before;
    ImGui::SameLine();
    if (ImGui::Button("=1")) settings.drag_step = 1.0f;
    ImGui::SameLine();
    if (ImGui::Button("*10")) settings.drag_step *= 10.0f;
    ImGui::SameLine();
    if (ImGui::Button("/10")) settings.drag_step /= 10.0f;
    ImGui::Checkbox("Drag controls", &settings.drag_controls);
    ImGui::SameLine();
    ImGui::Checkbox("Disable ranges", &settings.disable_ranges);
    ImGui::SameLine();
    ImGui::Checkbox("Disable color editors", &settings.disable_color_editors);
}

// Does nothing for a null type or value. Null options are replaced by a shared empty set. Queued
// array changes run only after the whole walk.
void Edit_Reflected_Value(const Modified_Test& test, const Tweak_Editor_Settings& settings,
                          const Field_Options* options, const Type_Descriptor* type, const char* label,
                          void* value) {
    if (!type || !value) return;
    static const Field_Options NO_OPTIONS;
    Tweak_Editor_Visitor visitor(test, settings);
    Visit_Type_Fields(visitor, options ? *options : NO_OPTIONS, type, label, value);
    visitor.Run_Pending();
}

bool Enum_Combo(const char* label, const Type_Descriptor* enum_type, int32_t* value, const Enum_Override* overrides,
                int override_count) {
    if (!enum_type || !value) return false;
    // Overrides are ignored when the pointer is null or the count is not positive.
    Enum_Items items{enum_type, overrides, override_count > 0 && overrides ? override_count : 0};
    const int count = int(enum_type->enum_values.size());
    int chosen = enum_type->Enum_Index_From_Value(*value);
    const int before = chosen;
    ImGui::Combo(label, &chosen, Enum_Item_Text, &items, count);
    // No write when nothing was picked or the pick is out of range. The stored value is the enum's
    // value, not its index.
    if (chosen == before || chosen < 0 || chosen >= count) return false;
    *value = enum_type->enum_values[size_t(chosen)].value;
    return true;
}

bool Tweak_Clipboard_Holds(uint32_t type_hash) {
    // Matched by type name hash, not by descriptor address.
    return g_clipboard.type && g_clipboard.type->name.hash == type_hash;
}

void Tweak_Clipboard_Clear() {
    // Destroys and frees the value with the type it was made for, then empties the clipboard.
    if (g_clipboard.type) Delete_Value(g_clipboard.type, g_clipboard.value);
    g_clipboard = Clipboard();
}
