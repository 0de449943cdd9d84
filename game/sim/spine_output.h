#pragma once
// A skeleton entity as the Spine pass draws it: the triangles of its current
// pose with texture coordinates and premultiplied colours, its texture, its
// position and its sprite colour (the damage and shield flashes).
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Spine_Skeleton_Instance;

enum { SPINE_OUTPUT_INDEX_CAPACITY = 512, SPINE_OUTPUT_VERTEX_CAPACITY = 256, SPINE_MESH_VERTEX_CAPACITY = 128 };

struct Spine_Vertex {
    float x, y, u, v, r, g, b, a;
};

struct Spine_Output_Record {
    int32_t texture_name;  // a copy of the attachments' texture: name, width, height, channels
    float texture_width;
    float texture_height;
    int32_t texture_channels;
    uint16_t indices[SPINE_OUTPUT_INDEX_CAPACITY];
    int32_t index_count;
    Spine_Vertex vertices[SPINE_OUTPUT_VERTEX_CAPACITY];
    int32_t vertex_count;
    glm::vec3 position;
    glm::vec4 colour;  // rgb tint, w the flash's additive strength
};

// Zero counts, texture {-1, -1, -1, 0}: what a record is before it is built.
void Clear_Spine_Output_Record(Spine_Output_Record& record);

// Appends the instance's visible attachments in draw order (regions and
// meshes) to a cleared record; the record takes the texture of its first drawn
// attachment. An attachment that does not fit the record's budgets is left
// out, logged once per skeleton.
void Build_Spine_Vertices(const Spine_Skeleton_Instance& instance, Spine_Output_Record& record);

// An entity's sprite colour from what it has of: its lighting tint, the time
// since it was last hit (its health record) and its shield flash countdown.
// rgb is the colour to tint with, w the additive strength of the flash. A hit
// flashes fully for a moment and fades out; a shield flash replaces it.
glm::vec4 Compute_Sprite_Color(const glm::vec3* lighting, const float* time_since_hit, const float* shield_countdown);
