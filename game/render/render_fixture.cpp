/*
 * Builds a renderer test scene: Make_Camera_View fills a Camera_View for a fixed orthographic
 * camera looking diagonally down at a target, and Add_Render_Fixture places one item of each
 * drawable kind at a fixed screen position, tinted from RENDER_FIXTURE_PLACES. World items are
 * placed by projecting a screen point back into the world with Point_Under_Screen_Point, which
 * inverts the screen factors Make_Camera_View stores. HUD and balloon quads go through Add_Quad,
 * which drops overflow and skips a repeat of the last quad.
 */
#include "game/render/render_fixture.h"

#include <cmath>

#include "engine/core/view_matrix.h"
#include "engine/graphics/blend_mode.h"
#include "game/sim/frame_output.h"

#include <glm/gtc/matrix_transform.hpp>

// Each entry is a screen x, y and an r, g, b tint, indexed by the FIXTURE_ constants, so the order
// must match them.
const Render_Fixture_Place RENDER_FIXTURE_PLACES[FIXTURE_ITEM_COUNT] = {
    {-0.9f, -0.45f, 1.0f, 0.0f, 0.0f},   // sprite: red
    {-0.3f, -0.45f, 0.0f, 1.0f, 0.0f},   // skeleton mesh: green
    {0.3f, -0.45f, 0.0f, 0.0f, 1.0f},    // overlay sprite: blue
    {0.9f, -0.45f, 1.0f, 1.0f, 0.0f},    // health bar: its yellow fill (left half)
    {-0.9f, 0.45f, 0.0f, 1.0f, 1.0f},    // speech balloon: cyan
    {-0.3f, 0.45f, 1.0f, 0.0f, 1.0f},    // HUD: magenta
    {0.3f, 0.45f, 1.0f, 0.5f, 0.0f},     // world debug list: orange
    {0.9f, 0.45f, 1.0f, 1.0f, 1.0f},     // screen debug list: white
};

namespace {

constexpr float SQRT_2 = 1.41421356f;

// The HUD and balloon batches are rebuilt by their own writers; where none runs
// yet, the batch keeps the quad a frame before added, which is not added twice.
void Add_Quad(Quad_Batch& batch, uint32_t texture, const Render_Fixture_Place& place, float half) {
    // A full batch drops the quad rather than overflowing its fixed arrays.
    if (batch.command_count >= QUAD_BATCH_MAX_COMMANDS || batch.vertex_count + 4 > QUAD_BATCH_MAX_VERTICES) return;
    if (batch.command_count > 0 && batch.vertex_count >= 4) {
        // The last vertex written is a quad's top-right corner (ix 1, iy 1), so matching it and
        // the last command's texture identifies the same quad added before.
        const Quad_Vertex& last = batch.vertices[batch.vertex_count - 1];
        if (batch.commands[batch.command_count - 1].texture == texture && last.x == place.x + half &&
            last.y == place.y + half && last.r == place.r && last.g == place.g && last.b == place.b)
            return;
    }
    batch.commands[batch.command_count++] = Quad_Draw_Command{bm_alpha, texture, 1};
    const float xs[2] = {place.x - half, place.x + half}, ys[2] = {place.y - half, place.y + half};
    // Corners go (x0,y0), (x0,y1), (x1,y0), (x1,y1) with uv equal to ix, iy, which is why corner 3
    // is the one compared for repeats.
    for (int corner = 0; corner < 4; ++corner) {
        const int ix = corner / 2, iy = corner % 2;
        batch.vertices[batch.vertex_count++] =
            Quad_Vertex{xs[ix], ys[iy], float(ix), float(iy), place.r, place.g, place.b, 1.0f};
    }
}

}  // namespace

