/*
 * Places and draws menu drawables each frame. The root list sorts its entries by layer and order,
 * then finds each entry's layout item by hashed id. It evaluates that item's key-framed animation
 * into an Item_Transform, in view units, and lets the drawable add sprite or text nodes to the
 * draw context's node list for that layer and record its bounds. Time then advances by speed ×
 * elapsed. An entry that only the root list still holds switches from "in" to "out" and is pruned
 * once its animation has run its length. Menu_Layout_Instance builds the draw params from the
 * layout resource, the context and the screen size.
 */
#include "game/ui/menu_drawables.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/text_font.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/text_appear_effect.h"

namespace {

// Layout rotation keys are in degrees, while Item_Transform holds radians.
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// These overloads give Sample_Keys its return type for each key kind.
float Key_Value(const Menu_Layout::Keyframe_Float& key) { return key.val; }
glm::vec2 Key_Value(const Menu_Layout::Keyframe_Vec2& key) { return key.val; }
glm::vec4 Key_Value(const Menu_Layout::Keyframe_Vec4& key) { return key.val; }

// One key gives its value; otherwise the first segment ending at or after t
// (the last one when none does), whose line continues beyond its keys.
template <typename Key>
auto Sample_Keys(const std::vector<Key>& keys, float t) -> decltype(Key_Value(keys[0])) {
    // Callers check that the list is not empty. Keys are searched as if ascending in time.
    // Example: keys (0,0), (1,10), (2,30) at t 1.5 pick end 2, f 0.5, giving 20. At t 3 no key
    // qualifies, so end stays 2 and f 2 gives 50.
    if (keys.size() == 1) return Key_Value(keys[0]);
    size_t end = keys.size() - 1;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time >= t) {
            end = i;
            break;
        }
    }
    const Key& k0 = keys[end - 1];
    const Key& k1 = keys[end];
    const float span = k1.time - k0.time;
    // Two keys at the same time give the later key's value instead of dividing by zero.
    if (span == 0.0f) return Key_Value(k1);
    const float f = (t - k0.time) / span;
    return Key_Value(k0) + (Key_Value(k1) - Key_Value(k0)) * f;
}

// Gives the axis-aligned box around a w × h rectangle turned about its centre. Example: w 2, h 1
// turned 90° gives half extents 0.5 by 1.
Rect2D Box_Around(const Item_Transform& t) {
    const float c = std::fabs(std::cos(t.rotation));
    const float s = std::fabs(std::sin(t.rotation));
    const float ex = c * t.w * 0.5f + s * t.h * 0.5f;
    const float ey = s * t.w * 0.5f + c * t.h * 0.5f;
    return Rect2D{glm::vec2(t.x - ex, t.y - ey), glm::vec2(t.x + ex, t.y + ey)};
}

// Drawables with no id, or whose item is absent, sort as layer 0.
int32_t Layer_Of(const Menu_Layout::Page* layout, const Menu_Drawable& drawable) {
    if (!layout || !drawable.item_id) return 0;
    const Menu_Layout::Item* item = Find_Layout_Item(*layout, drawable.item_id);
    return item ? item->layer : 0;
}

}  // namespace

// Ids are djb2 hashes of the names, matched against the hashed ids stored in item animations.
uint32_t Menu_Animation_In() { return Djb2_Hash("in"); }
uint32_t Menu_Animation_Idle() { return Djb2_Hash("idle"); }
uint32_t Menu_Animation_Out() { return Djb2_Hash("out"); }

bool Menu_Layout_Is_Usable(const Menu_Layout::Page& layout) {
    if (layout.layout_size.x > 0.0f && layout.layout_size.y > 0.0f) return true;
    // Only the last bad page is remembered, for all callers together. Two unusable pages checked
    // in turn each log again at every switch.
    static const Menu_Layout::Page* logged = nullptr;
    if (logged != &layout) {
        logged = &layout;
        Log_Message("Menu_Layout: Layout size %g x %g is not positive, the layout places nothing.",
                    double(layout.layout_size.x), double(layout.layout_size.y));
    }
    return false;
}

// Linear search; with duplicate hashes the first item wins.
const Menu_Layout::Item* Find_Layout_Item(const Menu_Layout::Page& layout, uint32_t hashed_id) {
    for (const Menu_Layout::Item& item : layout.layout_items)
        if (item.hashed_id == hashed_id) return &item;
    return nullptr;
}

const Menu_Layout::Item_Animation* Find_Item_Animation(const Menu_Layout::Item& item, uint32_t hashed_id) {
    for (const Menu_Layout::Item_Animation& animation : item.animations)
        if (animation.hashed_id == hashed_id) return &animation;
    return nullptr;
}

