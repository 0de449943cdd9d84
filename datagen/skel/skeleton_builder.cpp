/*
 * Builds one skeleton's data from a rig row: a root bone, one bone per part placed from the role
 * table, one slot per part in the rig's draw order, region or mesh attachments sized from that
 * table, a default skin plus the rig's named skins, and one animation per listed name. Build_Rig
 * runs these steps in that order, so skins can find slots by name and animations can find skins
 * and bones. Each animation name is classified by Motion_Of and given a length by Duration_Of.
 * Make_Motion then fills it through an Animation_Maker, which turns keys given as fractions of
 * that length into timelines and skips roles the rig has no bone for. The attachments are owned by
 * out.attachments, and the skins are handed raw pointers to them.
 */
#include "datagen/skel/skeleton_builder.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/skeletal/skeleton_data.h"

namespace {

// One row per role: its default bone name, the candidate parents tried in order, its place
// relative to the chosen parent, and the picture size its attachments get.
struct Role_Layout {
    Part_Role role;
    const char* name;
    Part_Role parents[3];  // first present one; body when none is
    // How many entries of parents are used; zero for body, whose parent add_bone sets to the root
    // instead.
    int32_t parent_count;
    // The x and y place the bone; the width and height size the region or the mesh grid.
    float x, y, width, height;
};

// Places relative to the parent bone, sizes of the pictures, for a figure
// about 150 units tall facing right.
const Role_Layout ROLE_LAYOUTS[] = {
    {Part_Role::body, "body", {}, 0, 0, 45, 60, 60},
    {Part_Role::head, "head", {Part_Role::body}, 1, 0, 45, 50, 45},
    {Part_Role::face, "face", {Part_Role::head}, 1, 10, 0, 20, 14},
    {Part_Role::mouth, "mouth", {Part_Role::head}, 1, 8, -14, 18, 10},
    {Part_Role::hat, "hat", {Part_Role::head}, 1, 0, 28, 44, 28},
    {Part_Role::arm_f, "arm_front", {Part_Role::body}, 1, 22, 16, 16, 34},
    {Part_Role::arm_b, "arm_back", {Part_Role::body}, 1, -22, 16, 16, 34},
    {Part_Role::hand_f, "hand_front", {Part_Role::arm_f}, 1, 0, -24, 18, 18},
    {Part_Role::hand_b, "hand_back", {Part_Role::arm_b}, 1, 0, -24, 18, 18},
    {Part_Role::weapon, "weapon", {Part_Role::hand_f, Part_Role::arm_f}, 2, 8, 18, 22, 64},
    {Part_Role::gun, "gun", {Part_Role::hand_b, Part_Role::arm_b, Part_Role::hand_f}, 3, 16, -4, 46, 24},
    {Part_Role::leg_f, "leg_front", {Part_Role::body}, 1, 12, -32, 18, 30},
    {Part_Role::leg_b, "leg_back", {Part_Role::body}, 1, -12, -32, 18, 30},
    {Part_Role::foot_f, "foot_front", {Part_Role::leg_f}, 1, 4, -20, 24, 12},
    {Part_Role::foot_b, "foot_back", {Part_Role::leg_b}, 1, 4, -20, 24, 12},
    {Part_Role::wing_f, "wing_front", {Part_Role::body}, 1, 26, 22, 50, 40},
    {Part_Role::wing_b, "wing_back", {Part_Role::body}, 1, -26, 22, 50, 40},
    {Part_Role::tail, "tail", {Part_Role::body}, 1, -32, -12, 40, 20},
    {Part_Role::deco, "deco", {Part_Role::body}, 1, 0, 6, 70, 70},
    {Part_Role::glow, "glow", {Part_Role::body}, 1, 0, 10, 80, 80},
    {Part_Role::shield, "shield", {Part_Role::arm_f}, 1, 12, -10, 40, 50},
    {Part_Role::egg, "egg", {Part_Role::body}, 1, 0, 34, 40, 48},
    {Part_Role::cloth, "cloth", {Part_Role::body}, 1, 0, -22, 50, 40},
};

// Linear search; every Part_Role value has a row in ROLE_LAYOUTS, so the fallback to the body row
// only catches values outside the enum.
const Role_Layout& Layout_Of(Part_Role role) {
    for (const Role_Layout& layout : ROLE_LAYOUTS)
        if (layout.role == role) return layout;
    return ROLE_LAYOUTS[0];
}

// ---------------------------------------------------------------- motions

enum class Motion {
    idle, run, attack, recoil, death, appear, vanish, stun, talk, charge, fall, get_up, generic, overlay,
    egg_idle, egg_burst,
};

// Matches the part anywhere in the name, so "run" also matches "boss_run_fast".
bool Has(const char* name, const char* part) { return std::strstr(name, part) != nullptr; }
// Matches only at the start of the name.
bool Starts(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// The kind of motion an animation's name asks for; the first rule that matches.
Motion Motion_Of(const char* name) {
    // Checked first, so a name like "idle_overlay" becomes overlay rather than idle.
    if (Has(name, "overlay")) return Motion::overlay;
    if (Starts(name, "egg_idle")) return Motion::egg_idle;
    if (Starts(name, "egg_explo")) return Motion::egg_burst;
    // Must come before the "death" prefix rule, or "death_ground_idle" would get the death fall
    // instead of the stun wobble.
    if (Has(name, "death_ground_idle")) return Motion::stun;
    if (Starts(name, "death")) return Motion::death;
    if (Has(name, "teleport_out") || Has(name, "escalation_out") || Has(name, "portal_entry")) return Motion::vanish;
    // The "to_idle" exclusion sends transition names such as "attack_to_idle" on to the later
    // rules, where this one becomes attack.
    if (Has(name, "idle") && !Has(name, "to_idle")) return Motion::idle;
    if (Has(name, "dummy")) return Motion::idle;
    if (Has(name, "teleport_in") || Has(name, "spawn_") || Starts(name, "spawn") || Has(name, "intro") ||
        Has(name, "awaken") || Has(name, "escalation_in"))
        return Has(name, "spawning_start") || Has(name, "spawning_end") ? Motion::charge : Motion::appear;
    // Before the generic "shoot" rule, which would otherwise turn "gun_shoot" into attack.
    if (Starts(name, "gun_shoot")) return Motion::recoil;
    // Run is tested before attack, so "run_shoot" gets the run cycle.
    if (Has(name, "run") || Has(name, "walk") || Has(name, "fly") || Starts(name, "boost")) return Motion::run;
    if (Has(name, "hit") || Has(name, "shoot") || Has(name, "shot") || Has(name, "attack")) return Motion::attack;
    if (Has(name, "stun")) return Motion::stun;
    if (Has(name, "talk") || Has(name, "shout")) return Motion::talk;
    if (Has(name, "prepare") || Has(name, "warning") || Has(name, "escalat") || Has(name, "purchase") ||
        Has(name, "gun_hold") || Has(name, "gun_put_away"))
        return Motion::charge;
    if (Has(name, "fall")) return Motion::fall;
    if (Has(name, "get_up")) return Motion::get_up;
    return Motion::generic;
}

// Every key time is this length times its fraction; for example, an attack key at 0.33 lands at
// 0.33 × 0.45 ≈ 0.149.
float Duration_Of(Motion motion) {
    switch (motion) {
        case Motion::idle: return 1.6f;
        case Motion::run: return 0.6f;
        case Motion::attack: return 0.45f;
        case Motion::recoil: return 0.3f;
        case Motion::death: return 1.0f;
        case Motion::appear: return 0.6f;
        case Motion::vanish: return 0.5f;
        case Motion::stun: return 0.8f;
        case Motion::talk: return 0.5f;
        case Motion::charge: return 0.8f;
        case Motion::fall: return 0.5f;
        case Motion::get_up: return 0.6f;
        case Motion::generic: return 0.7f;
        case Motion::overlay: return 0.6f;
        case Motion::egg_idle: return 1.0f;
        case Motion::egg_burst: return 0.8f;
    }
    // Reached only for a value outside the enum, since every Motion has a case above.
    return 1.0f;
}

// Bone index of each role, or -1 when the rig has no part with that role; sized through cloth, the
// last enumerator, so every role fits.
struct Rig_Bones {
    int32_t by_role[static_cast<int>(Part_Role::cloth) + 1];
    // When a role repeats, this holds its first bone, because add_bone records only the first.
    int32_t Of(Part_Role role) const { return by_role[static_cast<int>(role)]; }
};

// Appends timelines to one Animation. Key times are scaled by out.duration as they are added, so
// the duration must be set before any keys are made.
class Animation_Maker {
public:
    Animation_Maker(const Skeleton_Data& data, const Rig_Bones& bones, Animation& out)
        : data(data), bones(bones), out(out) {}

    // Keys at fractions of the duration: {fraction, value...}.
    void Bone_Keys(Timeline_Kind kind, Part_Role role, std::initializer_list<std::initializer_list<float>> keys) {
        // A missing role is skipped silently, so one motion recipe serves rigs with and without
        // that part.
        const int32_t bone = bones.Of(role);
        if (bone < 0) return;
        Keys(kind, bone, keys);
    }
    // Targets a slot index, not a role; keys are {fraction, r, g, b, a}.
    void Slot_Colour(int32_t slot, std::initializer_list<std::initializer_list<float>> keys) {
        Keys(Timeline_Kind::color, slot, keys);
    }
    // Every slot's alpha along the keys {fraction, alpha}.
    void Fade_All(std::initializer_list<std::initializer_list<float>> keys) {
        // One colour timeline per slot. The slot's setup RGB is kept and only alpha is scaled; a
        // glow slot with alpha 0.8 at a key of 0.5 gets 0.4.
        for (const Slot_Data& slot : data.slots) {
            Timeline timeline;
            timeline.kind = Timeline_Kind::color;
            timeline.target = slot.index;
            for (const auto& key : keys) {
                const float* k = key.begin();
                timeline.times.push_back(k[0] * out.duration);
                for (float c : {slot.color.r, slot.color.g, slot.color.b}) timeline.values.push_back(c);
                timeline.values.push_back(slot.color.a * k[1]);
            }
            out.timelines.push_back(std::move(timeline));
        }
    }
    // Keys are {fraction, attachment name}; if no slot has that name, no timeline is added.
    void Attachment_Keys(const char* slot_name, std::initializer_list<std::pair<float, const char*>> keys) {
        const Slot_Data* slot = data.Find_Slot(slot_name);
        if (!slot) return;
        Timeline timeline;
        timeline.kind = Timeline_Kind::attachment;
        timeline.target = slot->index;
        for (const auto& key : keys) {
            timeline.times.push_back(key.first * out.duration);
            timeline.names.push_back(key.second);
        }
        out.timelines.push_back(std::move(timeline));
    }
    // Lets Make_Motion pick a fallback part when the usual one is absent.
    bool Has_Bone(Part_Role role) const { return bones.Of(role) >= 0; }

private:
    // Values after the fraction are copied flat without checking their count; {0.25, 0, 5} on a
    // 0.6 run stores time 0.15 with values 0 and 5.
    void Keys(Timeline_Kind kind, int32_t target, std::initializer_list<std::initializer_list<float>> keys) {
        Timeline timeline;
        timeline.kind = kind;
        timeline.target = target;
        for (const auto& key : keys) {
            const float* k = key.begin();
            timeline.times.push_back(k[0] * out.duration);
            for (size_t i = 1; i < key.size(); ++i) timeline.values.push_back(k[i]);
        }
        out.timelines.push_back(std::move(timeline));
    }

    // References only: the maker must not outlive the data, bone map or animation it was built on.
    const Skeleton_Data& data;
    const Rig_Bones& bones;
    Animation& out;
};

using K = Timeline_Kind;
using P = Part_Role;

// Motions that loop start and end on the same key values, so a repeat has no jump.
void Make_Motion(Motion motion, Animation_Maker& m, const Skeleton_Data& data) {
    switch (motion) {
        case Motion::idle:
            // The body rises 3 at the midpoint while the limbs sway in opposite directions.
            m.Bone_Keys(K::translate, P::body, {{0, 0, 0}, {0.5f, 0, 3}, {1, 0, 0}});
            m.Bone_Keys(K::rotate, P::head, {{0, 0}, {0.5f, 4}, {1, 0}});
            m.Bone_Keys(K::rotate, P::arm_f, {{0, 0}, {0.5f, -6}, {1, 0}});
            m.Bone_Keys(K::rotate, P::arm_b, {{0, 0}, {0.5f, 6}, {1, 0}});
            m.Bone_Keys(K::rotate, P::wing_f, {{0, 0}, {0.5f, 12}, {1, 0}});
            m.Bone_Keys(K::rotate, P::wing_b, {{0, 0}, {0.5f, -12}, {1, 0}});
            m.Bone_Keys(K::rotate, P::tail, {{0, 0}, {0.5f, -10}, {1, 0}});
            m.Bone_Keys(K::scale, P::glow, {{0, 1, 1}, {0.5f, 1.15f, 1.15f}, {1, 1, 1}});
            break;
        case Motion::run:
            // Two bobs per cycle, one per step, with the legs in opposite phase.
            m.Bone_Keys(K::translate, P::body, {{0, 0, 0}, {0.25f, 0, 5}, {0.5f, 0, 0}, {0.75f, 0, 5}, {1, 0, 0}});
            // Two equal keys hold a constant forward lean for the whole cycle.
            m.Bone_Keys(K::rotate, P::body, {{0, -6}, {1, -6}});
            m.Bone_Keys(K::rotate, P::leg_f, {{0, 0}, {0.25f, 30}, {0.5f, 0}, {0.75f, -30}, {1, 0}});
            m.Bone_Keys(K::rotate, P::leg_b, {{0, 0}, {0.25f, -30}, {0.5f, 0}, {0.75f, 30}, {1, 0}});
            m.Bone_Keys(K::rotate, P::arm_f, {{0, 0}, {0.25f, -25}, {0.5f, 0}, {0.75f, 25}, {1, 0}});
            m.Bone_Keys(K::rotate, P::arm_b, {{0, 0}, {0.25f, 25}, {0.5f, 0}, {0.75f, -25}, {1, 0}});
            m.Bone_Keys(K::rotate, P::wing_f, {{0, 0}, {0.25f, 25}, {0.5f, 0}, {0.75f, -25}, {1, 0}});
            m.Bone_Keys(K::rotate, P::wing_b, {{0, 0}, {0.25f, -25}, {0.5f, 0}, {0.75f, 25}, {1, 0}});
            break;
        case Motion::attack:
            // Rigs with no front arm squash the body instead, so an attack still shows.
            if (m.Has_Bone(P::arm_f))
                m.Bone_Keys(K::rotate, P::arm_f, {{0, 0}, {0.33f, 70}, {0.66f, -110}, {1, 0}});
            else
                m.Bone_Keys(K::scale, P::body, {{0, 1, 1}, {0.4f, 1.15f, 0.9f}, {1, 1, 1}});
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {0.33f, 6}, {0.66f, -8}, {1, 0}});
            m.Bone_Keys(K::rotate, P::head, {{0, 0}, {0.5f, -10}, {1, 0}});
            break;
        case Motion::recoil:
            m.Bone_Keys(K::translate, P::gun, {{0, 0, 0}, {0.2f, -10, 2}, {1, 0, 0}});
            m.Bone_Keys(K::rotate, P::gun, {{0, 0}, {0.2f, 18}, {1, 0}});
            m.Bone_Keys(K::rotate, P::arm_b, {{0, 0}, {0.2f, 20}, {1, 0}});
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {0.2f, 4}, {1, 0}});
            break;
        case Motion::death:
            // The body falls by 0.6 and then holds its pose.
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {0.6f, -85}, {1, -85}});
            m.Bone_Keys(K::translate, P::body, {{0, 0, 0}, {0.6f, 0, -30}, {1, 0, -30}});
            // Fully visible until halfway, then fading to zero at the end.
            m.Fade_All({{0, 1}, {0.5f, 1}, {1, 0}});
            break;
        case Motion::appear:
            // Overshoots to 1.15 at two thirds, then settles at 1.
            m.Bone_Keys(K::scale, P::body, {{0, 0.2f, 0.2f}, {0.66f, 1.15f, 1.15f}, {1, 1, 1}});
            m.Fade_All({{0, 0}, {0.5f, 1}, {1, 1}});
            break;
        case Motion::vanish:
            m.Bone_Keys(K::scale, P::body, {{0, 1, 1}, {1, 0.2f, 0.2f}});
            m.Fade_All({{0, 1}, {1, 0}});
            break;
        case Motion::stun:
            m.Bone_Keys(K::rotate, P::head, {{0, 0}, {0.25f, 15}, {0.5f, 0}, {0.75f, -15}, {1, 0}});
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {0.25f, -5}, {0.5f, 0}, {0.75f, 5}, {1, 0}});
            break;
        case Motion::talk:
        case Motion::overlay:
            // Rigs without a head nod a front wing instead; if that is missing too, Bone_Keys adds
            // nothing.
            if (m.Has_Bone(P::head))
                m.Bone_Keys(K::rotate, P::head, {{0, 0}, {0.5f, -8}, {1, 0}});
            else
                m.Bone_Keys(K::rotate, P::wing_f, {{0, 0}, {0.5f, 15}, {1, 0}});
            m.Bone_Keys(K::translate, P::mouth, {{0, 0, 0}, {0.5f, 0, -4}, {1, 0, 0}});
            m.Bone_Keys(K::scale, P::mouth, {{0, 1, 1}, {0.5f, 1, 1.4f}, {1, 1, 1}});
            // Talk swaps the mouth only when the default skin has "mouth_round" on the mouth slot.
            // The default skin is pushed before any animation is built, so Find_Skin finds it, and
            // a missing mouth slot passes -1.
            if (motion == Motion::talk && data.Find_Skin("default")->Get_Attachment(
                                              data.Find_Slot("mouth") ? data.Find_Slot("mouth")->index : -1,
                                              "mouth_round"))
                m.Attachment_Keys("mouth", {{0, "mouth"}, {0.3f, "mouth_round"}, {0.8f, "mouth"}});
            break;
        case Motion::charge:
            m.Bone_Keys(K::scale, P::body, {{0, 1, 1}, {0.5f, 1.2f, 1.2f}, {1, 1, 1}});
            // At the midpoint, green and blue drop to 0.5, tinting the body red.
            if (const Slot_Data* body = data.Find_Slot("body"))
                m.Slot_Colour(body->index, {{0, 1, 1, 1, 1}, {0.5f, 1, 0.5f, 0.5f, 1}, {1, 1, 1, 1, 1}});
            break;
        case Motion::fall:
            // Get_up starts from the pose fall ends in (-80 and -25), so the two chain without a
            // jump.
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {1, -80}});
            m.Bone_Keys(K::translate, P::body, {{0, 0, 0}, {1, 0, -25}});
            break;
        case Motion::get_up:
            m.Bone_Keys(K::rotate, P::body, {{0, -80}, {1, 0}});
            m.Bone_Keys(K::translate, P::body, {{0, 0, -25}, {1, 0, 0}});
            break;
        case Motion::generic:
            // Used for any name no rule above matches.
            m.Bone_Keys(K::rotate, P::body, {{0, 0}, {0.33f, 10}, {0.66f, -10}, {1, 0}});
            m.Bone_Keys(K::translate, P::body, {{0, 0, 0}, {0.5f, 0, 10}, {1, 0, 0}});
            break;
        case Motion::egg_idle:
            m.Bone_Keys(K::rotate, P::egg, {{0, 0}, {0.25f, 8}, {0.5f, 0}, {0.75f, -8}, {1, 0}});
            break;
        case Motion::egg_burst:
            // Grows to 1.6 by 0.8 and holds there.
            m.Bone_Keys(K::scale, P::egg, {{0, 1, 1}, {0.8f, 1.6f, 1.6f}, {1, 1.6f, 1.6f}});
            // The picture steps through the egg frames every 0.2 of the length.
            m.Attachment_Keys("egg", {{0, "egg"}, {0.2f, "egg_2"}, {0.4f, "egg_3"}, {0.6f, "egg_4"},
                                      {0.8f, "egg_5"}, {1, ""}});
            break;
    }
}

