/*
 * Paints placeholder art for named game sprites and animation frames with the signed-distance
 * Canvas. A name picks its frame size from a first-match table, its drawing routine from its path
 * prefix and then from substrings, and its colours from keyword tables or a hash of the name. An
 * Art_Random seeded from Hash_Name supplies the jitter, so a name always gives the same picture,
 * and the order of rng calls inside a routine decides which random numbers each shape gets.
 * Draw_Named_Sprite also sets a pivot for standing props; Draw_Animation_Frame turns a frame index
 * into a Pose and composites a character drawn on its own canvas.
 */
#include "datagen/art/sprite_art.h"

#include <cmath>
#include <cstring>

namespace {

// Single-precision pi for the angle arithmetic below; all angles are radians, with y growing
// downwards, so a negative sine points up the picture.
constexpr float PI = 3.14159265f;

// Substring test used for nearly every dispatch here; a key matches anywhere in the name, so the
// order of the checks decides which routine wins when a name holds several keys.
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// Prefix test: compares the first strlen(prefix) characters, and a name shorter than the prefix
// simply fails to match.
bool Starts(const std::string& name, const char* prefix) {
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

// The trailing number of a name ("rock_7" -> 7), 0 when there is none.
int Trailing_Number(const std::string& name) {
    // Walks back from the end over ASCII digits only; begin stops at the first non-digit, so
    // "grass_12" gives begin at '1' and atoi reads 12.
    size_t end = name.size();
    size_t begin = end;
    while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
    // No trailing digits at all gives 0, which callers then use as number 0 for hues, kinds and
    // scales.
    if (begin == end) return 0;
    return std::atoi(name.c_str() + begin);
}

// ---- Colour families ----

Rgba Hue_Of_Name(const std::string& name, float base_hue, float spread, float s, float v) {
    // Maps the name's hash to t in [-0.5, 0.499], so the hue lands within half a spread either
    // side of base_hue. Example: hash % 1000 = 750 gives t = 0.25; with base 110 and spread 30 the
    // hue is 117.5. Saturation and value are passed through unchanged.
    float t = float(Hash_Name(name) % 1000u) / 1000.0f - 0.5f;
    return Hsv(base_hue + t * spread, s, v);
}

// Characters whose parts and animations share a colour.
struct Character_Look {
    // Substring looked for in the name; the first entry in CHARACTER_LOOKS that matches supplies
    // the colour.
    const char* key;
    // Arguments for Hsv: hue in degrees, then saturation and value.
    float hue, saturation, value;
};

// Order matters because matching is by substring and the first hit wins: "soldier_melee_rage",
// "soldier_archer" and "soldier_rogue" come before "soldier", "spider_fire" before "spider" and
// "boss_sheep" before "sheep", so the longer keys are reachable.
const Character_Look CHARACTER_LOOKS[] = {
    {"bear", 28, 0.65f, 0.62f},          {"berserker", 4, 0.75f, 0.75f},
    {"golem", 35, 0.12f, 0.62f},         {"gun_", 210, 0.15f, 0.62f},
    {"melee_captain", 275, 0.45f, 0.55f}, {"ninja", 230, 0.45f, 0.35f},
    {"skellington", 45, 0.12f, 0.92f},   {"turbo", 185, 0.8f, 0.95f},
    {"witch", 110, 0.55f, 0.55f},        {"boss_1", 40, 0.2f, 0.88f},
    {"boss_2", 95, 0.65f, 0.6f},         {"boss_3", 205, 0.6f, 0.8f},
    {"boss_4", 25, 0.7f, 0.75f},         {"boss_portal", 30, 0.5f, 0.45f},
    {"boss_sheep", 50, 0.1f, 0.97f},     {"cosmos_god", 285, 0.55f, 0.8f},
    {"director", 220, 0.1f, 0.5f},       {"frogsy", 100, 0.7f, 0.6f},
    {"meta_god", 48, 0.6f, 0.95f},       {"moolama", 35, 0.35f, 0.85f},
    {"portal_quest", 190, 0.2f, 0.6f},   {"shady_bird", 170, 0.5f, 0.4f},
    {"taxman", 140, 0.3f, 0.5f},         {"weaponsmith", 20, 0.7f, 0.85f},
    {"soldier_melee_rage", 0, 0.85f, 0.8f}, {"soldier_archer", 120, 0.6f, 0.6f},
    {"soldier_rogue", 265, 0.5f, 0.55f}, {"soldier", 215, 0.7f, 0.75f},
    {"skeledog", 40, 0.15f, 0.85f},      {"spider_fire", 15, 0.9f, 0.85f},
    {"spider", 270, 0.3f, 0.3f},         {"robo", 195, 0.35f, 0.7f},
    {"sheep", 50, 0.06f, 0.98f},         {"glowy", 160, 0.7f, 1.0f},
    {"shockblob", 200, 0.8f, 0.95f},     {"bombshroom", 350, 0.75f, 0.85f},
    {"rollerball", 300, 0.55f, 0.7f},    {"escaper", 80, 0.7f, 0.75f},
    {"woodcutter", 25, 0.55f, 0.55f},    {"bulletorama", 0, 0.2f, 0.55f},
    {"placeholder", 300, 0.9f, 0.95f},   {"butterfly_1", 55, 0.9f, 1.0f},
    {"butterfly_2", 200, 0.8f, 1.0f},    {"butterfly_3", 320, 0.7f, 1.0f},
};

// Scans the table in order and returns the first matching look, so body parts and animations named
// after the same character share one base colour.
Rgba Character_Colour(const std::string& name) {
    for (const Character_Look& look : CHARACTER_LOOKS)
        if (Has(name, look.key)) return Hsv(look.hue, look.saturation, look.value);
    // Names with no known character get a hue anywhere on the wheel from their hash, with a fixed
    // medium saturation and value.
    return Hue_Of_Name(name, 0, 360, 0.5f, 0.7f);
}

// ---- Small drawing helpers ----

void Eyes(Canvas& c, float cx, float cy, float spacing, float r, const Rgba& iris = {0.08f, 0.08f, 0.1f, 1}) {
    // side takes -1 and then +1, placing the two eyes spacing pixels either side of cx.
    for (int side = -1; side <= 1; side += 2) {
        // The white of the eye is painted first so the iris composites over it.
        c.Fill(Circle(cx + float(side) * spacing, cy, r), Rgba{1, 1, 1, 1});
        // The iris is shifted right by a quarter and down by a tenth of the eye radius, so both
        // eyes look the same way, towards +x.
        c.Fill(Circle(cx + float(side) * spacing + r * 0.25f, cy + r * 0.1f, r * 0.55f), iris);
    }
}

// Shorthand that keeps the default shade of Fill_Outlined and only exposes the outline width.
void Outlined(Canvas& c, const Sdf& shape, const Rgba& colour, float outline = 1.5f) {
    c.Fill_Outlined(shape, colour, outline);
}

// Five-point gem: a flat top at -rh with shoulders at -0.3 rh, narrowing to a single point at +rh
// below the centre.
Sdf Gem(float cx, float cy, float rw, float rh) {
    return Polygon({cx - rw, cy - rh * 0.3f, cx - rw * 0.55f, cy - rh, cx + rw * 0.55f, cy - rh, cx + rw,
                    cy - rh * 0.3f, cx, cy + rh});
}

// The gem's half sizes are 0.42 of the canvas times scale, so scale 1.0 leaves 0.08 of each side
// as margin; a 36-pixel loot frame gets rw = 15.1 at scale 1.
void Draw_Gem(Canvas& c, const Rgba& colour, float scale) {
    float w = float(c.Width()), h = float(c.Height());
    float rw = w * 0.42f * scale, rh = h * 0.42f * scale;
    Outlined(c, Gem(w / 2, h / 2, rw, rh), colour);
    // A thin white sliver near the upper left facet, drawn after the outlined body so it sits on
    // top as a highlight.
    c.Fill(Polygon({w / 2 - rw * 0.5f, h / 2 - rh * 0.8f, w / 2, h / 2 - rh * 0.35f, w / 2 - rw * 0.15f,
                    h / 2 - rh * 0.85f}),
           Rgba{1, 1, 1, 0.7f});
}

// Glyph height is half the canvas height; the measured width centres the text horizontally, and
// the top of the line is put at 0.22 of the height so the glyph sits roughly mid-canvas.
void Draw_Icon_Glyph(Canvas& c, const std::string& text, const Rgba& colour) {
    float h = float(c.Height()) * 0.5f;
    float w = Canvas::Text_Width(text, h);
    c.Text(text, (float(c.Width()) - w) * 0.5f, float(c.Height()) * 0.22f, h, colour);
}

// ---- Props ----

void Draw_Tree(Canvas& c, const std::string& name, Art_Random& rng) {
    // Props size their shapes as fractions of the canvas, so the same routine fits whatever
    // Frame_Size chose for the name.
    float w = float(c.Width()), h = float(c.Height());
    // Default bark colour; only "robo" trees replace it.
    Rgba trunk = Hsv(28, 0.55f, 0.38f);
    Rgba leaves = Hue_Of_Name(name, 110, 30, 0.6f, 0.55f);
    // Zero alpha here marks a bare tree: the check on leaves.a below draws branches instead of a
    // crown. A later keyword in the same name replaces it, so "dead_winter" still gets winter
    // leaves.
    if (Has(name, "dead")) leaves = {0, 0, 0, 0};
    if (Has(name, "desert")) leaves = Hue_Of_Name(name, 75, 20, 0.55f, 0.6f);
    if (Has(name, "monstery")) leaves = Hue_Of_Name(name, 285, 30, 0.55f, 0.55f);
    // Comma expression: both the leaf colour and the trunk change for robot trees.
    if (Has(name, "robo")) leaves = Hue_Of_Name(name, 190, 20, 0.4f, 0.75f), trunk = Hsv(210, 0.1f, 0.45f);
    if (Has(name, "weird")) leaves = Hue_Of_Name(name, 320, 40, 0.55f, 0.8f);
    if (Has(name, "winter")) leaves = Hue_Of_Name(name, 200, 20, 0.12f, 0.95f);
    // The overrides run in order, so when a name has several keywords the last matching line wins.
    if (Has(name, "yellow")) leaves = Hue_Of_Name(name, 42, 25, 0.8f, 0.85f);
    // Stumps return before the trunk is drawn: a short box with a pale cut top and one ring on it.
    if (Has(name, "stump")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.62f, w * 0.3f, h * 0.25f, 5), trunk);
        c.Fill(Ellipse(w / 2, h * 0.4f, w * 0.3f, h * 0.1f), Hsv(35, 0.45f, 0.7f));
        c.Fill(Ring(w / 2, h * 0.4f, w * 0.14f, 1.2f), Hsv(30, 0.5f, 0.45f));
        return;
    }
    // Tapering trunk from 0.97 of the height up to 0.45, wider at the base.
    Outlined(c, Polygon({w * 0.44f, h * 0.97f, w * 0.56f, h * 0.97f, w * 0.53f, h * 0.45f, w * 0.47f, h * 0.45f}),
             trunk);
    if (leaves.a <= 0) {
        // Five branches from random points on the trunk, each aimed within 1.1 radians of straight
        // up (-pi/2).
        for (int i = 0; i < 5; ++i) {
            float a = -PI / 2 + rng.Range(-1.1f, 1.1f);
            float len = rng.Range(0.2f, 0.38f) * h;
            float y0 = h * rng.Range(0.35f, 0.6f);
            c.Fill(Capsule(w / 2, y0, w / 2 + std::cos(a) * len, y0 + std::sin(a) * len, 2.2f), trunk);
        }
        return;
    }
    if (Has(name, "desert")) {
        for (int i = 0; i < 6; ++i) {
            // Six fronds at angles pi to 2pi in steps of pi/5; their sines are zero or negative,
            // so every frond sits on or above the crown centre at 0.28 of the height.
            float a = PI + float(i) * PI / 5.0f;
            Outlined(c, Ellipse(w / 2 + std::cos(a) * w * 0.2f, h * 0.28f + std::sin(a) * h * 0.08f, w * 0.22f,
                                h * 0.06f),
                     leaves, 1.0f);
        }
        return;
    }
    // The crown is one central circle plus 4 to 6 blobs around it; this rng call must stay before
    // the loop or every later random value shifts.
    int blobs = 4 + int(rng.Next() % 3u);
    Sdf crown = Circle(w / 2, h * 0.33f, w * 0.28f);
    for (int i = 0; i < blobs; ++i) {
        // Blobs are spread evenly round the circle, each nudged forward by up to 0.5 radians.
        float a = float(i) / float(blobs) * 2 * PI + rng.Range(0, 0.5f);
        crown = Union(crown, Circle(w / 2 + std::cos(a) * w * 0.2f, h * 0.33f + std::sin(a) * h * 0.13f,
                                    w * rng.Range(0.15f, 0.22f)));
    }
    // The union is outlined once, so the blobs share one outline instead of each being ringed.
    Outlined(c, crown, leaves, 2.0f);
    // Red fruit dots scattered over the crown mark resource trees.
    if (Has(name, "resource"))
        for (int i = 0; i < 5; ++i)
            c.Fill(Circle(w * rng.Range(0.3f, 0.7f), h * rng.Range(0.2f, 0.45f), w * 0.05f), Hsv(5, 0.85f, 0.9f));
    // Cyan ring drawn last so it shows on top of the crown.
    if (Has(name, "robo"))
        c.Fill(Ring(w / 2, h * 0.33f, w * 0.16f, 1.5f), Hsv(185, 0.8f, 1.0f));
}

void Draw_Bush(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Base green with a per-name hue shift; keywords below override it, the last match winning.
    Rgba colour = Hue_Of_Name(name, 115, 30, 0.6f, 0.55f);
    if (Has(name, "dead")) colour = Hue_Of_Name(name, 32, 15, 0.45f, 0.45f);
    if (Has(name, "monster")) colour = Hue_Of_Name(name, 290, 30, 0.5f, 0.55f);
    if (Has(name, "robo")) colour = Hue_Of_Name(name, 195, 20, 0.3f, 0.7f);
    if (Has(name, "winter")) colour = Hue_Of_Name(name, 200, 20, 0.1f, 0.95f);
    if (Has(name, "yellow")) colour = Hue_Of_Name(name, 48, 20, 0.75f, 0.85f);
    // Cacti ignore the leaf colour and return early: a trunk, two shorter arms and a pink flower
    // on top.
    if (Has(name, "cactus")) {
        Outlined(c, Capsule(w / 2, h * 0.9f, w / 2, h * 0.2f, w * 0.13f), Hsv(125, 0.6f, 0.5f));
        Outlined(c, Capsule(w * 0.3f, h * 0.6f, w * 0.3f, h * 0.35f, w * 0.08f), Hsv(125, 0.6f, 0.5f));
        Outlined(c, Capsule(w * 0.72f, h * 0.5f, w * 0.72f, h * 0.3f, w * 0.08f), Hsv(125, 0.6f, 0.5f));
        c.Fill(Circle(w / 2, h * 0.14f, w * 0.06f), Hsv(330, 0.6f, 1.0f));
        return;
    }
    if (Has(name, "dead")) {
        // Dead bushes are seven twigs fanning from one base point, each within 1.2 radians of
        // straight up.
        for (int i = 0; i < 7; ++i) {
            float a = -PI / 2 + rng.Range(-1.2f, 1.2f);
            c.Fill(Capsule(w / 2, h * 0.9f, w / 2 + std::cos(a) * w * 0.4f, h * 0.9f + std::sin(a) * h * 0.6f, 1.6f),
                   colour);
        }
        return;
    }
    // Living bushes are a base ellipse plus five random circles merged into one outlined shape.
    Sdf shape = Ellipse(w / 2, h * 0.68f, w * 0.4f, h * 0.26f);
    for (int i = 0; i < 5; ++i)
        shape = Union(shape, Circle(w * rng.Range(0.25f, 0.75f), h * rng.Range(0.4f, 0.65f), w * rng.Range(0.13f, 0.2f)));
    Outlined(c, shape, colour, 1.8f);
    // Light dot on top of the outline for robot bushes.
    if (Has(name, "robo")) c.Fill(Circle(w / 2, h * 0.55f, w * 0.07f), Hsv(185, 0.8f, 1));
}

