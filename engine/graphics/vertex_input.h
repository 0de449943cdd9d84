#pragma once
// How the render passes feed programs: vertex layouts bound to attribute
// names, uniform tables bound to the active uniforms, and vertex buffers mapped
// anew every frame. Main thread only.
#include <cstdint>

class Shader_Program;

struct Vertex_Attribute {
    const char* name;  // GLSL attribute name
    int offset;        // bytes into the vertex
    int type;          // GL component type, e.g. GL_FLOAT
    int components;
    bool normalised;
    int divisor;  // 0 = per vertex
    int stride;   // the same in every entry of one table
};

enum { VERTEX_LAYOUT_MAX_ATTRIBUTES = 16 };

struct Vertex_Layout {
    int stride = 0;
    const Vertex_Attribute* attributes = nullptr;
    int attribute_count = 0;
    int locations[VERTEX_LAYOUT_MAX_ATTRIBUTES] = {};
    int location_count = 0;

    // Looks up each attribute's location in table order (-1 for one the program
    // does not use). Tables longer than 16 entries are cut (and logged).
    void Bind_Locations(const Shader_Program& program, const Vertex_Attribute* table, int count);
    // Points each used attribute at the bound array buffer.
    void Apply() const;
    void Disable() const;
};

struct Uniform_Entry {
    const char* name;  // GLSL uniform name (an array by its bare name)
    int type;
    int location;
    int size;
};

enum { UNIFORM_TABLE_CAPACITY = 32 };

struct Uniform_Table {
    Uniform_Entry* entries[UNIFORM_TABLE_CAPACITY] = {};
    int count = 0;

    // Fills type, location and size of every entry the program uses; entries it
    // does not use keep their values. Active uniforms missing from the table are logged.
    void Bind(const Shader_Program& program);
};

// The map helpers of the vertex buffers that passes write anew every frame.
// Creates an array buffer of `bytes` (GL_DYNAMIC_DRAW, no data); nothing stays bound.
uint32_t GL_Create_Stream_Buffer(int64_t bytes);
// Binds the buffer as the array buffer and, while the tweak
// engine__render_util__explicit_buffer_orphan is on, gives it fresh storage of
// `bytes` first; then maps `bytes` for writing with invalidation, explicit flush
// and no synchronisation. Null when GL refuses (or `bytes` is not positive).
void* GL_Map_Stream_Buffer(uint32_t buffer, int64_t bytes);
// Flushes the first `written` bytes and unmaps. The buffer stays bound.
void GL_Unmap_Stream_Buffer(uint32_t buffer, int64_t written);
void GL_Delete_Stream_Buffer(uint32_t& buffer);