// A grid mesh of 3 x 3 vertices over the picture.
std::unique_ptr<Mesh_Attachment> Make_Grid_Mesh(float width, float height) {
    // Row-major vertices: index = row × 3 + column.
    auto mesh = std::make_unique<Mesh_Attachment>();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // u and v take the values 0, 0.5 and 1.
            const float u = column * 0.5f, v = row * 0.5f;
            // A little sag in the middle row, so it reads as cloth.
            const float sag = (row == 1 && column == 1) ? -3.0f : 0.0f;
            // The mesh is centred on the bone. y goes from +height/2 on row 0 down to -height/2,
            // while v grows downward; for cloth (50 × 40), vertex 0 sits at (-25, 20) with uv (0,
            // 0), and the centre vertex sits at (0, -3).
            mesh->vertices.push_back((u - 0.5f) * width);
            mesh->vertices.push_back((0.5f - v) * height + sag);
            mesh->region_uvs.push_back(u);
            mesh->region_uvs.push_back(v);
        }
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            // In the top-left cell, a, b, c and d are 0, 1, 3 and 4, giving the triangles 0-3-4
            // and 0-4-1; the highest index is 8, so uint16_t holds it.
            const uint16_t a = static_cast<uint16_t>(row * 3 + column), b = a + 1, c = a + 3, d = a + 4;
            for (uint16_t index : {a, c, d, a, d, b}) mesh->triangles.push_back(index);
        }
    return mesh;
}