void Draw_Rock(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Low saturation keeps rocks grey-brown while the hash varies the hue within 15 degrees either
    // side of 30.
    Rgba colour = Hue_Of_Name(name, 30, 30, 0.1f, 0.6f);
    // Square rocks are a rounded box of random size with one dark crack across it.
    if (Has(name, "square")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.58f, w * rng.Range(0.3f, 0.42f), h * rng.Range(0.25f, 0.38f), 3),
                 colour);
        c.Fill(Capsule(w * 0.3f, h * 0.4f, w * 0.6f, h * 0.45f, 1.0f), Scale_Rgb(colour, 0.6f));
        return;
    }
    std::vector<float> xy;
    // 7 to 10 vertices placed round an ellipse, each at 0.7 to 1.0 of the radius, giving a lumpy
    // outline; the points go in angle order so the polygon does not cross itself.
    int n = 7 + int(rng.Next() % 4u);
    for (int i = 0; i < n; ++i) {
        float a = float(i) / float(n) * 2 * PI;
        float r = rng.Range(0.7f, 1.0f);
        xy.push_back(w / 2 + std::cos(a) * w * 0.42f * r);
        xy.push_back(h * 0.58f + std::sin(a) * h * 0.36f * r);
    }
    Outlined(c, Polygon(xy), colour);
    // Skull rocks get two eye holes and a mouth painted over the rock.
    if (Has(name, "skull")) {
        c.Fill(Circle(w * 0.4f, h * 0.52f, w * 0.07f), Rgba{0.1f, 0.1f, 0.1f, 1});
        c.Fill(Circle(w * 0.6f, h * 0.52f, w * 0.07f), Rgba{0.1f, 0.1f, 0.1f, 1});
        c.Fill(Rounded_Box(w / 2, h * 0.7f, w * 0.1f, h * 0.03f, 1), Rgba{0.1f, 0.1f, 0.1f, 1});
    }
}

void Draw_Light_Plant(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // Nested choice: "blue" is checked first, so a name with both "blue" and "orange" is blue;
    // neither gives yellow.
    float hue = Has(name, "blue") ? 200.0f : Has(name, "orange") ? 25.0f : 52.0f;
    bool dead = Has(name, "dead"), robo = Has(name, "robo");
    // Robo wins over dead when both appear.
    Rgba stem = robo ? Hsv(210, 0.1f, 0.5f) : dead ? Hsv(30, 0.4f, 0.35f) : Hsv(120, 0.55f, 0.45f);
    c.Fill(Capsule(w / 2, h * 0.95f, w / 2 + w * 0.05f, h * 0.4f, w * 0.05f), stem);
    c.Fill(Ellipse(w * 0.36f, h * 0.75f, w * 0.14f, h * 0.05f), stem);
    c.Fill(Ellipse(w * 0.64f, h * 0.68f, w * 0.14f, h * 0.05f), stem);
    // Dead bulbs are dull and get no glow below.
    Rgba bulb = Hsv(hue, dead ? 0.3f : 0.75f, dead ? 0.45f : 1.0f);
    // The glow goes down before the bulb so the bulb sits on top of its halo.
    if (!dead) c.Glow(w / 2 + w * 0.05f, h * 0.3f, w * 0.48f, With_Alpha(bulb, 0.6f));
    Outlined(c, robo ? Rounded_Box(w / 2 + w * 0.05f, h * 0.3f, w * 0.16f, h * 0.12f, 3)
                     : Circle(w / 2 + w * 0.05f, h * 0.3f, w * 0.17f),
             bulb);
}

void Draw_Flag(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // The cloth hue comes from the whole name, so each flag name keeps its own colour.
    Rgba cloth = Hue_Of_Name(name, 0, 360, 0.7f, 0.8f);
    // The pole is drawn first so the cloth overlaps it.
    c.Fill(Capsule(w * 0.3f, h * 0.97f, w * 0.3f, h * 0.05f, 2.0f), Hsv(30, 0.5f, 0.35f));
    if (Has(name, "banner"))
        Outlined(c, Polygon({w * 0.32f, h * 0.08f, w * 0.85f, h * 0.08f, w * 0.85f, h * 0.55f, w * 0.58f, h * 0.45f,
                             w * 0.32f, h * 0.55f}),
                 cloth);
    else
        Outlined(c, Polygon({w * 0.32f, h * 0.06f, w * 0.92f, h * 0.18f, w * 0.32f, h * 0.32f}), cloth);
    // The star is drawn on both cloth shapes; its angle of -pi/2 points one tip straight up.
    c.Fill(Star(w * 0.55f, h * 0.22f, 5, w * 0.08f, w * 0.035f, -PI / 2), Rgba{1, 0.95f, 0.6f, 1});
}

void Draw_Lamp(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // Yellow unless the name has "blue".
    float hue = Has(name, "blue") ? 205.0f : 48.0f;
    c.Fill(Capsule(w / 2, h * 0.96f, w / 2, h * 0.35f, w * 0.06f), Hsv(30, 0.3f, 0.3f));
    // The halo is drawn before the housing so the lamp body stays crisp on top.
    c.Glow(w / 2, h * 0.25f, w * 0.5f, Hsv(hue, 0.6f, 1, 0.6f));
    Outlined(c, Rounded_Box(w / 2, h * 0.25f, w * 0.15f, h * 0.12f, 3), Hsv(hue, 0.5f, 1));
}

void Draw_Container(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // Pots: an ellipse body joined with a neck box and outlined as one shape, plus a darker band.
    if (Has(name, "pot")) {
        Rgba clay = Hue_Of_Name(name, 18, 20, 0.6f, 0.65f);
        Outlined(c, Union(Ellipse(w / 2, h * 0.62f, w * 0.36f, h * 0.3f), Rounded_Box(w / 2, h * 0.3f, w * 0.16f, h * 0.1f, 3)),
                 clay);
        c.Fill(Ring(w / 2, h * 0.62f, w * 0.24f, 1.5f), Scale_Rgb(clay, 0.6f));
        return;
    }
    Rgba wood = Hsv(30, 0.6f, 0.55f);
    Outlined(c, Rounded_Box(w / 2, h * 0.6f, w * 0.42f, h * 0.3f, 3), wood);
    // Chests add a lighter lid and a gold lock over the box; other containers get a dark X of two
    // crossed boards.
    if (Has(name, "chest")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.32f, w * 0.42f, h * 0.14f, 8), Scale_Rgb(wood, 1.15f));
        c.Fill(Rounded_Box(w / 2, h * 0.48f, w * 0.08f, h * 0.08f, 2), Hsv(48, 0.8f, 1));
    } else {
        c.Fill(Capsule(w * 0.12f, h * 0.35f, w * 0.88f, h * 0.85f, 2), Scale_Rgb(wood, 0.6f));
        c.Fill(Capsule(w * 0.88f, h * 0.35f, w * 0.12f, h * 0.85f, 2), Scale_Rgb(wood, 0.6f));
    }
}

void Draw_Stone_Object(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    Rgba stone = Hue_Of_Name(name, 220, 40, 0.08f, 0.7f);
    // Graves subdivide into fences, lamps and plain headstones.
    if (Has(name, "grave")) {
        if (Has(name, "fence")) {
            // Five pointed pickets centred at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, each six
            // pixels wide whatever the frame size.
            for (int i = 0; i < 5; ++i)
                Outlined(c, Polygon({w * (0.1f + 0.2f * float(i)) - 3, h * 0.9f, w * (0.1f + 0.2f * float(i)) + 3, h * 0.9f,
                                     w * (0.1f + 0.2f * float(i)) + 3, h * 0.3f, w * (0.1f + 0.2f * float(i)), h * 0.2f,
                                     w * (0.1f + 0.2f * float(i)) - 3, h * 0.3f}),
                         Hsv(0, 0, 0.3f), 1);
            c.Fill(Rounded_Box(w / 2, h * 0.45f, w * 0.48f, 2, 1), Hsv(0, 0, 0.3f));
            return;
        }
        // Delegates with a fixed name that has no "blue", so the lamp takes the yellow hue 48.
        if (Has(name, "lamp")) return Draw_Lamp(c, "lamp_green");
        // A headstone is a box topped by a circle, with a darker cross engraved on it.
        Outlined(c, Union(Rounded_Box(w / 2, h * 0.6f, w * 0.3f, h * 0.32f, 2), Circle(w / 2, h * 0.3f, w * 0.3f)), stone);
        c.Fill(Rounded_Box(w / 2, h * 0.42f, w * 0.04f, h * 0.15f, 1), Scale_Rgb(stone, 0.5f));
        c.Fill(Rounded_Box(w / 2, h * 0.38f, w * 0.13f, h * 0.035f, 1), Scale_Rgb(stone, 0.5f));
        return;
    }
    if (Has(name, "column")) {
        // "large" columns are wider; the capital and base slabs are the same for both sizes.
        Outlined(c, Rounded_Box(w / 2, h * 0.55f, w * (Has(name, "large") ? 0.25f : 0.18f), h * 0.4f, 2), stone);
        Outlined(c, Rounded_Box(w / 2, h * 0.13f, w * 0.3f, h * 0.05f, 2), stone);
        Outlined(c, Rounded_Box(w / 2, h * 0.93f, w * 0.3f, h * 0.05f, 2), stone);
        if (Has(name, "cup")) Outlined(c, Ellipse(w / 2, h * 0.07f, w * 0.4f, h * 0.06f), stone);
        return;
    }
    // Statues and the like: a pedestal and a figure.
    Outlined(c, Rounded_Box(w / 2, h * 0.88f, w * 0.38f, h * 0.09f, 2), stone);
    // The figure is slightly lighter than its pedestal so the two read apart.
    Outlined(c, Union(Ellipse(w / 2, h * 0.55f, w * 0.22f, h * 0.25f), Circle(w / 2, h * 0.25f, w * 0.16f)),
             Scale_Rgb(stone, 1.1f));
    // Red-eyed skeleton statues; the eyes use the shared Eyes helper.
    if (Has(name, "skellington")) Eyes(c, w / 2, h * 0.25f, w * 0.07f, w * 0.04f, {0.9f, 0.2f, 0.1f, 1});
    (void)rng;
}

void Draw_Generic_Prop(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Fallback for unknown props: a colour and one of four silhouettes, both fixed by the name's
    // hash.
    Rgba colour = Hue_Of_Name(name, 0, 360, 0.45f, 0.65f);
    // Hash modulo 4 picks a body: 0 rounded box, 1 ellipse, 2 triangle, 3 box with a dome.
    int shape = int(Hash_Name(name) % 4u);
    Sdf body = shape == 0   ? Rounded_Box(w / 2, h * 0.6f, w * 0.36f, h * 0.3f, 6)
               : shape == 1 ? Ellipse(w / 2, h * 0.6f, w * 0.4f, h * 0.3f)
               : shape == 2 ? Polygon({w * 0.1f, h * 0.9f, w * 0.5f, h * 0.15f, w * 0.9f, h * 0.9f})
                            : Union(Rounded_Box(w / 2, h * 0.7f, w * 0.4f, h * 0.2f, 4), Circle(w / 2, h * 0.4f, w * 0.22f));
    Outlined(c, body, colour);
    // A dark dot at a random x gives the shape a little detail.
    c.Fill(Circle(w * rng.Range(0.35f, 0.65f), h * 0.6f, w * 0.07f), Scale_Rgb(colour, 0.5f));
}

