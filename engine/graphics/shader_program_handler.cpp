/*
 * Turns three loaded text resources into a Shader_Program. Load has no file of its own to read, so
 * the work happens in Prepare; Free deletes what Prepare made, and program_count follows how many
 * are alive.
 */
#include "engine/graphics/shader_program_handler.h"

#include "engine/core/log.h"
#include "engine/graphics/asset_data.h"
#include "engine/graphics/shader_program.h"

Resource_Buffer Shader_Program_Handler::Allocate_Buffer(int32_t) { return Resource_Buffer{}; }

void* Shader_Program_Handler::Load(const Resource_Description&, Resource_Buffer buffer) {
    Free_Resource_Buffer(buffer);
    return nullptr;
}

void* Shader_Program_Handler::Prepare(void*, const Resource_Handle* dependencies, int32_t dependency_count) {
    // Dependencies are read in order: common, vertex, fragment; any beyond the third are ignored.
    const Text_Data* sources[3] = {};
    for (int i = 0; i < 3 && i < dependency_count; ++i)
        if (dependencies[i]) sources[i] = static_cast<const Text_Data*>(dependencies[i]->data);
    if (!sources[0] || !sources[1] || !sources[2] || !sources[0]->text || !sources[1]->text || !sources[2]->text) {
        Log_Message("Shader_Program_Handler: a program needs the common, vertex and fragment sources (%d given)",
                    int(dependency_count));
        return nullptr;
    }
    // Static: 16 KB is too large for a fiber's stack, and only the main thread prepares.
    static Shader_Text prefix;
    // Both shaders get the define line, a newline, then the common source as their prefix.
    prefix.Format("%s\n%s", define_line.c_str(), sources[0]->text);
    Shader_Program* program = new Shader_Program();
    program->Build(prefix.C_Str(), sources[1]->text, prefix.C_Str(), sources[2]->text);
    if (!program->Is_Valid()) {
        delete program;
        return nullptr;
    }
    // Counted only for programs that built.
    ++program_count;
    return program;
}

void Shader_Program_Handler::Free(void* data) {
    delete static_cast<Shader_Program*>(data);
    --program_count;
}