// Cloth and tail get the grid mesh; every other role gets a region of its layout size.
std::unique_ptr<Attachment> Make_Attachment(Part_Role role, const std::string& name, const std::string& image) {
    const Role_Layout& layout = Layout_Of(role);
    std::unique_ptr<Attachment> attachment;
    if (role == Part_Role::cloth || role == Part_Role::tail) {
        attachment = Make_Grid_Mesh(layout.width, layout.height);
    } else {
        auto region = std::make_unique<Region_Attachment>();
        region->width = layout.width;
        region->height = layout.height;
        // Called only after the width and height are set.
        region->Update_Offsets_And_Uvs();
        attachment = std::move(region);
    }
    // The name is the key the skin stores it under; the path is the prefixed image that the reader
    // looks up in the atlas.
    attachment->name = name;
    attachment->path = image;
    return attachment;
}

}  // namespace

void Build_Rig(const Rig_Def& rig, Skeleton_Data& out) {
    // Reset first, so nothing from earlier use of out survives.
    out = Skeleton_Data();
    const std::string prefix = Rig_Image_Prefix(rig.atlas);

    // The root is always bone 0; the body hangs from it.
    Bone_Data root;
    root.name = "root";
    out.bones.push_back(root);
    Rig_Bones bones;
    // -1 marks every role as absent until add_bone records it.
    for (int32_t& bone : bones.by_role) bone = -1;

    // Bones in role order, so every parent comes before its children; the
    // body always exists, as the bone the motions move.
    auto add_bone = [&](const std::string& name, Part_Role role) {
        const Role_Layout& layout = Layout_Of(role);
        // The body's parent is the root; any other role falls back to the body bone, which is
        // always added first.
        int32_t parent = role == Part_Role::body ? 0 : bones.Of(Part_Role::body);
        // The first candidate with a bone wins; a gun in a rig with no back hand or back arm but a
        // front hand hangs from the front hand.
        for (int32_t i = 0; i < layout.parent_count; ++i)
            if (bones.Of(layout.parents[i]) >= 0) {
                parent = bones.Of(layout.parents[i]);
                break;
            }
        Bone_Data bone;
        bone.name = name;
        bone.index = static_cast<int32_t>(out.bones.size());
        bone.parent = parent;
        // Repeated roles fan out a little.
        int32_t twins = 0;
        // Counts bones already at this role's exact place under the same parent, so a second deco
        // on the body lands at x 6.
        for (const Bone_Data& other : out.bones)
            if (other.parent == parent && other.x == layout.x && other.y == layout.y) ++twins;
        bone.x = layout.x + 6.0f * twins;
        bone.y = layout.y;
        out.bones.push_back(bone);
        // Only the first bone of a role is recorded, so motions and child roles use that one.
        if (bones.Of(role) < 0) bones.by_role[static_cast<int>(role)] = bone.index;
        return bone.index;
    };
    // Each part's bone index, in the rig's part order, for the slot pass.
    std::vector<int32_t> part_bones(rig.parts.size(), -1);
    add_bone("body", Part_Role::body);
    // The outer loop over ROLE_LAYOUTS creates bones in table order whatever the rig's part order
    // is; the table lists arms before hands, which is what lets every parent exist before its
    // child.
    for (const Role_Layout& layout : ROLE_LAYOUTS)
        for (size_t i = 0; i < rig.parts.size(); ++i) {
            const Part_Def& part = rig.parts[i];
            if (part.role != layout.role) continue;
            // A body part reuses the body bone added above instead of adding a second one.
            if (part.role == Part_Role::body) {
                part_bones[i] = bones.Of(Part_Role::body);
                continue;
            }
            std::string name = part.name ? part.name : layout.name;
            // A name clash appends the part's index, so a repeated "deco" at part 5 becomes
            // "deco_5".
            if (out.Find_Bone(name.c_str())) name += "_" + std::to_string(i);
            part_bones[i] = add_bone(name, part.role);
        }

    auto default_skin = std::make_unique<Skin>();
    default_skin->name = "default";
    // Slots follow rig.parts one for one, so a slot's index equals its part's index;
    // add_skin_parts relies on this to find the role.
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const Part_Def& part = rig.parts[i];
        Slot_Data slot;
        slot.index = static_cast<int32_t>(out.slots.size());
        // The slot, its setup attachment and the default attachment all share the bone's name.
        slot.name = out.bones[part_bones[i]].name;
        slot.bone = part_bones[i];
        slot.setup_attachment = slot.name;
        // Glow slots draw additively at 0.8 alpha; Fade_All later scales that alpha, not 1.
        if (part.role == Part_Role::glow) {
            slot.blend = Slot_Blend::additive;
            slot.color.a = 0.8f;
        }
        out.slots.push_back(slot);
        // A part without an image still gets its slot, which stays empty unless a skin fills it.
        if (!part.image) continue;
        out.attachments.push_back(Make_Attachment(part.role, slot.name, prefix + part.image));
        default_skin->Add_Entry(slot.index, out.attachments.back().get());
    }
    // The attachment takes the role of the slot's part, so a skin's cloth picture is still a mesh.
    auto add_skin_parts = [&](Skin& skin, const std::vector<Skin_Part_Def>& parts) {
        for (const Skin_Part_Def& part : parts) {
            const Slot_Data* slot = out.Find_Slot(part.slot);
            if (!slot) continue;  // the generator's self-check reports the missing attachment
            const Part_Role role = rig.parts[static_cast<size_t>(slot->index)].role;
            out.attachments.push_back(Make_Attachment(role, part.attachment, prefix + part.image));
            skin.Add_Entry(slot->index, out.attachments.back().get());
        }
    };
    // Extras join the default skin before it is pushed, and it is pushed before the named skins.
    add_skin_parts(*default_skin, rig.extras);
    out.skins.push_back(std::move(default_skin));
    for (const Skin_Def& def : rig.skins) {
        auto skin = std::make_unique<Skin>();
        skin->name = def.name;
        add_skin_parts(*skin, def.parts);
        out.skins.push_back(std::move(skin));
    }

    for (const char* name : rig.animations) {
        Animation animation;
        animation.name = name;
        const Motion motion = Motion_Of(name);
        // Set before the maker exists, since the maker scales every key by it.
        animation.duration = Duration_Of(motion);
        Animation_Maker maker(out, bones, animation);
        // The death extra below runs after the motion, so its head swap adds to the motion's own
        // timelines.
        Make_Motion(motion, maker, out);
        // Golems go dark when they die.
        if (motion == Motion::death && out.Default_Skin()->Get_Attachment(
                                           out.Find_Slot("head") ? out.Find_Slot("head")->index : -1, "head_disabled"))
            maker.Attachment_Keys("head", {{0, "head"}, {0.3f, "head_disabled"}});
        // Animations keep the order of rig.animations.
        out.animations.push_back(std::move(animation));
    }
}