// Dispatch order is significant because keys are substrings: "tree" and "bush" are tried first, so
// a name containing both "tree" and "rock" draws a tree, and "water_lily" must come before
// "water_".
void Draw_Object(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "tree")) return Draw_Tree(c, name, rng);
    if (Has(name, "bush")) return Draw_Bush(c, name, rng);
    if (Has(name, "light_plant")) return Draw_Light_Plant(c, name);
    if (Has(name, "rock")) return Draw_Rock(c, name, rng);
    if (Has(name, "flag")) return Draw_Flag(c, name);
    // These names share the lamp drawing; Draw_Lamp only looks for "blue".
    if (Has(name, "lantern") || Has(name, "light_column") || Has(name, "light_monstery") || Has(name, "torch"))
        return Draw_Lamp(c, name);
    // Both loot containers and barrels go to Draw_Container, which splits them into pots, chests
    // and crates.
    if (Has(name, "loot_") || Has(name, "barrel")) return Draw_Container(c, name);
    if (Has(name, "grave") || Has(name, "column") || Has(name, "statue") || Has(name, "sarcophagus"))
        return Draw_Stone_Object(c, name, rng);
    if (Has(name, "bones")) {
        // Three bones with random angle and centre; each bone is a shaft plus a knob at each end.
        for (int i = 0; i < 3; ++i) {
            float a = rng.Range(0, PI), cx = w * rng.Range(0.3f, 0.7f), cy = h * rng.Range(0.4f, 0.7f);
            float dx = std::cos(a) * w * 0.28f, dy = std::sin(a) * h * 0.2f;
            Outlined(c, Union(Capsule(cx - dx, cy - dy, cx + dx, cy + dy, 2.5f),
                              Union(Circle(cx - dx, cy - dy, 4), Circle(cx + dx, cy + dy, 4))),
                     Hsv(45, 0.1f, 0.92f), 1);
        }
        return;
    }
    if (Has(name, "mushroom")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.72f, w * 0.1f, h * 0.22f, 3), Hsv(40, 0.15f, 0.92f));
        Outlined(c, Ellipse(w / 2, h * 0.42f, w * 0.4f, h * 0.22f), Hue_Of_Name(name, 350, 40, 0.75f, 0.85f));
        c.Fill(Circle(w * 0.38f, h * 0.36f, w * 0.06f), Rgba{1, 1, 1, 0.9f});
        c.Fill(Circle(w * 0.6f, h * 0.4f, w * 0.05f), Rgba{1, 1, 1, 0.9f});
        return;
    }
    // The lily pad is an ellipse with a wedge cut out towards the right edge, then a pink flower
    // on it.
    if (Has(name, "water_lily")) {
        Outlined(c, Subtract(Ellipse(w / 2, h / 2, w * 0.42f, h * 0.3f),
                             Polygon({w / 2, h / 2, w, h * 0.3f, w, h * 0.7f})),
                 Hsv(120, 0.6f, 0.55f), 1);
        c.Fill(Circle(w * 0.42f, h * 0.46f, w * 0.09f), Hsv(330, 0.45f, 1));
        return;
    }
    if (Has(name, "water_")) {
        // Robo pools are cyan, the rest purple.
        Rgba col = Has(name, "robo") ? Hsv(190, 0.4f, 0.75f) : Hsv(285, 0.5f, 0.6f);
        Outlined(c, Ellipse(w / 2, h * 0.6f, w * 0.4f, h * 0.2f), col, 1);
        // A spout rising from the pool with a random tip offset of up to five pixels.
        c.Fill(Capsule(w / 2, h * 0.6f, w / 2 + rng.Range(-5, 5), h * 0.2f, 2.5f), Scale_Rgb(col, 1.2f));
        return;
    }
    if (Has(name, "snowman")) {
        Outlined(c, Circle(w / 2, h * 0.7f, w * 0.3f), Rgba{0.95f, 0.97f, 1, 1});
        Outlined(c, Circle(w / 2, h * 0.32f, w * 0.2f), Rgba{0.95f, 0.97f, 1, 1});
        Eyes(c, w / 2, h * 0.3f, w * 0.07f, w * 0.03f);
        // Orange carrot nose pointing right, drawn over the face.
        c.Fill(Polygon({w / 2, h * 0.34f, w * 0.68f, h * 0.37f, w / 2, h * 0.39f}), Hsv(25, 0.9f, 1));
        return;
    }
    if (Has(name, "sign")) {
        c.Fill(Capsule(w / 2, h * 0.95f, w / 2, h * 0.4f, 2.5f), Hsv(30, 0.5f, 0.35f));
        Outlined(c, Rounded_Box(w / 2, h * 0.35f, w * 0.4f, h * 0.2f, 3), Hsv(33, 0.55f, 0.6f));
        c.Fill(Capsule(w * 0.25f, h * 0.3f, w * 0.7f, h * 0.3f, 1.2f), Hsv(30, 0.5f, 0.3f));
        c.Fill(Capsule(w * 0.25f, h * 0.4f, w * 0.6f, h * 0.4f, 1.2f), Hsv(30, 0.5f, 0.3f));
        return;
    }
    if (Has(name, "shovel")) {
        c.Fill(Capsule(w * 0.3f, h * 0.1f, w * 0.6f, h * 0.65f, 2.5f), Hsv(30, 0.5f, 0.45f));
        Outlined(c, Ellipse(w * 0.66f, h * 0.78f, w * 0.12f, h * 0.17f), Hsv(210, 0.1f, 0.7f));
        return;
    }
    // A triangular tent with a dark doorway triangle in front.
    if (Has(name, "tent")) {
        Outlined(c, Polygon({w * 0.05f, h * 0.92f, w / 2, h * 0.12f, w * 0.95f, h * 0.92f}), Hsv(35, 0.35f, 0.75f));
        c.Fill(Polygon({w * 0.4f, h * 0.92f, w / 2, h * 0.5f, w * 0.6f, h * 0.92f}), Hsv(30, 0.4f, 0.25f));
        return;
    }
    if (Has(name, "bonfire")) {
        // Three logs crossing at different slants form the woodpile under the flame.
        for (int i = 0; i < 3; ++i)
            c.Fill(Capsule(w * 0.2f, h * (0.75f + 0.06f * float(i)), w * 0.8f, h * (0.88f - 0.06f * float(i)), 3),
                   Hsv(28, 0.6f, 0.4f));
        // Glow before the flame so the flame stays opaque on top.
        c.Glow(w / 2, h * 0.55f, w * 0.45f, Hsv(30, 0.9f, 1, 0.7f));
        c.Fill(Polygon({w * 0.35f, h * 0.78f, w / 2, h * 0.25f, w * 0.65f, h * 0.78f}), Hsv(38, 0.9f, 1));
        return;
    }
    if (Has(name, "wagon")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.5f, w * 0.42f, h * 0.2f, 3), Hsv(30, 0.55f, 0.5f));
        Outlined(c, Circle(w * 0.28f, h * 0.75f, w * 0.13f), Hsv(30, 0.4f, 0.3f));
        Outlined(c, Circle(w * 0.72f, h * 0.75f, w * 0.13f), Hsv(30, 0.4f, 0.3f));
        return;
    }
    if (Has(name, "pole")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.55f, w * 0.08f, h * 0.42f, 2), Hsv(30, 0.55f, 0.45f));
        return;
    }
    if (Has(name, "portal")) {
        Rgba col = Hsv(265, 0.6f, 0.85f);
        // Ground markers are a flat ring with a translucent six-point star; other portals are an
        // outlined stone slab with a purple core.
        if (Has(name, "marker")) {
            c.Fill(Ring(w / 2, h / 2, w * 0.38f, 3), col);
            c.Fill(Star(w / 2, h / 2, 6, w * 0.3f, w * 0.12f, 0), With_Alpha(col, 0.6f));
        } else {
            Outlined(c, Polygon({w * 0.2f, h * 0.9f, w * 0.35f, h * 0.15f, w * 0.75f, h * 0.3f, w * 0.85f, h * 0.85f}),
                     Hsv(260, 0.25f, 0.5f));
            c.Fill(Circle(w * 0.55f, h * 0.5f, w * 0.1f), col);
        }
        return;
    }
    // Prisoner containers share a metal base; the name's state keywords decide what is built on
    // it.
    if (Has(name, "prisoner_container")) {
        Rgba metal = Hsv(200, 0.2f, 0.65f);
        Outlined(c, Rounded_Box(w / 2, h * 0.88f, w * 0.42f, h * 0.08f, 3), metal);
        // Bases stop after the metal plinth.
        if (Has(name, "base")) return;
        if (Has(name, "under_construction")) {
            // Three uprights; "_1" stages stop at 0.55 of the height, other stages reach 0.25.
            for (int i = 0; i < 3; ++i)
                c.Fill(Capsule(w * (0.2f + 0.3f * float(i)), h * 0.85f, w * (0.2f + 0.3f * float(i)),
                               h * (Has(name, "_1") ? 0.55f : 0.25f), 2.5f),
                       metal);
            return;
        }
        // Glass is drawn with partial alpha so what is behind it shows through; broken glass is
        // greyer and more transparent.
        Rgba glass = Has(name, "broken") ? Hsv(190, 0.2f, 0.5f, 0.5f) : Hsv(190, 0.5f, 0.95f, 0.55f);
        c.Fill(Rounded_Box(w / 2, h * 0.5f, w * 0.34f, h * 0.34f, 10), glass);
        if (Has(name, "broken"))
            c.Fill(Polygon({w * 0.3f, h * 0.2f, w * 0.5f, h * 0.45f, w * 0.7f, h * 0.22f, w * 0.55f, h * 0.55f}),
                   Rgba{0, 0, 0, 0.3f});
        c.Fill(Ring(w / 2, h * 0.5f, w * 0.3f, 1.5f), metal);
        return;
    }
    if (Has(name, "healing_fountain")) {
        Outlined(c, Ellipse(w / 2, h * 0.75f, w * 0.44f, h * 0.18f), Hsv(210, 0.08f, 0.75f));
        c.Fill(Ellipse(w / 2, h * 0.72f, w * 0.36f, h * 0.12f), Hsv(195, 0.7f, 0.95f));
        c.Glow(w / 2, h * 0.4f, w * 0.4f, Hsv(120, 0.6f, 1, 0.7f));
        // A plus sign from two crossed boxes, drawn over the green glow.
        c.Fill(Union(Rounded_Box(w / 2, h * 0.4f, w * 0.05f, h * 0.14f, 1), Rounded_Box(w / 2, h * 0.4f, w * 0.14f, h * 0.05f, 1)),
               Hsv(120, 0.7f, 0.9f));
        return;
    }
    if (Has(name, "junk")) {
        // Four scrap plates with random size, bluish-grey hue and brightness.
        for (int i = 0; i < 4; ++i)
            Outlined(c, Rounded_Box(w * rng.Range(0.3f, 0.7f), h * rng.Range(0.45f, 0.75f), w * rng.Range(0.1f, 0.2f),
                                    h * rng.Range(0.06f, 0.14f), 2),
                     Hsv(rng.Range(180, 230), 0.2f, rng.Range(0.4f, 0.7f)), 1);
        return;
    }
    // No keyword matched: a hashed generic shape.
    Draw_Generic_Prop(c, name, rng);
}

// ---- Buildings ----

void Draw_Wall(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Pale grey stone by default; material keywords override in order, so "golden" beats any
    // earlier material.
    Rgba colour = Hue_Of_Name(name, 220, 20, 0.08f, 0.68f);
    if (Has(name, "hedge")) colour = Hue_Of_Name(name, 120, 15, 0.6f, 0.45f);
    if (Has(name, "metal")) colour = Hue_Of_Name(name, 205, 15, 0.3f, 0.65f);
    if (Has(name, "monstery")) colour = Hue_Of_Name(name, 285, 20, 0.45f, 0.5f);
    if (Has(name, "rock")) colour = Hue_Of_Name(name, 30, 20, 0.25f, 0.55f);
    if (Has(name, "wood")) colour = Hue_Of_Name(name, 30, 10, 0.55f, 0.5f);
    if (Has(name, "golden")) colour = Hsv(46, 0.75f, 0.9f);
    // Hedges pick a topiary outline from further keywords, the later checks replacing the earlier
    // shapes.
    if (Has(name, "hedge")) {
        Sdf shape = Rounded_Box(w / 2, h * 0.62f, w * 0.44f, h * 0.34f, 10);
        if (Has(name, "ball")) shape = Circle(w / 2, h * 0.55f, w * 0.42f);
        if (Has(name, "triangle")) shape = Polygon({w * 0.06f, h * 0.95f, w / 2, h * 0.08f, w * 0.94f, h * 0.95f});
        if (Has(name, "bolt"))
            shape = Polygon({w * 0.55f, h * 0.05f, w * 0.2f, h * 0.55f, w * 0.48f, h * 0.55f, w * 0.4f, h * 0.95f,
                             w * 0.8f, h * 0.4f, w * 0.52f, h * 0.4f});
        Outlined(c, shape, colour, 2);
        // Six light dots as leaf highlights.
        for (int i = 0; i < 6; ++i)
            c.Fill(Circle(w * rng.Range(0.2f, 0.8f), h * rng.Range(0.35f, 0.85f), 2.5f), Scale_Rgb(colour, 1.35f));
        return;
    }
    if (Has(name, "spike") || Has(name, "rickety") || (Has(name, "wood") && Has(name, "gate"))) {
        // Four pointed stakes centred at 0.14, 0.38, 0.62 and 0.86 of the width.
        int posts = 4;
        for (int i = 0; i < posts; ++i) {
            float x = w * (0.14f + 0.24f * float(i));
            // Rickety fences draw a fresh random height for each stake; the others share one top
            // at 0.1 of the height.
            float top = Has(name, "rickety") ? h * rng.Range(0.15f, 0.3f) : h * 0.1f;
            Outlined(c, Polygon({x - w * 0.09f, h * 0.95f, x + w * 0.09f, h * 0.95f, x + w * 0.09f, top + h * 0.1f, x, top,
                                 x - w * 0.09f, top + h * 0.1f}),
                     colour, 1.2f);
        }
        // Rail across the stakes, drawn after them so it overlaps.
        c.Fill(Rounded_Box(w / 2, h * 0.55f, w * 0.46f, 2.5f, 1), Scale_Rgb(colour, 0.6f));
        return;
    }
    if (Has(name, "spire")) {
        Outlined(c, Polygon({w * 0.12f, h * 0.97f, w * 0.4f, h * 0.1f, w * 0.6f, h * 0.04f, w * 0.88f, h * 0.97f}),
                 colour, 2);
        return;
    }
    if (Has(name, "totem")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.55f, w * 0.3f, h * 0.42f, 4), colour);
        Eyes(c, w / 2, h * 0.35f, w * 0.12f, w * 0.06f, {0.8f, 0.2f, 0.1f, 1});
        c.Fill(Rounded_Box(w / 2, h * 0.62f, w * 0.15f, h * 0.04f, 2), Rgba{0.15f, 0.1f, 0.1f, 1});
        return;
    }
    // Plain walls: one slab, more rounded for rock.
    Outlined(c, Rounded_Box(w / 2, h * 0.55f, w * 0.45f, h * 0.42f, Has(name, "rock") ? 12.0f : 3.0f), colour, 2);
    // Courses of bricks or plates.
    Rgba line = Scale_Rgb(colour, 0.6f);
    // Four brick courses at y = 0.30, 0.47, 0.64 and 0.81 of the height, each with vertical joints
    // running one course up from its line.
    for (int row = 1; row < 5; ++row) {
        float y = h * (0.13f + 0.17f * float(row));
        c.Fill(Capsule(w * 0.07f, y, w * 0.93f, y, 0.8f), line);
        for (int k = 0; k < 3; ++k) {
            // Odd rows shift their joints by 0.15 of the width to stagger the bricks: row 1 tries
            // 0.35, 0.65 and 0.95, and the test below drops 0.95 since it lies past 0.9.
            float x = w * (0.2f + 0.3f * float(k) + ((row & 1) ? 0.15f : 0.0f));
            if (x < w * 0.9f) c.Fill(Capsule(x, y, x, y - h * 0.17f, 0.8f), line);
        }
    }
    // Decorations are independent checks, so one wall can show several.
    if (Has(name, "gate")) c.Fill(Rounded_Box(w / 2, h * 0.75f, w * 0.16f, h * 0.22f, 8), Rgba{0.12f, 0.1f, 0.1f, 1});
    if (Has(name, "painting")) c.Fill(Star(w / 2, h / 2, 5, w * 0.2f, w * 0.08f, -PI / 2), Hsv(10, 0.7f, 0.8f));
    if (Has(name, "water")) c.Fill(Ellipse(w / 2, h * 0.85f, w * 0.4f, h * 0.06f), Hsv(200, 0.6f, 0.9f, 0.8f));
    if (Has(name, "corner")) c.Fill(Circle(w / 2, h * 0.2f, w * 0.12f), Scale_Rgb(colour, 1.2f));
}

