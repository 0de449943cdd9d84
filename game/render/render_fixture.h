#pragma once
// A known picture for the end-to-end checks of the render passes: one item for
// each of the sprite, skeleton-mesh, overlay, health-bar, speech-balloon, HUD
// and the two debug-list passes, each at its own place on the screen in its own
// colour, added to a frame output (HOLLOWMERE_TEST_RENDER_FIXTURE). Also the
// camera view the camera builds, for frames that have none yet.
#include <glm/vec3.hpp>

#include <cstdint>

class Sprite_Database;
struct Camera_View;
struct Simulator_Frame_Output;

enum Render_Fixture_Item : int32_t {
    FIXTURE_SPRITE,
    FIXTURE_SPINE,
    FIXTURE_OVERLAY,
    FIXTURE_HEALTH_BAR,
    FIXTURE_SPEECH_BALLOON,
    FIXTURE_HUD,
    FIXTURE_WORLD_VECTORS,
    FIXTURE_SCREEN_VECTORS,
    FIXTURE_ITEM_COUNT
};

// Where an item shows, in the camera's screen units (x within [-aspect, aspect],
// y from -1 at the top to 1 at the bottom), and the colour it shows there.
// Sprites from the atlas are tinted with the colour: their pixels carry only its
// channels.
struct Render_Fixture_Place {
    float x, y;
    float r, g, b;
};
extern const Render_Fixture_Place RENDER_FIXTURE_PLACES[FIXTURE_ITEM_COUNT];

struct Render_Fixture_Assets {
    const Sprite_Database* sprites = nullptr;
    int16_t sprite_id = -1;       // an atlas sprite for the sprite and overlay items
    uint32_t white_texture = 0;   // GL name of a white texture for the mesh and the 2D quads
};

// The camera view of the game's default camera looking at `target`, on a screen
// of `aspect` (width / height), for a level of `level_size` cells.
void Make_Camera_View(Camera_View& view, const glm::vec3& target, float aspect, int32_t level_width,
                      int32_t level_height);

// The ground point at the camera target's height that the camera shows at
// screen point (sx, sy).
glm::vec3 Ground_Under_Screen_Point(const Camera_View& view, float sx, float sy);
// The point at height z that the camera shows at screen point (sx, sy).
glm::vec3 Point_Under_Screen_Point(const Camera_View& view, float sx, float sy, float z);

// Adds the fixture's items to the frame. A frame whose camera was never built
// (no view height) gets the default camera over the level's centre.
void Add_Render_Fixture(Simulator_Frame_Output& output, const Render_Fixture_Assets& assets, float aspect);
