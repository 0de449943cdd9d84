#pragma once
// A linked GLSL program. Every shader text is "#version 120", the platform
// define and an empty line, then a caller's prefix, then the caller's source.
// Main thread only.
#include <cstdint>

#include "engine/core/string_fixed.h"

#include <memory>

struct Resource_Entry;

class Shader_Program {
public:
    Shader_Program() = default;
    virtual ~Shader_Program();
    Shader_Program(const Shader_Program&) = delete;
    Shader_Program& operator=(const Shader_Program&) = delete;

    virtual void Use() const;

    // Compiles both shaders (the second even when the first fails) and links
    // them. Failures are logged with the driver's message; the program stays 0.
    void Build(const char* vertex_prefix, const char* vertex_source, const char* fragment_prefix,
               const char* fragment_source);
    bool Is_Valid() const { return program != 0; }
    int Get_Attrib_Location(const char* name) const;
    int Get_Uniform_Location(const char* name) const;

    uint32_t program = 0;
    uint32_t vertex_shader = 0;
    uint32_t fragment_shader = 0;
};

// Returns the shader name, or 0 after logging the numbered text and the
// driver's message. `type` is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER.
uint32_t Compile_Shader(const char* prefix, const char* source, int type);
// Logs "GLSL Error: <info log>" of a shader or a program.
void Log_Info_Log(uint32_t object);

// Builds the full shader text as Compile_Shader does (cut at 16383 characters).
enum { SHADER_TEXT_CAPACITY = 16384 };
using Shader_Text = String_Fixed<SHADER_TEXT_CAPACITY>;
void Compose_Shader_Text(Shader_Text& destination, const char* prefix, const char* source);

// The program behind a resource handle; null while it has no data.
const Shader_Program* Shader_Program_Of(const std::shared_ptr<Resource_Entry>& handle);