void Draw_Building(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Walls are handed on before anything else, so a wall name containing "portal" or "tower"
    // still draws as a wall.
    if (Has(name, "wall_")) return Draw_Wall(c, name, rng);
    if (Has(name, "crystal") || Has(name, "spawner")) {
        // Spider spawners are a dull green; other crystals are purple-ish with a 60 degree hashed
        // spread.
        Rgba col = Has(name, "spider") ? Hsv(90, 0.3f, 0.45f) : Hue_Of_Name(name, 280, 60, 0.6f, 0.85f);
        if (Has(name, "nest")) {
            Outlined(c, Ellipse(w / 2, h * 0.65f, w * 0.44f, h * 0.3f), col, 2);
            // Four dark eggs scattered over the nest.
            for (int i = 0; i < 4; ++i) c.Fill(Circle(w * rng.Range(0.3f, 0.7f), h * rng.Range(0.5f, 0.75f), 4), Rgba{0.1f, 0.1f, 0.1f, 1});
            if (Has(name, "fire")) c.Glow(w / 2, h * 0.6f, w * 0.3f, Hsv(20, 0.9f, 1, 0.7f));
            return;
        }
        Outlined(c, Rounded_Box(w / 2, h * 0.88f, w * 0.4f, h * 0.08f, 3), Hsv(0, 0, 0.4f));
        for (int i = 0; i < 3; ++i) {
            // Three crystals at 0.3, 0.5 and 0.7 of the width; the middle one rises to 0.08 of the
            // height and the outer two to 0.3.
            float x = w * (0.3f + 0.2f * float(i)), top = h * (i == 1 ? 0.08f : 0.3f);
            Outlined(c, Polygon({x - w * 0.1f, h * 0.85f, x - w * 0.08f, top + h * 0.12f, x, top, x + w * 0.08f,
                                 top + h * 0.12f, x + w * 0.1f, h * 0.85f}),
                     col, 1.5f);
        }
        // The glow here is drawn last, so it tints over the crystals.
        c.Glow(w / 2, h * 0.45f, w * 0.35f, With_Alpha(col, 0.4f));
        return;
    }
    // Hashed colour shared by the remaining building types.
    Rgba col = Hue_Of_Name(name, 0, 360, 0.35f, 0.7f);
    // Defensive structures: a tapered tower with a round head; only some keywords add a barrel or
    // an electric glow.
    if (Has(name, "tower") || Has(name, "cannon") || Has(name, "shooter") || Has(name, "generator") || Has(name, "targetter")) {
        Outlined(c, Polygon({w * 0.22f, h * 0.97f, w * 0.3f, h * 0.25f, w * 0.7f, h * 0.25f, w * 0.78f, h * 0.97f}), col, 2);
        Outlined(c, Circle(w / 2, h * 0.22f, w * 0.2f), Scale_Rgb(col, 1.2f));
        if (Has(name, "cannon")) Outlined(c, Capsule(w / 2, h * 0.22f, w * 0.9f, h * 0.12f, w * 0.07f), Hsv(0, 0, 0.3f));
        if (Has(name, "electricity") || Has(name, "generator") || Has(name, "targetter"))
            c.Glow(w / 2, h * 0.22f, w * 0.3f, Hsv(190, 0.7f, 1, 0.8f));
        return;
    }
    if (Has(name, "computer")) {
        // Small computers scale every part of the box and screen by 0.7.
        float s = Has(name, "small") ? 0.7f : 1.0f;
        Outlined(c, Rounded_Box(w / 2, h * 0.55f, w * 0.42f * s, h * 0.38f * s, 4), Hsv(210, 0.1f, 0.6f));
        c.Fill(Rounded_Box(w / 2, h * 0.5f, w * 0.32f * s, h * 0.22f * s, 3), Hsv(150, 0.8f, 0.5f));
        // Three text lines of random length on the screen.
        for (int i = 0; i < 3; ++i)
            c.Fill(Capsule(w * 0.35f, h * (0.42f + 0.06f * float(i)), w * rng.Range(0.45f, 0.65f), h * (0.42f + 0.06f * float(i)), 1),
                   Hsv(150, 0.6f, 1));
        return;
    }
    if (Has(name, "portal")) {
        Outlined(c, Ring(w / 2, h * 0.5f, w * 0.36f, w * 0.07f), Hsv(45, 0.6f, 0.8f));
        c.Fill(Circle(w / 2, h * 0.5f, w * 0.29f), Hsv(270, 0.7f, 0.6f, 0.8f));
        c.Fill(Star(w / 2, h * 0.5f, 8, w * 0.2f, w * 0.06f, 0), Rgba{1, 1, 1, 0.7f});
        return;
    }
    // Delegates so stone buildings reuse the statue and grave drawings.
    if (Has(name, "bird_bath") || Has(name, "temple") || Has(name, "statue")) {
        Draw_Stone_Object(c, name, rng);
        return;
    }
    if (Has(name, "dispenser") || Has(name, "shield")) {
        Outlined(c, Rounded_Box(w / 2, h * 0.7f, w * 0.35f, h * 0.25f, 6), Hsv(210, 0.15f, 0.65f));
        // Shield and dispenser differ only in hue, 200 against 170, for both the glow and the orb.
        c.Glow(w / 2, h * 0.35f, w * 0.35f, Hsv(Has(name, "shield") ? 200.0f : 170.0f, 0.7f, 1, 0.8f));
        Outlined(c, Circle(w / 2, h * 0.35f, w * 0.14f), Hsv(Has(name, "shield") ? 200.0f : 170.0f, 0.6f, 1));
        return;
    }
    // Unknown buildings: a house with a roof and a question mark.
    Outlined(c, Rounded_Box(w / 2, h * 0.6f, w * 0.4f, h * 0.35f, 4), col, 2);
    c.Fill(Polygon({w * 0.05f, h * 0.3f, w / 2, h * 0.03f, w * 0.95f, h * 0.3f}), Scale_Rgb(col, 0.7f));
    Draw_Icon_Glyph(c, "?", Rgba{1, 1, 1, 0.9f});
}

// ---- Loot, items, projectiles, particles ----

void Draw_Loot(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // Most loot variants are keyed by the name's trailing number; names without one use 0.
    int n = Trailing_Number(name);
    // "megadiamond" is checked before "diamond" since it also contains that key.
    if (Has(name, "megadiamond")) return Draw_Gem(c, Hsv(185 + 20.0f * float(n), 0.6f, 1), 1.0f);
    // Each number step shifts the hue 15 degrees and grows the gem by 0.1: number 2 draws hue 220
    // at scale 0.9.
    if (Has(name, "diamond")) return Draw_Gem(c, Hsv(190 + 15.0f * float(n), 0.55f, 1), 0.7f + 0.1f * float(n));
    if (Has(name, "ruby")) return Draw_Gem(c, Hsv(350 + 5.0f * float(n), 0.85f, 0.9f), 0.7f + 0.1f * float(n));
    if (Has(name, "fruit")) {
        // Fruit hue steps 110 degrees per number; a small soft white glow gives the fruit a
        // highlight.
        Rgba col = Hsv(float(n) * 110.0f, 0.8f, 0.9f);
        Outlined(c, Union(Circle(w * 0.4f, h * 0.58f, w * 0.26f), Circle(w * 0.6f, h * 0.58f, w * 0.26f)), col);
        c.Fill(Ellipse(w * 0.58f, h * 0.22f, w * 0.14f, h * 0.07f), Hsv(115, 0.7f, 0.6f));
        c.Glow(w * 0.38f, h * 0.5f, w * 0.14f, Rgba{1, 1, 1, 0.8f});
        return;
    }
    if (Has(name, "meat")) {
        Outlined(c, Ellipse(w * 0.45f, h * 0.55f, w * 0.32f, h * 0.25f), Hsv(5, 0.6f, 0.75f));
        Outlined(c, Capsule(w * 0.65f, h * 0.6f, w * 0.88f, h * 0.78f, 3), Hsv(40, 0.1f, 0.95f), 1);
        return;
    }
    // Coins and small treasures, one colour step per number.
    float hue = float((n * 47) % 360);
    int kind = n % 3;
    if (kind == 0) {
        Outlined(c, Circle(w / 2, h / 2, w * 0.38f), Hsv(46, 0.8f, 0.95f));
        c.Fill(Ring(w / 2, h / 2, w * 0.26f, 1.2f), Hsv(40, 0.9f, 0.7f));
        c.Fill(Circle(w / 2, h / 2, w * 0.1f), Hsv(hue, 0.7f, 0.9f));
    } else if (kind == 1) {
        Draw_Gem(c, Hsv(hue, 0.65f, 0.95f), 0.75f);
    } else {
        // Stars have 4 + n % 4 points and a random rotation from the name's rng.
        Outlined(c, Star(w / 2, h / 2, 4 + n % 4, w * 0.42f, w * 0.2f, rng.Range(0, 1)), Hsv(hue, 0.6f, 1));
    }
}

// frame changes only a few particles (spark rotation, confetti and flower colour, leaf hue, the
// digit); the rest differ between frames only through the rng, which callers reseed per frame.
void Draw_Particle(Canvas& c, const std::string& name, Art_Random& rng, int frame) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "cloud")) {
        // White, light and grey clouds differ only in colour and alpha; each is five overlapping
        // soft glows.
        Rgba col = Has(name, "white") ? Rgba{1, 1, 1, 0.9f} : Has(name, "light") ? Rgba{0.9f, 0.9f, 0.95f, 0.6f}
                                                                                  : Rgba{0.6f, 0.6f, 0.65f, 0.8f};
        for (int i = 0; i < 5; ++i) c.Glow(w * rng.Range(0.35f, 0.65f), h * rng.Range(0.35f, 0.65f), w * 0.32f, col);
        return;
    }
    if (Has(name, "spark") || Has(name, "star")) {
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(45, 0.6f, 1, 0.8f));
        // Five points for stars, four for sparks; each frame turns the star 0.3 radians.
        c.Fill(Star(w / 2, h / 2, Has(name, "star") ? 5 : 4, w * 0.45f, w * 0.12f, -PI / 2 + float(frame) * 0.3f),
               Rgba{1, 0.97f, 0.8f, 1});
        return;
    }
    if (Has(name, "bubble")) {
        c.Fill(Circle(w / 2, h / 2, w * 0.4f), Hsv(195, 0.4f, 1, 0.25f));
        c.Fill(Ring(w / 2, h / 2, w * 0.4f, 1.5f), Hsv(195, 0.3f, 1, 0.9f));
        c.Fill(Circle(w * 0.38f, h * 0.38f, w * 0.08f), Rgba{1, 1, 1, 0.9f});
        return;
    }
    if (Has(name, "lightning")) {
        std::vector<float> xy;
        // The bolt starts at 0.3 of the width near the top and takes five downward steps of 0.18
        // of the height, each to a random x, ending near the bottom.
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(200, 0.6f, 1, 0.6f));
        float x = w * 0.3f, y = h * 0.05f;
        for (int i = 0; i < 5; ++i) {
            float nx = w * rng.Range(0.25f, 0.75f), ny = y + h * 0.18f;
            c.Fill(Capsule(x, y, nx, ny, 1.6f), Rgba{0.85f, 0.95f, 1, 1});
            x = nx, y = ny;
        }
        return;
    }
    if (Has(name, "confetti")) {
        // One random tilt per picture; the colour mixes a 67 degree step per frame with a random
        // hue.
        float a = rng.Range(0, PI);
        Rgba col = Hsv(float(frame) * 67.0f + rng.Range(0, 360), 0.8f, 1);
        c.Fill(Capsule(w / 2 - std::cos(a) * w * 0.3f, h / 2 - std::sin(a) * h * 0.15f, w / 2 + std::cos(a) * w * 0.3f,
                       h / 2 + std::sin(a) * h * 0.15f, w * 0.12f),
               col);
        return;
    }
    if (Has(name, "power_")) {
        // Glyph and hue are chosen by the same keyword order, so a name with several power
        // keywords is consistent: boost, ghost, shield, speed, then a default.
        const char* glyph = Has(name, "boost") ? ">" : Has(name, "ghost") ? "G" : Has(name, "shield") ? "S"
                            : Has(name, "speed") ? "+" : "!";
        float hue = Has(name, "boost") ? 30.0f : Has(name, "ghost") ? 260.0f : Has(name, "shield") ? 200.0f
                    : Has(name, "speed") ? 120.0f : 0.0f;
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(hue, 0.7f, 1, 0.8f));
        Outlined(c, Circle(w / 2, h / 2, w * 0.3f), Hsv(hue, 0.6f, 0.95f));
        Draw_Icon_Glyph(c, glyph, Rgba{1, 1, 1, 1});
        return;
    }
    if (Has(name, "fire")) {
        c.Glow(w / 2, h * 0.6f, w * 0.5f, Hsv(25, 0.9f, 1, 0.7f));
        Outlined(c, Polygon({w * 0.25f, h * 0.75f, w * 0.4f, h * 0.35f, w * 0.5f, h * 0.1f, w * 0.6f, h * 0.35f, w * 0.75f,
                             h * 0.75f, w / 2, h * 0.92f}),
                 Hsv(38, 0.9f, 1), 1);
        return;
    }
    if (Has(name, "slime")) {
        Outlined(c, Union(Circle(w / 2, h * 0.55f, w * 0.3f), Circle(w * 0.62f, h * 0.3f, w * 0.13f)), Hsv(95, 0.75f, 0.8f), 1);
        return;
    }
    if (Has(name, "wool")) {
        for (int i = 0; i < 5; ++i) Outlined(c, Circle(w * rng.Range(0.35f, 0.65f), h * rng.Range(0.35f, 0.65f), w * 0.18f), Rgba{0.97f, 0.97f, 0.95f, 1}, 1);
        return;
    }
    if (Has(name, "rune")) {
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(185, 0.8f, 1, 0.7f));
        c.Fill(Ring(w / 2, h / 2, w * 0.32f, 2), Hsv(185, 0.6f, 1));
        c.Fill(Star(w / 2, h / 2, 3, w * 0.3f, w * 0.1f, -PI / 2), Hsv(185, 0.4f, 1));
        return;
    }
    if (Has(name, "plank") || Has(name, "chest_piece") || Has(name, "arrow_pieces")) {
        float a = rng.Range(-0.6f, 0.6f);
        Outlined(c, Capsule(w / 2 - std::cos(a) * w * 0.35f, h / 2 - std::sin(a) * h * 0.35f,
                            w / 2 + std::cos(a) * w * 0.35f, h / 2 + std::sin(a) * h * 0.35f, w * 0.1f),
                 Hsv(30, 0.6f, 0.55f), 1);
        return;
    }
    if (Has(name, "polycrystal") || Has(name, "corrupt")) {
        Draw_Gem(c, Has(name, "corrupt") ? Hsv(300, 0.7f, 0.5f) : Hsv(280, 0.5f, 0.95f), 0.8f);
        return;
    }
    if (Has(name, "flower")) {
        // Petal hue steps 60 degrees per frame starting at 300.
        Rgba col = Hsv(float(frame) * 60.0f + 300.0f, 0.6f, 1);
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 2 * PI / 5;
            c.Fill(Circle(w / 2 + std::cos(a) * w * 0.2f, h / 2 + std::sin(a) * h * 0.2f, w * 0.16f), col);
        }
        c.Fill(Circle(w / 2, h / 2, w * 0.12f), Hsv(50, 0.9f, 1));
        return;
    }
    if (Has(name, "leaves")) {
        Outlined(c, Ellipse(w / 2, h / 2, w * 0.4f, h * 0.18f), Hsv(90.0f + float(frame) * 12.0f, 0.7f, 0.65f), 1);
        return;
    }
    if (Has(name, "bones")) {
        Outlined(c, Union(Capsule(w * 0.25f, h / 2, w * 0.75f, h / 2, 3), Union(Circle(w * 0.22f, h / 2, 5), Circle(w * 0.78f, h / 2, 5))),
                 Hsv(45, 0.1f, 0.93f), 1);
        return;
    }
    if (Has(name, "number")) {
        // One digit per frame, frame modulo 10, which pairs with the 10 frames
        // Animation_Frame_Count gives "particle_number".
        char digit[2] = {char('0' + frame % 10), 0};
        float size = h * 0.85f;
        float tw = Canvas::Text_Width(digit, size);
        // A dark copy offset 1.5 pixels right and down goes first as a drop shadow under the gold
        // digit.
        c.Text(digit, (w - tw) / 2 + 1.5f, h * 0.05f + 1.5f, size, Rgba{0, 0, 0, 0.8f});
        c.Text(digit, (w - tw) / 2, h * 0.05f, size, Hsv(48, 0.8f, 1));
        return;
    }
    if (Has(name, "meteorite")) {
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(20, 0.9f, 1, 0.6f));
        // Meteorites reuse the rock drawing over a fiery glow, with the same rng.
        Draw_Rock(c, name, rng);
        return;
    }
    // Rock and metal chips.
    Rgba col = Has(name, "metal") ? Hsv(205, 0.45f, 0.75f) : Has(name, "pot") ? Hsv(18, 0.6f, 0.65f) : Hsv(30, 0.15f, 0.55f);
    // "many" scatters five small chips at random centres; otherwise one large chip sits in the
    // middle.
    int pieces = Has(name, "many") ? 5 : 1;
    for (int i = 0; i < pieces; ++i) {
        float cx = pieces > 1 ? w * rng.Range(0.25f, 0.75f) : w / 2, cy = pieces > 1 ? h * rng.Range(0.25f, 0.75f) : h / 2;
        float r = (pieces > 1 ? 0.14f : 0.38f) * w;
        std::vector<float> xy;
        for (int k = 0; k < 5; ++k) {
            // Each vertex sits in its own fifth of the circle, jittered by at most 0.8 radians,
            // less than the 1.257 radian step, so the five points stay in angle order and the chip
            // outline never crosses itself.
            float a = float(k) / 5 * 2 * PI + rng.Range(0, 0.8f);
            xy.push_back(cx + std::cos(a) * r * rng.Range(0.6f, 1.0f));
            xy.push_back(cy + std::sin(a) * r * rng.Range(0.6f, 1.0f));
        }
        Outlined(c, Polygon(xy), col, 1);
    }
}