// b is the layout fitted into the screen, keeping its aspect, measured in view units per layout
// unit. Example: layout 1920×1080 on a 1280×720 screen gives b = 0.667/720. p.x 960 then maps to
// 1.778, which is half the view width.
bool Evaluate_Item_Animation(float time, float screen_width, float screen_height, const Menu_Layout::Page& layout,
                             const Menu_Layout::Item_Animation* animation, float stretch_x, float stretch_y,
                             Item_Transform& transform) {
    if (!animation || !Menu_Layout_Is_Usable(layout) || screen_width <= 0.0f || screen_height <= 0.0f) return false;
    // Time is clamped to [0, length], and a negative length counts as 0.
    const float t = std::clamp(time, 0.0f, std::max(animation->length, 0.0f));
    const glm::vec2 layout_size = layout.layout_size;
    const float b = std::min(screen_width / layout_size.x, screen_height / layout_size.y) / screen_height;
    const Menu_Layout::Item_Properties& keys = animation->properties;

    if (!keys.pos.empty()) {
        const glm::vec2 p = Sample_Keys(keys.pos, t);
        transform.x = 2.0f * b * p.x;
        transform.y = 2.0f * b * p.y;
        // Example: a 2560×1080 screen with a 1920×1080 layout gives fitted x 1.778 for p.x 960,
        // but stretched x 2.370, the wider screen's half width.
        if (stretch_x != 0.0f) transform.x = (2.0f * p.x / layout_size.x) * (screen_width / screen_height);
        if (stretch_y != 0.0f) transform.y = 2.0f * p.y / layout_size.y;
    }
    if (!keys.rot.empty()) transform.rotation = Sample_Keys(keys.rot, t) * DEGREES_TO_RADIANS;
    if (!keys.color.empty()) {
        const glm::vec4 c = Sample_Keys(keys.color, t);
        transform.r = c.x;
        transform.g = c.y;
        transform.b = c.z;
        transform.a = c.w;
    }
    // Opacity is a percentage that multiplies the alpha set just above or already in the
    // transform, so it must follow the colour keys.
    if (!keys.opacity.empty()) transform.a = Sample_Keys(keys.opacity, t) * 0.01f * transform.a;
    // Scale keys, as percentages defaulting to 100, only take effect together with size keys.
    if (!keys.size.empty()) {
        const glm::vec2 size = Sample_Keys(keys.size, t);
        const glm::vec2 scale = keys.scale.empty() ? glm::vec2(100.0f) : Sample_Keys(keys.scale, t);
        transform.w = 2.0f * b * size.x * scale.x * 0.01f;
        transform.h = 2.0f * b * size.y * scale.y * 0.01f;
    }
    return true;
}

void Menu_Drawable::Draw(const Menu_Draw_Params&, const Menu_Layout::Item*, const Item_Transform* transform) {
    if (transform) bounds = Box_Around(*transform);
}

void Menu_Drawable::Set_Item_Id(const char* id) { item_id = id ? Djb2_Hash(id) : 0; }

// The bounds here are the unturned rectangle; rotation is ignored.
void Menu_Touch_Area::Draw(const Menu_Draw_Params&, const Menu_Layout::Item*, const Item_Transform* transform) {
    if (on_draw) on_draw(*this);
    if (!transform) return;
    const Item_Transform& t = *transform;
    bounds = Rect2D{glm::vec2(t.x - t.w * 0.5f, t.y - t.h * 0.5f), glm::vec2(t.x + t.w * 0.5f, t.y + t.h * 0.5f)};
}

void Menu_Sprite::Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) {
    if (on_draw) on_draw(*this);
    // The checks on frame size keep the divisions below away from zero.
    if (!transform || !params.context || !Get_Texture(frame.texture)) return;
    if (frame.width <= 0.0f || frame.height <= 0.0f) return;
    const Item_Transform& t = *transform;
    Node_2D* node = params.context->Get_Node_Lists(item ? item->layer : 0).Add_Sprite_Node(frame);
    if (!node) return;
    node->x = t.x;
    node->y = t.y;
    // The drawable's own rotation is added and its colour multiplies the animated one.
    node->rotation = t.rotation + rotation;
    node->r = r * t.r;
    node->g = g * t.g;
    node->b = b * t.b;
    node->a = a * t.a;
    node->blend_mode = uint8_t(blend_mode);

    // x_factor is applied after the fit, so it also changes a fitted width.
    float sx = t.w / frame.width;
    float sy = t.h / frame.height;
    if (fit_mode == MENU_FIT_BY_HEIGHT) sx = sy;
    if (fit_mode == MENU_FIT_BY_WIDTH) sy = sx;
    if (x_factor != 1.0f) sx *= x_factor;
    node->scale_x = sx;
    node->scale_y = sy;
    // The sprite's centre sits on the item's centre whatever its pivot.
    node->x += sx * frame.width * (frame.pivot_x - 0.5f);
    node->y += sy * frame.height * (frame.pivot_y - 0.5f);
    // Example: an item 1 wide holding a sprite drawn 1.5 wide gives an overhang of 0.25. Alignment
    // 1 moves the centre left 0.25 so the right edges meet.
    const float overhang = (sx * frame.width - t.w) * 0.5f;
    if (horizontal_alignment == 1) node->x -= overhang;
    if (horizontal_alignment == -1) node->x += overhang;
    bounds = node->Get_World_Bounds();
}