void Make_Camera_View(Camera_View& view, const glm::vec3& target, float aspect, int32_t level_width,
                      int32_t level_height) {
    const float angle = 30.0f / 180.0f * 3.14159265f;
    const float height = 13.0f, distance = 50.0f, z_near = 1.0f, z_far = 100.0f;
    // q = tan 30° x √2 ≈ 0.8165 and n = √(q² + 2) ≈ 1.633, so the direction ≈ (-0.612, -0.612,
    // -0.5) is a unit vector down the map diagonal, 30° below horizontal.
    const float q = std::tan(angle) * SQRT_2;
    const float n = std::sqrt(q * q + 2.0f);
    const glm::vec3 direction(-1.0f / n, -1.0f / n, -q / n);
    // The eye sits 50 units back along that direction; with z_near 1 and z_far 100 the target lies
    // mid-depth.
    const glm::vec3 eye = target - direction * distance;
    view.view = glm::lookAt(eye, target, glm::vec3(0.0f, 0.0f, 1.0f));
    // 13 world units of height are visible and the width scales with aspect: aspect 16/9 shows
    // about 23.1 across.
    view.projection = glm::ortho(-height * aspect * 0.5f, height * aspect * 0.5f, -height * 0.5f, height * 0.5f,
                                 z_near, z_far);
    view.view_projection = view.projection * view.view;
    // Screen space spans -aspect to aspect across and -1 to 1 up.
    view.screen = Make_View_Matrix_2D(glm::vec4(-aspect, -1.0f, aspect, 1.0f), 0.0f, -1.0f);
    view.target = target;
    view.view_direction = direction;
    view.view_height = height;
    view.camera_angle = angle;
    view.pixel_scale = 1.0f / 768.0f;
    view.aspect = aspect;
    // These factors map world offsets from the target to screen units: √2/13 per unit of y minus
    // x, sin 30° x √2/13 per unit of x plus y, and -2 cos 30°/13 per unit of height;
    // Point_Under_Screen_Point divides by the first two.
    view.screen_factors[0] = SQRT_2 / height;
    view.screen_factors[1] = std::sin(angle) * SQRT_2 / height;
    view.screen_factors[2] = -2.0f * std::cos(angle) / height;
    // The target's own diagonal coordinates, from which screen positions are measured.
    view.diagonal[0] = target.y - target.x;
    view.diagonal[1] = target.x + target.y;
    view.target_z = target.z;
    view.half_height_a = height * 0.5f * 0.70710677f;
    view.half_height_b = -height * 0.5f / std::sin(angle) * 0.70710677f;
    view.depth_offset = target.z * std::cos(angle) * -SQRT_2;
    Set_View_Cell_Range(view, glm::ivec2(level_width, level_height));
}