void Draw_Projectile(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // The arrow points towards +x: shaft, steel head at the right end, red fletching at the left.
    if (Has(name, "arrow")) {
        c.Fill(Capsule(w * 0.1f, h / 2, w * 0.8f, h / 2, 1.5f), Hsv(30, 0.5f, 0.5f));
        c.Fill(Polygon({w * 0.75f, h * 0.25f, w * 0.98f, h / 2, w * 0.75f, h * 0.75f}), Hsv(210, 0.1f, 0.75f));
        c.Fill(Polygon({w * 0.05f, h * 0.25f, w * 0.2f, h / 2, w * 0.05f, h * 0.75f}), Hsv(0, 0.6f, 0.85f));
        return;
    }
    if (Has(name, "missile")) {
        Outlined(c, Capsule(w * 0.2f, h / 2, w * 0.8f, h / 2, h * 0.2f), Hsv(0, 0.1f, 0.75f));
        c.Fill(Polygon({w * 0.05f, h * 0.15f, w * 0.3f, h / 2, w * 0.05f, h * 0.85f}), Hsv(0, 0.75f, 0.8f));
        return;
    }
    // Orb hue by keyword, checked in this order; no keyword gives red.
    float hue = Has(name, "corrupt") ? 300.0f : Has(name, "fire") ? 20.0f : Has(name, "robo") ? 190.0f
                : Has(name, "monstery") ? 275.0f : 0.0f;
    // Cannon balls are a dark grey orb with no glow.
    bool dark = Has(name, "cannon_ball");
    if (!dark) c.Glow(w / 2, h / 2, w * 0.5f, Hsv(hue, 0.8f, 1, 0.7f));
    // "big" projectiles use a larger orb radius, 0.32 of the width instead of 0.24.
    Outlined(c, Circle(w / 2, h / 2, w * (Has(name, "big") ? 0.32f : 0.24f)), dark ? Hsv(0, 0, 0.25f) : Hsv(hue, 0.5f, 1));
    c.Fill(Circle(w * 0.42f, h * 0.42f, w * 0.07f), Rgba{1, 1, 1, 0.8f});
    (void)rng;
}

void Draw_Weapon_Item(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "grenade")) {
        Outlined(c, Circle(w / 2, h * 0.58f, w * 0.32f), Hsv(100, 0.5f, 0.45f));
        c.Fill(Rounded_Box(w / 2, h * 0.22f, w * 0.12f, h * 0.08f, 2), Hsv(0, 0, 0.5f));
        return;
    }
    if (Has(name, "mine")) {
        // Only "_active" mines get the red light and glow.
        bool active = Has(name, "_active");
        Outlined(c, Ellipse(w / 2, h * 0.6f, w * 0.42f, h * 0.25f), Hsv(0, 0, 0.35f));
        c.Fill(Circle(w / 2, h * 0.5f, w * 0.1f), active ? Hsv(0, 0.9f, 1) : Hsv(0, 0, 0.55f));
        if (active) c.Glow(w / 2, h * 0.5f, w * 0.3f, Hsv(0, 0.9f, 1, 0.7f));
        return;
    }
    if (Has(name, "vortex")) {
        // Three rings with radii of 0.12, 0.24 and 0.36 of the width, each 20 degrees further
        // round the hue wheel.
        for (int i = 0; i < 3; ++i) c.Fill(Ring(w / 2, h / 2, w * (0.12f + 0.12f * float(i)), 2), Hsv(270 + 20.0f * float(i), 0.7f, 1, 0.8f));
        c.Fill(Circle(w / 2, h / 2, w * 0.08f), Rgba{0.05f, 0, 0.1f, 1});
        return;
    }
    // Default weapons are a glowing rod, cyan for orbital and gold otherwise.
    float hue = Has(name, "orbital") ? 185.0f : 45.0f;
    c.Glow(w / 2, h / 2, w * 0.5f, Hsv(hue, 0.8f, 1, 0.7f));
    Outlined(c, Capsule(w * 0.3f, h / 2, w * 0.7f, h / 2, h * 0.14f), Hsv(hue, 0.5f, 1), 1);
}

// ---- Body parts of the skeletal characters ----

void Draw_Body_Part(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    // The part takes its character's colour, so all parts of one character match.
    Rgba col = Character_Colour(name);
    // A little shift per part so neighbouring parts differ.
    col = Scale_Rgb(col, 0.9f + 0.2f * float(Hash_Name(name) % 100u) / 100.0f);
    // Light effects are a single glow and nothing else.
    if (Has(name, "glow") || Has(name, "inner_light") || Has(name, "shine") || Has(name, "holowing")) {
        c.Glow(w / 2, h / 2, std::min(w, h) * 0.5f, With_Alpha(Scale_Rgb(col, 1.3f), 0.9f));
        return;
    }
    if (Has(name, "gun_")) {
        // Empty guns lose the accent orb and show a grey stripe.
        bool empty = Has(name, "empty");
        Outlined(c, Rounded_Box(w * 0.45f, h * 0.45f, w * 0.38f, h * 0.18f, 4), Hsv(210, 0.12f, 0.55f));
        Outlined(c, Rounded_Box(w * 0.3f, h * 0.72f, w * 0.08f, h * 0.16f, 2), Hsv(30, 0.4f, 0.4f));
        Rgba accent = Hue_Of_Name(name, 0, 360, 0.8f, 1);
        if (!empty) c.Fill(Circle(w * 0.75f, h * 0.45f, h * 0.13f), accent);
        c.Fill(Rounded_Box(w * 0.45f, h * 0.42f, w * 0.2f, h * 0.05f, 1), empty ? Hsv(0, 0, 0.35f) : accent);
        return;
    }
    if (Has(name, "sword") || Has(name, "axe") || Has(name, "club") || Has(name, "staff") || Has(name, "sceptre")) {
        bool blurred = Has(name, "blurred");
        // Blade colour: gold, crystal, or steel; blurred copies only lower its alpha to 0.55.
        Rgba blade = Has(name, "gold") ? Hsv(46, 0.8f, 1) : Has(name, "crystal") ? Hsv(280, 0.5f, 1) : Hsv(210, 0.08f, 0.85f);
        if (blurred) blade.a = 0.55f;
        // The handle is drawn first for every weapon; the head depends on the name.
        c.Fill(Capsule(w / 2, h * 0.95f, w / 2, h * 0.35f, w * 0.07f), Hsv(30, 0.5f, 0.4f));
        if (Has(name, "axe"))
            Outlined(c, Union(Polygon({w / 2, h * 0.1f, w * 0.92f, h * 0.05f, w * 0.85f, h * 0.45f, w / 2, h * 0.38f}),
                              Polygon({w / 2, h * 0.12f, w * 0.12f, h * 0.08f, w * 0.18f, h * 0.38f, w / 2, h * 0.35f})),
                     blade);
        else if (Has(name, "club") || Has(name, "staff") || Has(name, "sceptre"))
            Outlined(c, Circle(w / 2, h * 0.22f, w * 0.28f), blade);
        else
            Outlined(c, Polygon({w * 0.4f, h * 0.7f, w * 0.42f, h * 0.1f, w / 2, h * 0.02f, w * 0.58f, h * 0.1f, w * 0.6f, h * 0.7f}),
                     blade, 1);
        return;
    }
    if (Has(name, "helmet") || Has(name, "crown") || Has(name, "headgear") || Has(name, "antlers") || Has(name, "horn")
        || Has(name, "hat")) {
        // Crowns are gold, rage helmets red, others a lighter version of the character colour.
        Rgba metal = Has(name, "crown") ? Hsv(46, 0.8f, 0.95f) : Has(name, "rage") ? Hsv(0, 0.8f, 0.9f) : Scale_Rgb(col, 1.1f);
        if (Has(name, "crown"))
            Outlined(c, Polygon({w * 0.1f, h * 0.85f, w * 0.1f, h * 0.2f, w * 0.3f, h * 0.5f, w / 2, h * 0.1f, w * 0.7f,
                                 h * 0.5f, w * 0.9f, h * 0.2f, w * 0.9f, h * 0.85f}),
                     metal);
        else if (Has(name, "antler") || Has(name, "horn"))
            Outlined(c, Polygon({w * 0.2f, h * 0.95f, w * 0.1f, h * 0.1f, w * 0.45f, h * 0.5f, w * 0.5f, h * 0.95f}), metal);
        else
            Outlined(c, Subtract(Ellipse(w / 2, h * 0.6f, w * 0.45f, h * 0.45f), Rounded_Box(w / 2, h, w, h * 0.25f, 0)),
                     metal);
        return;
    }
    // Heads share one face: oval, eyes, and a darker mouth.
    if (Has(name, "head") || Has(name, "skull") || Has(name, "face") || Has(name, "director")) {
        Outlined(c, Ellipse(w / 2, h * 0.52f, w * 0.42f, h * 0.42f), col);
        Eyes(c, w / 2, h * 0.48f, w * 0.14f, w * 0.08f);
        if (Has(name, "bear")) {
            Outlined(c, Circle(w * 0.18f, h * 0.18f, w * 0.12f), col, 1);
            Outlined(c, Circle(w * 0.82f, h * 0.18f, w * 0.12f), col, 1);
        }
        c.Fill(Ellipse(w / 2, h * 0.72f, w * 0.12f, h * 0.05f), Scale_Rgb(col, 0.45f));
        return;
    }
    if (Has(name, "eye") || Has(name, "iris")) {
        Outlined(c, Ellipse(w / 2, h / 2, w * 0.42f, h * 0.32f), Rgba{1, 1, 1, 1}, 1);
        c.Fill(Circle(w / 2, h / 2, std::min(w, h) * 0.2f), Scale_Rgb(col, 0.8f));
        c.Fill(Circle(w / 2, h / 2, std::min(w, h) * 0.09f), Rgba{0, 0, 0, 1});
        return;
    }
    // Hands and feet are an oval with three darker knuckle dots.
    if (Has(name, "hand") || Has(name, "fist") || Has(name, "foot") || Has(name, "boot") || Has(name, "paw")) {
        Outlined(c, Ellipse(w / 2, h / 2, w * 0.4f, h * 0.36f), Scale_Rgb(col, 0.85f));
        for (int i = -1; i <= 1; ++i) c.Fill(Circle(w / 2 + float(i) * w * 0.15f, h * 0.25f, w * 0.06f), Scale_Rgb(col, 0.6f));
        return;
    }
    if (Has(name, "wing") || Has(name, "feather") || Has(name, "leaf") || Has(name, "plumage") || Has(name, "cloth")
        || Has(name, "scarf") || Has(name, "collar") || Has(name, "cape")) {
        // One random tilt moves the second polygon point, so each wing or cloth part bends a
        // little differently.
        float a = rng.Range(-0.3f, 0.3f);
        Outlined(c, Polygon({w * 0.1f, h * 0.9f, w * (0.3f + a * 0.2f), h * 0.2f, w * 0.6f, h * 0.05f, w * 0.9f, h * 0.3f,
                             w * 0.7f, h * 0.7f}),
                 col);
        c.Fill(Capsule(w * 0.15f, h * 0.85f, w * 0.6f, h * 0.15f, 1), Scale_Rgb(col, 0.6f));
        return;
    }
    // Torso-like parts are a rounded box with a belt stripe.
    if (Has(name, "body") || Has(name, "chest") || Has(name, "coat") || Has(name, "center") || Has(name, "cabin")
        || Has(name, "hip") || Has(name, "skirt") || Has(name, "base") || Has(name, "trunk") || Has(name, "pedestal")) {
        Outlined(c, Rounded_Box(w / 2, h / 2, w * 0.44f, h * 0.44f, std::min(w, h) * 0.2f), col, 2);
        c.Fill(Rounded_Box(w / 2, h * 0.55f, w * 0.25f, h * 0.06f, 2), Scale_Rgb(col, 0.6f));
        return;
    }
    // Round trinkets; "cube" alone switches to a box and "dollar" adds a glyph.
    if (Has(name, "egg") || Has(name, "ball") || Has(name, "dollar") || Has(name, "cube") || Has(name, "stone")) {
        if (Has(name, "cube")) Outlined(c, Rounded_Box(w / 2, h / 2, w * 0.4f, h * 0.4f, 3), col);
        else Outlined(c, Ellipse(w / 2, h / 2, w * 0.38f, h * 0.44f), col);
        if (Has(name, "dollar")) Draw_Icon_Glyph(c, "$", Hsv(46, 0.8f, 1));
        return;
    }
    if (Has(name, "mouth") || Has(name, "jaw") || Has(name, "beak")) {
        Outlined(c, Ellipse(w / 2, h / 2, w * 0.42f, h * 0.3f), Scale_Rgb(col, 0.8f));
        c.Fill(Capsule(w * 0.25f, h / 2, w * 0.75f, h / 2, 1.5f), Rgba{0.2f, 0.05f, 0.05f, 1});
        return;
    }
    // Limbs and everything long: a capsule along the longer side.
    bool tall = h >= w;
    float r = (tall ? w : h) * 0.3f;
    Sdf limb = tall ? Capsule(w / 2, r + 2, w / 2, h - r - 2, r) : Capsule(r + 2, h / 2, w - r - 2, h / 2, r);
    Outlined(c, limb, col);
    // A darker band round the middle of the limb as a joint.
    c.Fill(tall ? Capsule(w / 2, h * 0.45f, w / 2, h * 0.55f, r * 0.7f) : Capsule(w * 0.45f, h / 2, w * 0.55f, h / 2, r * 0.7f),
           Scale_Rgb(col, 0.75f));
}

// ---- Unique game objects ----

