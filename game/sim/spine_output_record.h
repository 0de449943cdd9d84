#pragma once
// A skeleton entity as the Spine pass draws it: the triangles of its current
// pose with texture coordinates and premultiplied colours, its texture, its
// position and its sprite colour (the damage and shield flashes). The frame
// output holds one per visible skeleton instance.
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