void Add_Render_Fixture(Simulator_Frame_Output& output, const Render_Fixture_Assets& assets, float aspect) {
    Camera_View& view = output.camera_view;
    // A view never set (height zero, negative or NaN) is built here around the level centre, or
    // (8, 8) when the level has no size.
    if (!(view.view_height > 0.0f)) {
        const int32_t w = output.level.cell_width, h = output.level.cell_height;
        const glm::vec3 centre(w > 0 ? float(w) * 0.5f : 8.0f, h > 0 ? float(h) * 0.5f : 8.0f, 0.0f);
        Make_Camera_View(view, centre, aspect, w, h);
    }
    const Render_Fixture_Place* places = RENDER_FIXTURE_PLACES;

    const Render_Fixture_Place& sprite_place = places[FIXTURE_SPRITE];
    if (Sprite_Instance* sprite = output.sprites.Append()) {
        *sprite = Sprite_Instance();
        sprite->position = Ground_Under_Screen_Point(view, sprite_place.x, sprite_place.y);
        sprite->colour = glm::vec4(sprite_place.r, sprite_place.g, sprite_place.b, 1.0f);
        sprite->scale = glm::vec2(2.0f);
        sprite->sprite_id = assets.sprite_id;
    }

    const Render_Fixture_Place& mesh_place = places[FIXTURE_SPINE];
    if (Spine_Output_Record* mesh = output.spine_instances.Push()) {
        mesh->texture_name = int32_t(assets.white_texture);
        // A 120-unit square in the mesh's local units; every vertex samples the texture at (0.5,
        // 0.5), so the white texture yields a flat tint.
        const float corners[4][2] = {{-60.0f, 60.0f}, {-60.0f, -60.0f}, {60.0f, 60.0f}, {60.0f, -60.0f}};
        for (int i = 0; i < 4; ++i)
            mesh->vertices[i] = Spine_Vertex{corners[i][0], corners[i][1], 0.5f, 0.5f, mesh_place.r, mesh_place.g,
                                             mesh_place.b, 1.0f};
        // Two triangles, (0,1,2) and (1,2,3), over the corner order above.
        const uint16_t indices[6] = {0, 1, 2, 1, 2, 3};
        for (int i = 0; i < 6; ++i) mesh->indices[i] = indices[i];
        mesh->vertex_count = 4;
        mesh->index_count = 6;
        mesh->position = Ground_Under_Screen_Point(view, mesh_place.x, mesh_place.y);
        mesh->colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }

    const Render_Fixture_Place& overlay_place = places[FIXTURE_OVERLAY];
    if (Overlay_Sprite_Instance* overlay = output.overlay_sprites.Push()) {
        *overlay = Overlay_Sprite_Instance();
        overlay->position = Ground_Under_Screen_Point(view, overlay_place.x, overlay_place.y);
        overlay->colour = glm::vec4(overlay_place.r, overlay_place.g, overlay_place.b, 1.0f);
        overlay->scale = 1.5f;
        overlay->sprite_id = assets.sprite_id;
    }

    const Render_Fixture_Place& bar_place = places[FIXTURE_HEALTH_BAR];
    if (Health_Bar_Instance* bar = output.health_bars.Push()) {
        // The fill covers the left half: the place is a quarter of the bar in.
        bar->position = Ground_Under_Screen_Point(view, bar_place.x + 0.08f, bar_place.y);
        bar->size = glm::vec2(0.32f, 0.08f);
        bar->fill = 0.5f;
        bar->bar_colour = glm::vec3(bar_place.r, bar_place.g, bar_place.b);
        bar->border_size = 0.01f;
        bar->background_colour = glm::vec3(0.2f);
    }

    // Half-size 0.1 gives 0.2-unit squares in the batch's coordinates.
    Add_Quad(output.speech_balloon_draw_list, assets.white_texture, places[FIXTURE_SPEECH_BALLOON], 0.1f);
    Add_Quad(output.hud_draw_list, assets.white_texture, places[FIXTURE_HUD], 0.1f);

    const Render_Fixture_Place& world_place = places[FIXTURE_WORLD_VECTORS];
    // The world debug list lies flat at height 0, whatever the ground there.
    const glm::vec3 ground = Point_Under_Screen_Point(view, world_place.x, world_place.y, 0.0f);
    const glm::vec4 orange(world_place.r, world_place.g, world_place.b, 1.0f);
    // A 1.2-unit square in world x and y around that point.
    output.debug_vectors.Add_Locked({VECTOR_RECTANGLE, ground.x - 0.6f, ground.y - 0.6f, ground.x + 0.6f,
                                     ground.y + 0.6f, orange, orange, 0.0f, output.debug_vectors.line_width, 1, {}});

    const Render_Fixture_Place& screen_place = places[FIXTURE_SCREEN_VECTORS];
    const glm::vec4 white(screen_place.r, screen_place.g, screen_place.b, 1.0f);
    Vector_List& fine = output.fine_debug_vectors;
    // The fine list takes screen coordinates directly: a 0.2-unit square round the place.
    fine.Add_Locked({VECTOR_RECTANGLE, screen_place.x - 0.1f, screen_place.y - 0.1f, screen_place.x + 0.1f,
                     screen_place.y + 0.1f, white, white, 0.0f, fine.line_width, 1, {}});
}

glm::vec3 Ground_Under_Screen_Point(const Camera_View& view, float sx, float sy) {
    // Uses the target's height, so on uneven ground the point may sit above or below the terrain.
    return Point_Under_Screen_Point(view, sx, sy, view.target_z);
}

glm::vec3 Point_Under_Screen_Point(const Camera_View& view, float sx, float sy, float z) {
    // Inverts the projection: sx gives y - x, sy less the height term gives x + y, then x and y
    // are half their difference and sum. With the target at (8, 8, 0), screen (0, 0) at z 0 gives
    // y - x = 0 and x + y = 16, so (8, 8, 0).
    const float y_minus_x = sx / view.screen_factors[0] + view.diagonal[0];
    const float x_plus_y = (sy - (z - view.target_z) * view.screen_factors[2]) / view.screen_factors[1] + view.diagonal[1];
    return glm::vec3((x_plus_y - y_minus_x) * 0.5f, (x_plus_y + y_minus_x) * 0.5f, z);
}