void Draw_Unique_Object(Canvas& c, const std::string& name, Art_Random& rng) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "planet")) {
        // Planets take their hue from the trailing number, 51 degrees per step.
        Rgba col = Hsv(float(Trailing_Number(name)) * 51.0f, 0.6f, 0.85f);
        Outlined(c, Circle(w / 2, h / 2, w * 0.36f), col);
        c.Fill(Capsule(w * 0.2f, h * 0.45f, w * 0.75f, h * 0.4f, 2.5f), Scale_Rgb(col, 0.7f));
        // Odd numbers get a ring round the planet.
        if (Trailing_Number(name) % 2) c.Fill(Ring(w / 2, h / 2, w * 0.46f, 1.5f), Rgba{1, 1, 1, 0.7f});
        return;
    }
    if (Has(name, "cosmic_star")) {
        c.Glow(w / 2, h / 2, w * 0.5f, Hsv(50, 0.5f, 1, 0.9f));
        c.Fill(Star(w / 2, h / 2, 8, w * 0.4f, w * 0.12f, 0), Rgba{1, 1, 0.9f, 1});
        return;
    }
    if (Has(name, "crate")) {
        Rgba col = Hue_Of_Name(name, 220, 160, 0.5f, 0.7f);
        Outlined(c, Rounded_Box(w / 2, h / 2, w * 0.4f, h * 0.4f, 3), col);
        c.Fill(Capsule(w * 0.15f, h * 0.15f, w * 0.85f, h * 0.85f, 2), Scale_Rgb(col, 0.6f));
        c.Fill(Capsule(w * 0.85f, h * 0.15f, w * 0.15f, h * 0.85f, 2), Scale_Rgb(col, 0.6f));
        return;
    }
    if (Has(name, "shop_")) {
        // The item is everything after "shop_"; its hash drives both the glow and the orb colour.
        std::string item = name.substr(name.find("shop_") + 5);
        Outlined(c, Rounded_Box(w / 2, h * 0.85f, w * 0.4f, h * 0.1f, 3), Hsv(30, 0.5f, 0.45f));
        c.Glow(w / 2, h * 0.45f, w * 0.4f, With_Alpha(Hue_Of_Name(item, 0, 360, 0.6f, 1), 0.6f));
        Outlined(c, Circle(w / 2, h * 0.45f, w * 0.25f), Hue_Of_Name(item, 0, 360, 0.6f, 0.9f));
        // Subtracting 32 turns a lowercase ASCII first letter into its capital for the icon.
        std::string letter(1, char(item[0] - 32));
        Draw_Icon_Glyph(c, letter, Rgba{1, 1, 1, 1});
        return;
    }
    // Checked before "portal" because button names also contain that key.
    if (Has(name, "portal_button")) {
        Rgba col = Has(name, "disabled") ? Hsv(0, 0, 0.45f) : Has(name, "down") ? Hsv(120, 0.7f, 0.7f) : Hsv(0, 0.7f, 0.85f);
        Outlined(c, Ellipse(w / 2, h * 0.6f, w * 0.44f, h * 0.3f), Hsv(0, 0, 0.35f));
        // A pressed button sits lower, at 0.6 instead of 0.48 of the height, and turns green.
        Outlined(c, Ellipse(w / 2, Has(name, "down") ? h * 0.6f : h * 0.48f, w * 0.3f, h * 0.2f), col);
        return;
    }
    if (Has(name, "portal")) {
        // Locked portals are grey, complete ones gold, the rest purple.
        Rgba col = Has(name, "locked") ? Hsv(0, 0, 0.4f) : Has(name, "complete") ? Hsv(46, 0.8f, 1) : Hsv(270, 0.6f, 0.9f);
        Outlined(c, Ring(w / 2, h / 2, w * 0.36f, w * 0.06f), Hsv(30, 0.3f, 0.55f));
        c.Fill(Circle(w / 2, h / 2, w * 0.3f), With_Alpha(col, 0.75f));
        return;
    }
    if (Has(name, "memory")) {
        c.Glow(w / 2, h * 0.4f, w * 0.45f, Hsv(190, 0.6f, 1, 0.6f));
        Outlined(c, Polygon({w * 0.3f, h * 0.95f, w * 0.35f, h * 0.2f, w / 2, h * 0.05f, w * 0.65f, h * 0.2f, w * 0.7f, h * 0.95f}),
                 Hsv(200, 0.3f, 0.7f));
        c.Fill(Circle(w / 2, h * 0.4f, w * 0.08f), Hsv(190, 0.6f, 1));
        return;
    }
    if (Has(name, "teddy")) {
        Rgba col = Hsv(28, 0.55f, 0.65f);
        Outlined(c, Ellipse(w / 2, h * 0.68f, w * 0.3f, h * 0.26f), col);
        Outlined(c, Circle(w / 2, h * 0.32f, w * 0.22f), col);
        Outlined(c, Circle(w * 0.32f, h * 0.14f, w * 0.08f), col, 1);
        Outlined(c, Circle(w * 0.68f, h * 0.14f, w * 0.08f), col, 1);
        Eyes(c, w / 2, h * 0.3f, w * 0.08f, w * 0.04f);
        return;
    }
    if (Has(name, "completion_marker") || Has(name, "ending_portal")) {
        c.Fill(Capsule(w * 0.3f, h * 0.95f, w * 0.3f, h * 0.1f, 2.5f), Hsv(0, 0, 0.4f));
        Outlined(c, Polygon({w * 0.32f, h * 0.1f, w * 0.9f, h * 0.2f, w * 0.32f, h * 0.35f}), Hsv(120, 0.7f, 0.75f));
        c.Fill(Star(w * 0.55f, h * 0.22f, 5, w * 0.08f, w * 0.035f, -PI / 2), Rgba{1, 1, 1, 1});
        return;
    }
    // Unmatched unique objects fall back to the statue drawing.
    Draw_Stone_Object(c, name, rng);
}

// ---- Interface ----

void Draw_Ui(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // Dark translucent panel shared by several interface pieces.
    Rgba panel = {0.1f, 0.12f, 0.2f, 0.85f};
    Rgba gold = Hsv(44, 0.7f, 0.95f);
    // Nine-slice frames: a one-pixel inset border shape and a white body inset four pixels,
    // leaving a three-pixel border whose corner radius matches.
    if (Has(name, "9slice")) {
        bool boss = Has(name, "boss");
        c.Fill(Rounded_Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 14), boss ? Hsv(0, 0.7f, 0.35f) : Rgba{0.2f, 0.2f, 0.25f, 1});
        c.Fill(Rounded_Box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 11), boss ? Hsv(0, 0.15f, 0.98f) : Rgba{1, 1, 1, 1});
        return;
    }
    if (Has(name, "pointer")) {
        bool boss = Has(name, "boss");
        // Pointer: a triangle from the top edge down to the bottom centre, with a lighter inner
        // triangle five pixels shorter.
        c.Fill(Polygon({w * 0.05f, 0, w * 0.95f, 0, w / 2, h}), boss ? Hsv(0, 0.7f, 0.35f) : Rgba{0.2f, 0.2f, 0.25f, 1});
        c.Fill(Polygon({w * 0.15f, 0, w * 0.85f, 0, w / 2, h - 5}), boss ? Hsv(0, 0.15f, 0.98f) : Rgba{1, 1, 1, 1});
        return;
    }
    // Only non-timed bar names come here; timed ones reach the branches further down.
    if ((Has(name, "bar_bg") || Has(name, "bar_top")) && !Has(name, "timed")) {
        // A bar with slanted ends: its art spans u 0.02 to 0.98 and each end
        // leans over 0.06 of the width, as the HUD's bar records cut it.
        const bool top = Has(name, "bar_top");
        // The fill art is inset three pixels on every side so the background bar shows round it as
        // a rim.
        const float inset = top ? 3.0f : 0.0f;
        // Example for a 320-wide top: x0 = 6.4 + 3 = 9.4, x1 = 313.6 - 3 = 310.6, lean = 19.2 -
        // 1.5 = 17.7.
        const float x0 = w * 0.02f + inset, x1 = w * 0.98f - inset, lean = w * 0.06f - inset * 0.5f;
        // A parallelogram: the top edge starts lean pixels right of x0 and the bottom edge stops
        // lean pixels left of x1, so both ends slant the same way.
        const auto shape = Polygon({x0 + lean, inset, x1, inset, x1 - lean, h - inset, x0, h - inset});
        if (!top) {
            c.Fill(shape, panel);
            return;
        }
        Rgba fill = Has(name, "boss") ? Hsv(0, 0.8f, 0.9f) : Has(name, "spirit") ? Hsv(185, 0.7f, 1)
                    : Has(name, "shielded") ? Hsv(210, 0.6f, 1) : Hsv(110, 0.75f, 0.85f);
        // Vertical shading: the colour is scaled by 1.25 at the top down to 0.75 at the bottom,
        // alpha kept.
        c.Fill(shape, [&](float, float y) { return Scale_Rgb(fill, 1.25f - 0.5f * y / h); });
        return;
    }
    if (Has(name, "timed_bar")) {
        // Tinted by the HUD in the icon's colour.
        c.Fill(Rounded_Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, std::min(w, h) * 0.45f), [&](float, float y) {
            // White with a light top-to-bottom falloff (1.1 to 0.8), so the HUD's tint shows
            // through.
            return Scale_Rgb(Rgba{1, 1, 1, 1}, 1.1f - 0.3f * y / h);
        });
        return;
    }
    // A plain bar_bg only gets here when it also contains "timed", since the earlier branch takes
    // the rest.
    if (Has(name, "bar_bg") || Has(name, "timed_interior") || Has(name, "text_background") || Has(name, "loot_bg")) {
        c.Fill(Rounded_Box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, std::min(w, h) * 0.45f), panel);
        return;
    }
    if (Has(name, "rage")) {
        Rgba fire = Hsv(15, 0.9f, 1);
        // The glow sprite is the halo alone; the other rage sprites are a disc, lit or dark, with
        // an R.
        if (Has(name, "glow")) {
            c.Glow(w / 2, h / 2, w * 0.5f, With_Alpha(fire, 0.9f));
            return;
        }
        Outlined(c, Circle(w / 2, h / 2, w * 0.42f), Has(name, "lit") ? fire : Rgba{0.25f, 0.1f, 0.1f, 1});
        Draw_Icon_Glyph(c, "R", Rgba{1, 1, 1, 1});
        return;
    }
    if (Has(name, "particle_star")) {
        c.Fill(Star(w / 2, h / 2, 5, w * 0.48f, w * 0.2f, -PI / 2), gold);
        return;
    }
    if (Has(name, "chain_effect")) {
        c.Glow(w / 2, h / 2, w * 0.5f, With_Alpha(gold, 0.8f));
        c.Fill(Ring(w / 2, h / 2, w * 0.35f, 3), gold);
        return;
    }
    if (Has(name, "main_icon_bg")) {
        Outlined(c, Circle(w / 2, h / 2, w * 0.45f), panel);
        c.Fill(Ring(w / 2, h / 2, w * 0.42f, 2), gold);
        return;
    }
    // Icons: a disc in the icon's colour with a letter.
    std::string key = name;
    // Strips a known HUD prefix so the letter and hue come from the icon's own name; the prefixes
    // are mutually exclusive at the start of a name, so at most one applies.
    for (const char* prefix : {"hud_gift_icon_", "hud_weapon_icon_", "hud_touch_icon_", "hud_icon_"})
        if (Starts(name, prefix)) key = name.substr(std::strlen(prefix));
    // Hashing the stripped key keeps an icon's colour the same under any of these prefixes.
    Rgba col = Hue_Of_Name(key, 0, 360, 0.65f, 0.85f);
    // Touch icons are a translucent disc with a white ring instead of a coloured tile.
    if (Has(name, "touch")) {
        c.Fill(Circle(w / 2, h / 2, w * 0.46f), Rgba{1, 1, 1, 0.35f});
        c.Fill(Ring(w / 2, h / 2, w * 0.44f, 2.5f), Rgba{1, 1, 1, 0.9f});
    } else {
        Outlined(c, Rounded_Box(w / 2, h / 2, w * 0.44f, h * 0.44f, w * 0.16f), col, 2);
    }
    // Lowercase ASCII first letters are capitalised; anything else is used as it is.
    std::string letter(1, char(key[0] >= 'a' && key[0] <= 'z' ? key[0] - 32 : key[0]));
    Draw_Icon_Glyph(c, letter, Rgba{1, 1, 1, 1});
}

// ---- Lights, shadows, trails, ground splats ----

void Draw_Light(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "flare_horz")) {
        c.Paint([&](float x, float y) {
            // Offsets normalised so each edge of the canvas is at distance 1.
            float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
            // Product of two linear fall-offs, squared for alpha: the centre gives 1, and halfway
            // to a side gives 0.5 before squaring, 0.25 after.
            float v = Clamp01(1 - std::fabs(dx)) * Clamp01(1 - std::fabs(dy));
            return Rgba{1, 1, 1, v * v};
        });
        return;
    }
    if (Has(name, "flare_star")) {
        // Two rays per period of the cosine: cos(2a) peaks at 0, pi/2, pi and 3pi/2, giving four
        // rays; with 6, cos(3a) peaks every pi/3.
        int rays = Has(name, "_2") ? 6 : 4;
        c.Paint([&](float x, float y) {
            float dx = x - w / 2, dy = y - h / 2;
            float r = std::hypot(dx, dy) / (w / 2);
            float a = std::atan2(dy, dx);
            // Raising the cosine to the 24th power keeps only narrow spikes round each peak.
            float ray = std::pow(std::fabs(std::cos(a * float(rays) / 2)), 24.0f);
            // A 0.25 base keeps a soft core between the rays; the factor 1.2 and the clamp
            // saturate the middle.
            float v = Clamp01(1 - r) * (0.25f + ray) * 1.2f;
            return Rgba{1, 1, 1, Clamp01(v)};
        });
        return;
    }
    bool rays = Has(name, "rays");
    c.Paint([&](float x, float y) {
        float dx = x - w / 2, dy = y - h / 2;
        // Radius normalised by half the width, so the light reaches zero at the left and right
        // edges.
        float r = std::hypot(dx, dy) / (w / 2);
        float v = Clamp01(1 - r);
        // Smoothstep of the linear fall-off, for a soft edge without a kink at the centre.
        v = v * v * (3 - 2 * v);
        // Twelve bright lobes modulate the light between 0.6 and 1.0.
        if (rays) v *= 0.8f + 0.2f * std::cos(std::atan2(dy, dx) * 12);
        // Test lights replace the fall-off with eight alternating bands at full and half strength,
        // still fading with radius.
        if (Has(name, "test")) v = r < 1 ? (int(r * 8) % 2 ? 0.5f : 1.0f) * (1 - r) : 0;
        return Rgba{1, 1, 1, Clamp01(v)};
    });
}

void Draw_Shadow(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    // A larger k makes the shadow solid over more of its radius: with 2 it is full inside half the
    // radius, with 6 out to about 0.83.
    float k = Has(name, "sharp") ? 6.0f : 2.0f;
    c.Paint([&](float x, float y) {
        float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        float r = std::sqrt(dx * dx + dy * dy);
        float v = Clamp01((1 - r) * k);
        v = v * v * (3 - 2 * v);
        // Shadows are black with alpha capped at 0.8.
        return Rgba{0, 0, 0, v * 0.8f};
    });
}

// A strip along x: bright along the middle, fading to the long edges.
void Draw_Trail(Canvas& c, const std::string& name, int frame) {
    float w = float(c.Width()), h = float(c.Height());
    if (Has(name, "lightning")) {
        // A fresh generator per name and frame, so each frame of an animated bolt gets its own
        // zigzag.
        Art_Random rng(Hash_Name(name) + uint32_t(frame) * 7919u);
        float y = h / 2;
        bool fade = Has(name, "fade");
        for (int i = 0; i < 16; ++i) {
            float x0 = w * float(i) / 16, x1 = w * float(i + 1) / 16;
            // Every joint jumps up to 0.3 of the height from the middle except the last, which
            // returns there, so the bolt starts and ends at mid height.
            float ny = i == 15 ? h / 2 : h / 2 + rng.Range(-h * 0.3f, h * 0.3f);
            // Fading bolts drop their alpha along x, from 1 at the first segment to 1/16 at the
            // last.
            float a = fade ? 1 - float(i) / 16 : 1;
            // A wide faint glow capsule under a thin bright core for each segment.
            c.Fill(Capsule(x0, y, x1, ny, h * 0.16f), Hsv(200, 0.6f, 1, 0.35f * a));
            c.Fill(Capsule(x0, y, x1, ny, h * 0.05f), Rgba{0.9f, 0.97f, 1, a});
            y = ny;
        }
        return;
    }
    bool debug = Has(name, "debug");
    bool tiny = Has(name, "tiny");
    bool glowy = Has(name, "glowy");
    bool sword = Has(name, "sword");
    Rgba tint = Has(name, "gold") ? Hsv(45, 0.6f, 1) : Has(name, "enemy") ? Hsv(0, 0.7f, 1) : Rgba{1, 1, 1, 1};
    c.Paint([&](float x, float y) {
        // Tent profile across the strip: 1 on the middle line, 0 at the top and bottom edges.
        float v = 1 - std::fabs((y - h / 2) / (h / 2));
        // Tiny trails keep only the inner half of the profile, narrowing the strip.
        if (tiny) v = Clamp01(v * 2 - 1);
        v = v * v * (3 - 2 * v);
        // Three slow brightness ripples along glowy trails.
        if (glowy) v *= 0.75f + 0.25f * std::sin(x / w * 2 * PI * 3);
        if (sword || Has(name, "bw")) {
            // Two waves across the width, moved a quarter period per frame, so four frames make
            // one full cycle.
            float phase = x / w * 4 * PI - float(frame) * PI / 2;
            v *= 0.55f + 0.45f * std::sin(phase);
        }
        // Debug trails replace the profile with an 8-pixel checkerboard.
        if (debug) v = ((int(x / 8) + int(y / 8)) % 2) ? 1.0f : 0.4f;
        return Rgba{tint.r, tint.g, tint.b, Clamp01(v)};
    });
}

