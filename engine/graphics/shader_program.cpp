/*
 * Compiles and links GLSL programs. Compile_Shader composes each shader's text into a static
 * buffer through Compose_Shader_Text and, on failure, logs that text with line numbers and the
 * driver's info log. Build compiles both shaders, links them and keeps the names in the members
 * the destructor deletes.
 */
#include "engine/graphics/shader_program.h"

#include "engine/resources/resource_types.h"

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"

namespace {

const char SHADER_HEADER[] = "#version 120\n#define PLATFORM_WINDOWS\n";

// Logs each line on its own, preceded by its 1-based number with no separator: "a\nb" logs as "1a"
// and "2b", and a trailing newline adds a last, empty numbered line.
void Log_Numbered_Lines(const char* text) {
    int number = 1;
    const char* line = text;
    for (;;) {
        const char* end = strchr(line, '\n');
        const int length = end ? int(end - line) : int(strlen(line));
        Log_Message("%d%.*s", number, length, line);
        if (!end) break;
        line = end + 1;
        ++number;
    }
}

}  // namespace

void Compose_Shader_Text(Shader_Text& destination, const char* prefix, const char* source) {
    // A null prefix or source counts as empty; the separating newlines are written either way.
    destination.Format("%s\n%s\n%s", SHADER_HEADER, prefix ? prefix : "",
                        source ? source : "");
}

uint32_t Compile_Shader(const char* prefix, const char* source, int type) {
    // Static: 16 KB is too large for a fiber's stack, and only the main thread compiles.
    static Shader_Text text;
    // The composed text stays in the shared buffer until the next compile, and the failure log
    // below reads it from there.
    Compose_Shader_Text(text, prefix, source);
    const GLuint shader = glCreateShader(GLenum(type));
    const GLchar* sources[1] = {text.data};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;

    Log_Message("Error compiling shader:");
    Log_Numbered_Lines(text.data);
    Log_Message("%s", "");
    Log_Info_Log(shader);
    // The failed shader is deleted, so callers only ever get a compiled name or 0.
    glDeleteShader(shader);
    return 0;
}

void Log_Info_Log(uint32_t object) {
    const bool is_shader = glIsShader(object);
    GLint length = 0;
    if (is_shader)
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    // One byte more than the reported length, all zero, so the text is terminated even when the
    // driver reports no log.
    std::vector<char> text(size_t(length > 0 ? length : 0) + 1u, 0);
    if (length > 0) {
        if (is_shader)
            glGetShaderInfoLog(object, length, nullptr, text.data());
        else
            glGetProgramInfoLog(object, length, nullptr, text.data());
    }
    Log_Message("GLSL Error: %s", text.data());
}

Shader_Program::~Shader_Program() {
    // Deleting name 0 is a no-op in GL.
    glDeleteProgram(program);
    glDeleteShader(vertex_shader);
    glDeleteShader(fragment_shader);
}

void Shader_Program::Use() const { glUseProgram(program); }

void Shader_Program::Build(const char* vertex_prefix, const char* vertex_source, const char* fragment_prefix,
                           const char* fragment_source) {
    vertex_shader = Compile_Shader(vertex_prefix, vertex_source, GL_VERTEX_SHADER);
    fragment_shader = Compile_Shader(fragment_prefix, fragment_source, GL_FRAGMENT_SHADER);
    // Either shader missing leaves program at 0; a shader that did compile stays in its member
    // until the destructor.
    if (!vertex_shader || !fragment_shader) return;

    program = glCreateProgram();
    glAttachShader(program, vertex_shader);
    glAttachShader(program, fragment_shader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log_Message("Error linking GLSL programs:");
        Log_Info_Log(program);
        glDeleteProgram(program);
        program = 0;
    }
}

int Shader_Program::Get_Attrib_Location(const char* name) const { return glGetAttribLocation(program, name); }

int Shader_Program::Get_Uniform_Location(const char* name) const { return glGetUniformLocation(program, name); }

const Shader_Program* Shader_Program_Of(const std::shared_ptr<Resource_Entry>& handle) {
    // The entry's data is cast without a check: the handle must belong to a shader program
    // resource.
    return handle ? static_cast<const Shader_Program*>(handle->data) : nullptr;
}
