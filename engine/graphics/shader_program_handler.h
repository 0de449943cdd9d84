#pragma once
// Builds "Shader_Program" assets on the main thread from three text
// dependencies: the shared common source, the vertex and the fragment source.
// The quality define line goes in front of the common source in both shaders.
#include <string>

#include "engine/resources/resource_types.h"

class Shader_Program_Handler : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    // Null when a source is missing or the program does not build; a reload
    // then keeps the old program.
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;

    // Set once, before anything loads ("#define QUALITY_MAX" and the like).
    void Set_Define_Line(const char* line) { define_line = line ? line : ""; }
    int Get_Program_Count() const { return program_count; }

private:
    std::string define_line;
    int program_count = 0;
};