void Draw_Ground_Splat(Canvas& c, const std::string& name) {
    float w = float(c.Width()), h = float(c.Height());
    Rgba white{1, 1, 1, 1};
    // Direction splats are a right-pointing arrow of a shaft and head.
    if (Has(name, "direction")) {
        c.Fill(Polygon({w * 0.1f, h * 0.25f, w * 0.6f, h * 0.25f, w * 0.6f, h * 0.05f, w * 0.95f, h / 2, w * 0.6f, h * 0.95f,
                        w * 0.6f, h * 0.75f, w * 0.1f, h * 0.75f}),
               white);
        return;
    }
    if (Has(name, "impact")) {
        c.Fill(Ring(w / 2, h / 2, w * 0.44f, w * 0.04f), white);
        c.Fill(Circle(w / 2, h / 2, w * 0.4f), Rgba{1, 1, 1, 0.3f});
        return;
    }
    // Default splat is a ring, with a pointer tip at the top for player direction markers.
    c.Fill(Ring(w / 2, h / 2, w * 0.42f, w * 0.05f), white);
    if (Has(name, "player_direction"))
        c.Fill(Polygon({w / 2, h * 0.02f, w * 0.62f, h * 0.2f, w * 0.38f, h * 0.2f}), white);
}

struct Size_Rule {
    // Substring matched against the full name, path included.
    const char* key;
    int width, height;
};

// First match wins; sizes in atlas pixels (a map cell is about 120 of them).
const Size_Rule SIZE_RULES[] = {
    {"shadow_basic_large", 128, 64}, {"shadow_basic_building", 128, 80}, {"shadow_tree", 96, 48},
    {"shadow_", 64, 32},     {"tree_huge", 160, 200}, {"tree_stump", 64, 56},   {"tree_", 112, 140},   {"boss_final_portal", 192, 192},
    {"wall_", 96, 112},      {"buildings/", 128, 144}, {"boss/boss_6_ground", 96, 64}, {"boss/", 80, 80},
    {"bush", 72, 64},        {"rock_", 72, 64},        {"light_plant", 56, 88}, {"flag_mega", 96, 160},
    {"flag", 64, 112},       {"column", 56, 120},      {"statue", 80, 112},   {"tent", 112, 96},
    {"wagon", 112, 80},      {"prisoner_container", 96, 112}, {"healing_fountain", 112, 96},
    {"sarcophagus", 80, 96}, {"grave", 56, 64},        {"objects/", 64, 64},  {"grass/base", 24, 48},
    {"grass/endpoint_half", 16, 36}, {"grass/endpoint", 20, 44}, {"megadiamond", 56, 56}, {"loot/", 36, 36},
    {"gift/", 56, 56},       {"meteorite", 72, 72},    {"particle_cloud", 64, 64}, {"particle_", 32, 32},
    {"projectile_missile", 48, 24}, {"projectile_arrow", 48, 16}, {"projectile_", 32, 32}, {"power_ball", 56, 56},
    {"proto_", 64, 64},      {"weapons/", 32, 32},     {"collectable_spirit", 40, 40}, {"debug_trimmed", 64, 64},
    {"game_uniques/cosmic_planet", 80, 80}, {"game_uniques/shop_", 72, 96}, {"game_uniques/", 80, 96},
    {"_body", 64, 72},       {"_chest", 64, 64},       {"head", 56, 56},      {"skull", 56, 56},
    {"face", 48, 48},        {"wing", 72, 56},         {"feather", 24, 56},   {"tail", 24, 64},
    {"sword", 24, 72},       {"axe", 40, 72},          {"staff", 24, 80},     {"sceptre", 24, 80},
    {"club", 28, 72},        {"gun_", 64, 32},         {"leg", 20, 44},       {"thigh", 22, 40},
    {"arm", 18, 40},         {"elbow", 20, 28},        {"shoulder", 32, 28},  {"hand", 24, 24},
    {"fist", 24, 24},        {"foot", 28, 18},         {"boot", 28, 20},      {"eye", 24, 20},
    {"director", 96, 128},   {"cosmos_god", 64, 64},   {"meta_god", 56, 56},  {"images_uniques/boss_portal", 80, 96},
    {"images_uniques/", 48, 48}, {"images_main/", 32, 32},
    // Interface
    {"hud_boss_bar", 512, 28}, {"hud_health_bar", 320, 28}, {"hud_spirit_bar", 256, 20}, {"hud_icon_timed", 14, 64},
    {"hud_large_text_background", 256, 64}, {"hud_loot_bg", 160, 40}, {"hud_main_icon_bg", 96, 96},
    {"hud_rage", 96, 96},    {"hud_particle_star", 24, 24}, {"hud_chain_effect", 96, 96}, {"hud_", 64, 64},
    {"sb_boss_9slice", 48, 48}, {"sb_default_9slice", 48, 48}, {"sb_", 24, 20},
    // Lights, shadows, trails, splats
    {"flare_horz", 256, 32}, {"flare", 128, 128},      {"point_light_ground_tiny", 64, 64},
    {"point_light", 128, 128}, {"lightning", 256, 32}, {"trail_tiny", 128, 8},
    {"trail_", 128, 32},     {"warning", 64, 64},      {"player_", 64, 64},
};

// Linear first-match scan: specific keys sit before general ones, so "shadow_basic_large" wins
// over "shadow_". Matching is anywhere in the name, so "objects/rock_1" takes the "rock_" size 72
// by 64 before "objects/" is reached.
void Frame_Size(const std::string& name, int& width, int& height) {
    for (const Size_Rule& rule : SIZE_RULES)
        if (Has(name, rule.key)) {
            width = rule.width;
            height = rule.height;
            return;
        }
    // Names matching no rule get a 48 by 48 frame.
    width = 48;
    height = 48;
}

}  // namespace

Sprite_Picture Draw_Named_Sprite(const std::string& name) {
    Sprite_Picture picture;
    int width = 0, height = 0;
    // The frame size comes first; every routine below scales its shapes to this canvas.
    Frame_Size(name, width, height);
    picture.canvas = Canvas(width, height);
    Canvas& c = picture.canvas;
    // Seeded by the name, so rebuilding the same sprite repeats its random jitter.
    Art_Random rng(Hash_Name(name));
    // Standing sprites get a pivot near their bottom at the end; the branches clear this for
    // floating or flat art.
    bool standing = true;  // props stand on their bottom edge
    if (Starts(name, "objects/") || Starts(name, "buildings/")) {
        if (Has(name, "water_") || Has(name, "portal_ground_marker")) standing = false;
        if (Starts(name, "buildings/")) Draw_Building(c, name, rng);
        else Draw_Object(c, name, rng);
    } else if (Starts(name, "boss/")) {
        // Tentacles are drawn under a fixed name, so they take boss_2's colour and reach the limb
        // fallback of Draw_Body_Part.
        if (Has(name, "tentacle")) Draw_Body_Part(c, "boss_2_tentacle_limb", rng);
        else if (Has(name, "ground_deco")) Draw_Rock(c, name, rng), standing = false;
        else if (Has(name, "ball") || Has(name, "bomb")) Draw_Projectile(c, name, rng);
        else Draw_Building(c, name, rng);
    } else if (Starts(name, "images_main/") || Starts(name, "images_uniques/")) {
        Draw_Body_Part(c, name, rng);
        standing = false;
    } else if (Starts(name, "game_uniques/")) {
        Draw_Unique_Object(c, name, rng);
        // Planets and stars float; other unique objects stand.
        standing = !Has(name, "planet") && !Has(name, "star");
    } else if (Starts(name, "loot/")) {
        Draw_Loot(c, name, rng);
    } else if (Starts(name, "gift/")) {
        // Gift boxes: a hashed colour box with a white ribbon and two bow loops.
        Rgba col = Hue_Of_Name(name, 0, 360, 0.7f, 0.9f);
        Outlined(c, Rounded_Box(c.Width() / 2.0f, c.Height() * 0.6f, c.Width() * 0.38f, c.Height() * 0.3f, 3), col);
        c.Fill(Rounded_Box(c.Width() / 2.0f, c.Height() * 0.6f, c.Width() * 0.06f, c.Height() * 0.3f, 1), Rgba{1, 1, 1, 1});
        c.Fill(Ellipse(c.Width() * 0.38f, c.Height() * 0.25f, c.Width() * 0.12f, c.Height() * 0.07f), Rgba{1, 1, 1, 1});
        c.Fill(Ellipse(c.Width() * 0.62f, c.Height() * 0.25f, c.Width() * 0.12f, c.Height() * 0.07f), Rgba{1, 1, 1, 1});
    } else if (Starts(name, "grass/")) {
        // Blades stand on their feet (pivot at the bottom edge): pointed green tufts.
        float w = float(width), h = float(height);
        Rgba col = Hsv(100 + float(Trailing_Number(name)) * 3, 0.55f, 0.75f);
        int blades = Has(name, "half") ? 2 : 3;
        for (int i = 0; i < blades; ++i) {
            // Blade bases spread from 0.25 to 0.75 of the width: three blades at 0.25, 0.5 and
            // 0.75, two at 0.25 and 0.75.
            float x = w * (0.25f + 0.5f * float(i) / float(blades > 1 ? blades - 1 : 1));
            float tip = w * rng.Range(0.1f, 0.9f);
            // Each blade is a triangle from the bottom edge to a random tip, with its own
            // brightness from 0.85 to 1.15.
            c.Fill(Polygon({x - w * 0.14f, h, tip, h * rng.Range(0.0f, 0.25f), x + w * 0.14f, h}), Scale_Rgb(col, rng.Range(0.85f, 1.15f)));
        }
        // Grass returns early with its pivot on the bottom edge, skipping the 0.9 pivot below.
        picture.pivot_y = 1.0f;
        return picture;
    } else if (Starts(name, "particle_") || Starts(name, "meteorite")) {
        Draw_Particle(c, name, rng, 0);
        standing = false;
    } else if (Starts(name, "projectile_") || Starts(name, "power_ball")) {
        // Power balls reuse the particle drawing under a fixed particle name, which takes the
        // default "!" glyph.
        if (Starts(name, "power_ball")) Draw_Particle(c, "particle_power_ball", rng, 0);
        else Draw_Projectile(c, name, rng);
        standing = false;
    } else if (Starts(name, "weapons/")) {
        Draw_Weapon_Item(c, name);
        standing = false;
    } else if (Starts(name, "collectable_spirit")) {
        c.Glow(width / 2.0f, height / 2.0f, width * 0.5f, Hsv(170, 0.7f, 1, 0.9f));
        c.Fill(Circle(width / 2.0f, height / 2.0f, width * 0.18f), Hsv(170, 0.3f, 1));
        standing = false;
    } else if (Starts(name, "proto_")) {
        c.Fill(Rounded_Box(width / 2.0f, height / 2.0f, width * 0.48f, height * 0.48f, 2), Hsv(Has(name, "cube") ? 30.0f : 200.0f, 0.3f, 0.8f));
        c.Fill(Ring(width / 2.0f, height / 2.0f, width * 0.3f, 1), Rgba{0, 0, 0, 0.5f});
        standing = false;
    } else if (Starts(name, "debug_trimmed")) {
        // Content pushed into one corner (or the middle) of a larger frame.
        float w = float(width), h = float(height);
        // The content square goes to a quarter or three quarters of the width by the side keys,
        // otherwise the middle.
        float cx = Has(name, "_l") ? w * 0.25f : Has(name, "_r") ? w * 0.75f : w / 2;
        float cy = Has(name, "u") && !Has(name, "center") ? h * 0.25f : Has(name, "d") && !Has(name, "center") ? h * 0.75f : h / 2;
        Outlined(c, Rounded_Box(cx, cy, w * 0.18f, h * 0.18f, 2), Hsv(300, 0.9f, 1));
        standing = false;
    } else if (Starts(name, "hud_") || Starts(name, "sb_")) {
        Draw_Ui(c, name);
        standing = false;
    } else if (Starts(name, "flare") || Starts(name, "point_light")) {
        Draw_Light(c, name);
        standing = false;
    } else if (Starts(name, "shadow_")) {
        Draw_Shadow(c, name);
        standing = false;
    } else if (Starts(name, "lightning") || Starts(name, "trail_")) {
        Draw_Trail(c, name, 0);
        standing = false;
    } else if (Has(name, "warning") || Starts(name, "player_")) {
        Draw_Ground_Splat(c, name);
        standing = false;
    } else {
        Draw_Generic_Prop(c, name, rng);
    }
    // Only standing sprites get a pivot set here.
    if (standing) picture.pivot_y = 0.9f;
    return picture;
}

// ---- Animations ----