void Menu_Text::Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) {
    if (on_draw) on_draw(*this);
    // The effect advances before the early return, so it keeps time even when nothing is drawn.
    if (effect) effect->Advance(params.elapsed);
    if (!transform || !params.context || !font) return;
    const Item_Transform& t = *transform;
    // Alignment picks the anchor: -1 is the item's left or top edge, 1 the right or bottom edge, 0
    // its centre.
    const glm::vec2 anchor(t.x + t.w * 0.5f * float(horizontal_alignment),
                           t.y + t.h * 0.5f * float(vertical_alignment));
    Node_2D* root = params.context->Get_Node_Lists(item ? item->layer : 0)
                        .Add_Text_Node(*font, text.c_str(), t.h, horizontal_alignment, vertical_alignment,
                                       blend_mode, wrap ? t.w : -1.0f, effect.get());
    if (root) {
        root->x = anchor.x;
        root->y = anchor.y;
        root->rotation = t.rotation;
        // Premultiplied texts fade by darkening too.
        const float k = blend_mode == bm_alpha_premult ? t.a : 1.0f;
        root->r = r * t.r * k;
        root->g = g * t.g * k;
        root->b = b * t.b * k;
        root->a = a * t.a;
    }
    // Text bounds are a single point at the anchor.
    bounds = Rect2D{anchor, anchor};
}

void Menu_Draw_List::Add(std::shared_ptr<Menu_Drawable> drawable) {
    if (!drawable) return;
    // The animation is reset but time is not, so a re-added drawable picks "in" or "idle" anew at
    // its current time.
    drawable->animation = 0;
    entries.push_back(std::move(drawable));
    dirty = 1;
}

void Menu_Draw_List::Sort(const Menu_Layout::Page* layout) {
    // Higher layers come first. Ties go by order, then by insertion, since the sort is stable.
    // Each comparison searches the layout twice.
    std::stable_sort(entries.begin(), entries.end(),
                     [layout](const std::shared_ptr<Menu_Drawable>& a, const std::shared_ptr<Menu_Drawable>& b) {
                         const int32_t la = Layer_Of(layout, *a);
                         const int32_t lb = Layer_Of(layout, *b);
                         if (la != lb) return la > lb;
                         return a->order < b->order;
                     });
}

bool Menu_Draw_List::Draw_Entry(const Menu_Draw_Params& params, const std::shared_ptr<Menu_Drawable>& entry,
                                bool advance, bool root_list) {
    Menu_Drawable& e = *entry;
    // Only the root list still holds it: its creator let go. A nested list is
    // the owner of its entries (a button's label is held by nobody else), so
    // they never play "out" on their own.
    const bool let_go = root_list && entry.use_count() == 1;
    if (!e.item_id) {
        // Without an item the drawable gets no transform. Such an entry is pruned as soon as its
        // creator lets go.
        e.Draw(params, nullptr, nullptr);
        return let_go;
    }
    // Without a usable layout, item entries are neither drawn nor advanced.
    if (!params.layout) return let_go;
    const Menu_Layout::Item* item = Find_Layout_Item(*params.layout, e.item_id);
    if (!item) {
        if (!e.missing_logged) {
            e.missing_logged = 1;
            Log_Message("Menu_Draw_List: No layout item with id hash %u, drawn nowhere.", e.item_id);
        }
        return let_go;
    }
    // Chosen once, on the first frame the item is found. Nothing later moves "in" to "idle"; the
    // clamped time holds the last pose of "in".
    if (!e.animation) e.animation = Find_Item_Animation(*item, Menu_Animation_In()) ? Menu_Animation_In()
                                                                                      : Menu_Animation_Idle();
    const Menu_Layout::Item_Animation* animation = Find_Item_Animation(*item, e.animation);
    if (!animation && !e.missing_logged) {
        e.missing_logged = 1;
        Log_Message("Menu_Draw_List: Layout item \"%s\" has no animation %u, shown unanimated.", item->id.c_str(),
                    e.animation);
    }

    // Without an animation the transform stays at its defaults: w and h 1, centred on 0, opaque
    // white.
    Item_Transform t;
    Evaluate_Item_Animation(e.time, params.screen_width, params.screen_height, *params.layout, animation,
                            e.stretch_x, e.stretch_y, t);
    // The list's own offset and scale apply to every entry it draws.
    t.x += e.x + x;
    t.y += e.y + y;
    t.w *= scale_x * e.scale_x;
    t.h *= scale_y * e.scale_y;
    // Invisible entries are still evaluated and their time still advances.
    if (e.visible) e.Draw(params, item, &t);
    if (!advance) return false;

    const float time_before = e.time;
    e.time += e.speed * params.elapsed;
    if (!let_go) return false;
    // Letting go during "in" switches to "out" at once, even mid-animation. Without "out", the
    // entry is pruned after "in" or "idle" has run its length.
    if (e.animation == Menu_Animation_In() && Find_Item_Animation(*item, Menu_Animation_Out())) {
        e.animation = Menu_Animation_Out();
        e.time = 0.0f;
        return false;
    }
    // Finishing is judged on the time drawn this frame, so the final pose shows once. Example:
    // length 0.5, steps of 0.3: times 0, 0.3 and 0.6 (drawn clamped at 0.5) are drawn, and the
    // entry is pruned after the third.
    return time_before >= (animation ? animation->length : 0.0f);
}

