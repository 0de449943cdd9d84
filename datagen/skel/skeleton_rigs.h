#pragma once
// What each of the game's skeletons is made of: its file, the atlas its
// images come from, the animations the game plays on it, its body parts and
// the skins the game switches.
#include <cstdint>
#include <vector>

// Where a part sits; the builder gives each its bone, parent, place and size.
enum class Part_Role : uint8_t {
    body, head, face, mouth, hat, arm_f, arm_b, hand_f, hand_b, weapon, gun,
    leg_f, leg_b, foot_f, foot_b, wing_f, wing_b, tail, deco, glow, shield, egg, cloth,
};

// A slot with its bone. `image` null: the slot shows only what a skin gives
// it. `name` null: the slot is named after its role.
struct Part_Def {
    Part_Role role;
    const char* image;
    const char* name = nullptr;
};

// One attachment of a skin (or an extra one of the default skin).
struct Skin_Part_Def {
    const char* slot;
    const char* attachment;
    const char* image;
};

struct Skin_Def {
    const char* name;
    std::vector<Skin_Part_Def> parts;
};

struct Rig_Def {
    const char* file;   // manifest path
    int32_t atlas;      // 0: "images_main/", 1: "images_uniques/"
    std::vector<const char*> animations;
    std::vector<Part_Def> parts;  // in draw order
    std::vector<Skin_Def> skins;
    // More attachments of the default skin that animations switch to.
    std::vector<Skin_Part_Def> extras;
};

// The 32 skeletons in the game's row order.
const std::vector<Rig_Def>& Rig_Table();

const char* Rig_Image_Prefix(int32_t atlas);