namespace {

struct Pose {
    // Lift of the drawn body above the ground point, in pixels.
    float bob = 0;        // pixels up
    // Rotation of the body about its feet.
    float lean = 0;       // radians
    float scale = 1;
    float alpha = 1;
    float leg_phase = 0;  // radians
    // Colour mixed into the body by its alpha; zero alpha leaves it unchanged.
    Rgba flash{1, 1, 1, 0};
    // Draws three small stars circling above the head.
    bool stars = false;
    float glow = 0;       // warning / magic glow strength
};

// The character is drawn upright on a separate canvas of the same size, then composited once with
// the pose's rotation, scale, lift, alpha and flash; glow and stars go on the target canvas before
// and after it.
void Draw_Character(Canvas& c, const std::string& character, const Pose& pose) {
    int size = c.Width();
    Canvas body(size, size);
    float w = float(size), h = float(size);
    Rgba col = Character_Colour(character);
    // Leg swing in pixels, up to 0.08 of the width either way, following the sine of the leg
    // phase.
    float legs = std::sin(pose.leg_phase) * w * 0.08f;
    // A leg is a capsule from hip height to the foot, shifted sideways by swing.
    auto leg = [&](float x, float swing) {
        Outlined(body, Capsule(x, h * 0.7f, x + swing, h * 0.9f, w * 0.05f), Scale_Rgb(col, 0.7f), 1);
    };
    if (Has(character, "spider")) {
        for (int i = 0; i < 4; ++i) {
            // Alternate legs swing opposite ways.
            float s = (i % 2 ? 1.0f : -1.0f) * legs;
            body.Fill(Capsule(w * 0.5f, h * 0.65f, w * (0.1f + 0.1f * float(i)) + s, h * 0.9f, 1.6f), Scale_Rgb(col, 0.6f));
            body.Fill(Capsule(w * 0.5f, h * 0.65f, w * (0.9f - 0.1f * float(i)) - s, h * 0.9f, 1.6f), Scale_Rgb(col, 0.6f));
        }
        Outlined(body, Ellipse(w / 2, h * 0.62f, w * 0.28f, h * 0.18f), col);
        Eyes(body, w * 0.62f, h * 0.58f, w * 0.05f, w * 0.03f, {0.9f, 0.1f, 0.1f, 1});
    } else if (Has(character, "sheep")) {
        // Paired legs get opposite swings so they step in turn.
        leg(w * 0.35f, legs), leg(w * 0.65f, -legs);
        Sdf wool = Ellipse(w / 2, h * 0.55f, w * 0.3f, h * 0.2f);
        for (int i = 0; i < 6; ++i) wool = Union(wool, Circle(w * (0.28f + 0.09f * float(i)), h * (i % 2 ? 0.4f : 0.68f), w * 0.1f));
        Outlined(body, wool, col);
        Outlined(body, Ellipse(w * 0.8f, h * 0.48f, w * 0.1f, h * 0.08f), Hsv(0, 0, 0.2f), 1);
    } else if (Has(character, "skeledog")) {
        leg(w * 0.3f, legs), leg(w * 0.65f, -legs);
        Outlined(body, Capsule(w * 0.28f, h * 0.6f, w * 0.68f, h * 0.6f, h * 0.1f), col);
        Outlined(body, Ellipse(w * 0.78f, h * 0.45f, w * 0.13f, h * 0.1f), col);
        Eyes(body, w * 0.8f, h * 0.43f, w * 0.04f, w * 0.025f, {0.9f, 0.2f, 0.1f, 1});
    } else if (Has(character, "bombshroom") || Has(character, "fire") || Has(character, "smoke")) {
        if (Has(character, "smoke")) {
            for (int i = 0; i < 4; ++i) body.Glow(w * (0.4f + 0.06f * float(i)), h * (0.7f - 0.12f * float(i)), w * 0.25f, Rgba{0.5f, 0.5f, 0.55f, 0.6f});
        } else if (Has(character, "fire")) {
            body.Glow(w / 2, h * 0.6f, w * 0.45f, Hsv(25, 0.9f, 1, 0.8f));
            Outlined(body, Polygon({w * 0.3f, h * 0.85f, w * 0.35f, h * 0.45f, w / 2, h * 0.15f, w * 0.65f, h * 0.45f, w * 0.7f, h * 0.85f}),
                     Hsv(40, 0.9f, 1), 1);
        } else {
            Outlined(body, Rounded_Box(w / 2, h * 0.75f, w * 0.1f, h * 0.15f, 3), Hsv(40, 0.15f, 0.92f));
            Outlined(body, Ellipse(w / 2, h * 0.48f, w * 0.32f, h * 0.2f), col);
            Eyes(body, w / 2, h * 0.5f, w * 0.08f, w * 0.04f);
        }
    } else if (Has(character, "rollerball") || Has(character, "glowy") || Has(character, "shockblob")
               || Has(character, "butterfly") || Has(character, "escaper")) {
        if (Has(character, "glowy") || Has(character, "shockblob")) body.Glow(w / 2, h * 0.55f, w * 0.45f, With_Alpha(col, 0.7f));
        if (Has(character, "butterfly")) {
            // Wing width follows |cos(leg_phase)| between 0.4 and 1.0 of its full size, so the
            // wings open and close as the phase advances.
            float flap = 0.4f + 0.6f * std::fabs(std::cos(pose.leg_phase));
            Outlined(body, Ellipse(w * 0.32f, h / 2, w * 0.2f * flap, h * 0.25f), col, 1);
            Outlined(body, Ellipse(w * 0.68f, h / 2, w * 0.2f * flap, h * 0.25f), col, 1);
            body.Fill(Capsule(w / 2, h * 0.35f, w / 2, h * 0.65f, 2), Rgba{0.15f, 0.1f, 0.1f, 1});
        } else {
            if (Has(character, "escaper")) leg(w * 0.4f, legs), leg(w * 0.6f, -legs);
            Outlined(body, Circle(w / 2, h * 0.55f, w * 0.28f), col);
            Eyes(body, w * 0.56f, h * 0.5f, w * 0.08f, w * 0.05f);
            if (Has(character, "rollerball")) body.Fill(Ring(w / 2, h * 0.55f, w * 0.2f, 1.5f), Scale_Rgb(col, 0.6f));
        }
    } else if (Has(character, "robo") || Has(character, "bulletorama") || Has(character, "placeholder")) {
        leg(w * 0.4f, legs), leg(w * 0.6f, -legs);
        Outlined(body, Rounded_Box(w / 2, h * 0.5f, w * 0.26f, h * 0.22f, 4), col);
        body.Fill(Rounded_Box(w * 0.56f, h * 0.45f, w * 0.14f, h * 0.06f, 2), Hsv(0, 0.9f, 1));
        if (Has(character, "bulletorama")) Outlined(body, Capsule(w * 0.6f, h * 0.55f, w * 0.9f, h * 0.55f, 3), Hsv(0, 0, 0.3f), 1);
        if (Has(character, "electro")) body.Fill(Star(w / 2, h * 0.25f, 4, w * 0.1f, w * 0.04f, 0), Hsv(55, 0.9f, 1));
        if (Has(character, "placeholder")) Draw_Icon_Glyph(body, "?", Rgba{1, 1, 1, 1});
    } else {
        // People, bears and skeletons: legs, body, head, and a weapon by name.
        leg(w * 0.42f, legs), leg(w * 0.58f, -legs);
        Outlined(body, Rounded_Box(w / 2, h * 0.55f, w * 0.17f, h * 0.17f, 5), col);
        // Skeletons are bone white, bears use their fur colour, others a skin tone.
        Rgba skin = Has(character, "skellington") ? Hsv(45, 0.1f, 0.95f) : Has(character, "bear") ? col : Hsv(28, 0.4f, 0.9f);
        Outlined(body, Circle(w / 2, h * 0.3f, w * 0.15f), skin);
        if (Has(character, "bear")) {
            Outlined(body, Circle(w * 0.38f, h * 0.17f, w * 0.05f), col, 1);
            Outlined(body, Circle(w * 0.62f, h * 0.17f, w * 0.05f), col, 1);
        }
        Eyes(body, w * 0.54f, h * 0.29f, w * 0.05f, w * 0.03f);
        Rgba steel = Hsv(210, 0.08f, 0.85f);
        // Held item by keyword, first match wins: bow, staff with orb, axe, or a default blade.
        if (Has(character, "archer"))
            body.Fill(Ring(w * 0.72f, h * 0.5f, w * 0.16f, 1.4f), Hsv(30, 0.6f, 0.45f));
        else if (Has(character, "mage") || Has(character, "fire_bomber"))
            body.Fill(Capsule(w * 0.72f, h * 0.8f, w * 0.72f, h * 0.25f, 1.8f), Hsv(30, 0.5f, 0.4f)),
                body.Fill(Circle(w * 0.72f, h * 0.22f, w * 0.06f), Has(character, "fire") ? Hsv(20, 0.9f, 1) : Hsv(190, 0.8f, 1));
        else if (Has(character, "woodcutter") || Has(character, "bear"))
            body.Fill(Capsule(w * 0.7f, h * 0.7f, w * 0.78f, h * 0.3f, 1.8f), Hsv(30, 0.5f, 0.4f)),
                Outlined(body, Polygon({w * 0.76f, h * 0.25f, w * 0.92f, h * 0.28f, w * 0.88f, h * 0.42f, w * 0.78f, h * 0.38f}), steel, 1);
        else
            body.Fill(Capsule(w * 0.7f, h * 0.65f, w * 0.8f, h * 0.28f, 2.0f), steel);
        // Knights and rage soldiers add a helmet: a circle over the head with its lower band cut
        // away.
        if (Has(character, "knight") || Has(character, "rage"))
            Outlined(body, Subtract(Circle(w / 2, h * 0.27f, w * 0.16f), Rounded_Box(w / 2, h * 0.4f, w * 0.2f, h * 0.08f, 0)),
                     Has(character, "rage") ? Hsv(0, 0.8f, 0.9f) : steel, 1);
    }
    // The ground point sits at 0.92 of the height; the feet are pinned there so lean turns the
    // body about them.
    float cx = w / 2, ground = h * 0.92f;
    // Warning glow goes under the body.
    if (pose.glow > 0) c.Glow(cx, h * 0.5f, w * 0.5f, Hsv(0, 0.8f, 1, pose.glow));
    // The pivot (cx, ground) of the body canvas is placed at (cx, ground - bob), so positive bob
    // lifts the body.
    c.Draw_Transformed(body, cx, ground, cx, ground - pose.bob, pose.lean, pose.scale, pose.scale, pose.alpha, pose.flash);
    if (pose.stars)
        for (int i = 0; i < 3; ++i) {
            // The stars are spaced a third of a turn apart and rotate with leg_phase.
            float a = pose.leg_phase + float(i) * 2 * PI / 3;
            c.Fill(Star(cx + std::cos(a) * w * 0.2f, h * 0.12f + std::sin(a) * h * 0.04f, 5, w * 0.06f, w * 0.025f, 0),
                   Hsv(52, 0.8f, 1));
        }
}

// Frame size in pixels for a character's square canvas; fire characters other than spiders and
// bombers get 48.
int Unit_Frame_Size(const std::string& character) {
    if (Has(character, "bear") || Has(character, "woodcutter")) return 64;
    if (Has(character, "butterfly")) return 32;
    if (Has(character, "fire") && !Has(character, "spider") && !Has(character, "bomber")) return 48;
    if (Has(character, "smoke") || Has(character, "attack_spikes")) return 48;
    return 56;
}

}  // namespace

// The first matching rule wins, so "particle_number" is checked before "particle_" and gets one
// frame per digit.
int Animation_Frame_Count(const std::string& base_name) {
    if (Starts(base_name, "trail_")) return 4;
    if (Starts(base_name, "particle_number")) return 10;
    if (Starts(base_name, "particle_")) return 4;
    if (Has(base_name, "-run")) return 6;
    if (Has(base_name, "-death")) return 5;
    if (Has(base_name, "-spawn")) return 5;
    if (Has(base_name, "-hit")) return 3;
    if (Has(base_name, "butterfly")) return 4;
    if (Has(base_name, "fire-") || Has(base_name, "smoke-")) return 6;
    return 4;
}

// Returns true only for butterfly names and names starting with "fire-" or "smoke-".
bool Animation_Closes_On_First_Frame(const std::string& base_name) {
    return Has(base_name, "butterfly") || Starts(base_name, "fire-") || Starts(base_name, "smoke-");
}

Sprite_Picture Draw_Animation_Frame(const std::string& base_name, int frame, int count) {
    Sprite_Picture picture;
    // The name's hash plus a per-frame offset, so each frame has its own random values while
    // staying the same across builds.
    Art_Random rng(Hash_Name(base_name) + uint32_t(frame) * 2654435761u);
    // Trails and particles use fixed frame sizes and take the frame index directly.
    if (Starts(base_name, "trail_")) {
        picture.canvas = Canvas(128, 32);
        Draw_Trail(picture.canvas, base_name, frame);
        return picture;
    }
    if (Starts(base_name, "particle_")) {
        picture.canvas = Canvas(32, 32);
        Draw_Particle(picture.canvas, base_name, rng, frame);
        return picture;
    }
    // The name splits at its first dash into character and action: "bear-run" gives "bear" and
    // "run"; without a dash the action is empty and falls to the idle pose.
    size_t dash = base_name.find('-');
    std::string character = dash == std::string::npos ? base_name : base_name.substr(0, dash);
    std::string action = dash == std::string::npos ? "" : base_name.substr(dash + 1);
    int size = Unit_Frame_Size(character);
    picture.canvas = Canvas(size, size);
    // t goes from 0 on the first frame to 1 on the last: five frames give 0, 0.25, 0.5, 0.75 and
    // 1. A single frame gives 0.
    float t = count > 1 ? float(frame) / float(count - 1) : 0.0f;
    // cycle stops one step short of a full turn, so a looping animation does not repeat its first
    // frame: six frames advance 60 degrees each.
    float cycle = float(frame) / float(count) * 2 * PI;
    Pose pose;
    if (character == "attack_spikes") {
        Canvas& c = picture.canvas;
        float w = float(size), h = float(size);
        for (int i = 0; i < 3; ++i) {
            float x = w * (0.25f + 0.25f * float(i));
            // Spikes grow with t; the middle one rises to 0.2 of the height on the last frame, the
            // outer ones to 0.375.
            float top = h * (0.9f - 0.7f * t * (i == 1 ? 1.0f : 0.75f));
            Outlined(c, Polygon({x - w * 0.08f, h * 0.92f, x, top, x + w * 0.08f, h * 0.92f}), Hsv(280, 0.3f, 0.6f), 1);
        }
        return picture;
    }
    if (Has(action, "run") || Has(action, "attack_move")) {
        pose.leg_phase = cycle;
        pose.bob = std::fabs(std::sin(cycle)) * float(size) * 0.05f;
        pose.lean = 0.08f;
    } else if (Has(action, "death")) {
        // Deaths tip over to about 1.45 radians, fade to 0.4 alpha and shrink to 0.85 by the last
        // frame.
        pose.lean = t * 1.45f;
        pose.alpha = 1 - 0.6f * t;
        pose.scale = 1 - 0.15f * t;
        // Escapes rise by 0.3 of the frame and shrink to half instead of falling.
        if (Has(action, "escape")) pose.lean = 0, pose.bob = t * float(size) * 0.3f, pose.scale = 1 - 0.5f * t;
        if (Has(action, "win")) pose.lean = 0, pose.bob = std::sin(t * PI) * float(size) * 0.15f, pose.alpha = 1;
    } else if (Has(action, "hit")) {
        pose.lean = -0.25f * std::sin(t * PI);
        // A red flash that rises and falls with sin over the frames.
        pose.flash = {1, 0.2f, 0.2f, 0.7f * std::sin(t * PI + 0.3f)};
    } else if (Has(action, "stun")) {
        pose.stars = true;
        pose.leg_phase = cycle;
        pose.lean = 0.08f * std::sin(cycle);
    } else if (Has(action, "spawn") || Has(action, "wakeup")) {
        pose.scale = 0.35f + 0.65f * t;
        pose.alpha = 0.4f + 0.6f * t;
    } else if (Has(action, "warning") || Has(action, "howl") || Has(action, "prepare")) {
        // Glow pulses between 0.25 and 0.7 over one cycle, while the scale breathes by 6 percent.
        pose.glow = 0.25f + 0.45f * (0.5f + 0.5f * std::sin(cycle));
        pose.scale = 1 + 0.06f * std::sin(cycle);
        if (Has(action, "howl")) pose.lean = -0.2f;
    } else if (Has(action, "cast") || Has(action, "shock")) {
        pose.glow = 0.6f * std::sin(t * PI);
        pose.flash = {0.6f, 0.9f, 1, 0.5f * std::sin(t * PI)};
    } else if (Has(action, "sleep")) {
        pose.lean = 1.4f;
        pose.bob = std::sin(cycle) * 1.5f;
    } else {
        // Idles and loops: a gentle breath.
        pose.bob = (0.5f + 0.5f * std::sin(cycle)) * float(size) * 0.03f;
        pose.scale = 1 + 0.02f * std::sin(cycle);
        pose.leg_phase = Has(character, "butterfly") || Has(character, "fire") ? cycle : 0;
        if (Has(action, "random")) pose.lean = 0.12f * std::sin(cycle);
    }
    // Fire characters flicker twice per loop, scaling between 0.8 and 1.0 of the pose's scale.
    if (Has(character, "fire") && !Has(character, "spider") && !Has(character, "bomber")) pose.scale *= 0.9f + 0.1f * std::sin(cycle * 2);
    Draw_Character(picture.canvas, character, pose);
    return picture;
}