void Menu_Draw_List::Draw_Entry_Once(const Menu_Draw_Params& params, Menu_Drawable& entry) {
    // The shared_ptr is needed because Draw_Entry reads its use count. An entry not in the list
    // draws nothing.
    for (const std::shared_ptr<Menu_Drawable>& held : entries) {
        if (held.get() == &entry) {
            Draw_Entry(params, held, false, true);
            return;
        }
    }
}

void Menu_Draw_List::Draw_Entries(const Menu_Draw_Params& params, bool prune) {
    if (dirty) {
        Sort(params.layout);
        dirty = 0;
    }
    // Compacts the list in place and keeps the order of the kept entries.
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool finished = Draw_Entry(params, entries[i], true, prune);
        // A list drawn with prune false passes root_list false, so its entries never finish.
        if (prune && finished) continue;
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
}

void Menu_Draw_List::Draw(const Menu_Draw_Params& params, const Menu_Layout::Item*, const Item_Transform* transform) {
    Draw_Entries(params, false);
    // A list with an item takes its own box as bounds. Its entries are still placed by their own
    // items, not inside that box.
    if (item_id) {
        if (transform) bounds = Box_Around(*transform);
        return;
    }
    if (entries.empty()) {
        bounds = Rect2D{glm::vec2(0.0f), glm::vec2(0.0f)};
        return;
    }
    // Without an item the bounds are the union of the entries' bounds. An empty list gives a zero
    // rectangle at 0.
    Rect2D all = entries[0]->bounds;
    for (const std::shared_ptr<Menu_Drawable>& entry : entries) {
        all.min = glm::min(all.min, entry->bounds.min);
        all.max = glm::max(all.max, entry->bounds.max);
    }
    bounds = all;
}

Menu_Layout_Instance::Menu_Layout_Instance(Resource_Handle layout_, Menu_Draw_Context* context_,
                                           glm::vec2 screen_size_)
    : layout(std::move(layout_)), context(context_), screen_size(screen_size_) {}

const Menu_Layout::Page* Menu_Layout_Instance::Get_Layout() const {
    if (!layout || !layout->data) return nullptr;
    const auto* page = static_cast<const Menu_Layout::Page*>(layout->data);
    // Null when the handle is empty, its data is not loaded, or its size is not positive; every
    // item entry then draws nothing.
    return Menu_Layout_Is_Usable(*page) ? page : nullptr;
}

Menu_Draw_Params Menu_Layout_Instance::Make_Params(float elapsed) const {
    Menu_Draw_Params params;
    params.context = context;
    params.layout = Get_Layout();
    params.screen_width = screen_size.x;
    params.screen_height = screen_size.y;
    params.elapsed = elapsed;
    return params;
}

void Menu_Layout_Instance::Add(std::shared_ptr<Menu_Drawable> drawable) {
    if (!drawable) return;
    // The pointer is taken before the move empties drawable.
    Menu_Drawable* added = drawable.get();
    const bool has_item = drawable->item_id != 0;
    root.Add(std::move(drawable));
    // Elapsed 0 keeps text effects and nested lists from advancing during this extra draw.
    if (has_item) root.Draw_Entry_Once(Make_Params(0.0f), *added);
}

// Only the root list prunes entries.
void Menu_Layout_Instance::Draw(float elapsed) { root.Draw_Entries(Make_Params(elapsed), true); }
