/*
 * Tests Shader_Program_Handler building programs from three text dependencies in the order common,
 * vertex, fragment. The fixture turns three strings into Text_Data records wrapped in
 * Resource_Entry handles, in the form Prepare receives them. The tests then check that the program
 * works, how its sources were prefixed, and that Free deletes it. They also check that bad or
 * missing text gives no program and a log line.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/asset_data.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/shader_program_handler.h"
#include "gl_test_context.h"

namespace {

// Text dependencies as the manager hands them over: entries whose data is a Text_Data.
class Shader_Program_Handler_Test : public GL_Test {
protected:
    std::vector<std::string> texts;
    // Records point into the strings in texts, and handles point at records, so texts must outlive
    // both and stay unchanged after Make_Sources.
    std::vector<Text_Data> records;
    std::vector<Resource_Handle> handles;

    void Make_Sources(const char* common, const char* vertex, const char* fragment) {
        texts = {common, vertex, fragment};
        // Resized before any address is taken, so the pointers placed in the handles stay valid.
        records.resize(3);
        handles.clear();
        for (int i = 0; i < 3; ++i) {
            records[size_t(i)] = {texts[size_t(i)].data(), int32_t(texts[size_t(i)].size())};
            Resource_Handle handle = std::make_shared<Resource_Entry>();
            handle->data = &records[size_t(i)];
            handles.push_back(handle);
        }
    }
};

const char* const COMMON = "uniform mat3 u_view;\n";
const char* const VERTEX =
    "attribute vec2 a_position;\n"
    "void main() {\n"
    "#ifdef QUALITY_MIN\n"
    "    gl_Position = vec4((u_view * vec3(a_position, 1.0)).xy, 0.0, 1.0);\n"
    "#endif\n"
    "}\n";
const char* const FRAGMENT = "uniform vec4 u_colour;\nvoid main() { gl_FragColor = u_colour; }\n";

TEST_F(Shader_Program_Handler_Test, Builds_From_Common_Vertex_And_Fragment_Sources) {
    Shader_Program_Handler handler;
    handler.Set_Define_Line("#define QUALITY_MIN");
    // Neither a file buffer nor a direct load exists here, since both give null; programs come
    // only from Prepare.
    EXPECT_EQ(handler.Allocate_Buffer(100).data, nullptr);
    EXPECT_EQ(handler.Load(Resource_Description{}, Resource_Buffer{}), nullptr);

    Make_Sources(COMMON, VERTEX, FRAGMENT);
    auto* program = static_cast<Shader_Program*>(handler.Prepare(nullptr, handles.data(), 3));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->Is_Valid());
    EXPECT_EQ(handler.Get_Program_Count(), 1);
    // a_position is used only inside #ifdef QUALITY_MIN, so finding it shows the define line
    // reached the vertex shader.
    EXPECT_GE(program->Get_Attrib_Location("a_position"), 0);  // only there with the define
    EXPECT_GE(program->Get_Uniform_Location("u_colour"), 0);

    // Both shaders: version, platform define, empty line, quality define, common source, own source.
    for (const uint32_t shader : {program->vertex_shader, program->fragment_shader}) {
        std::vector<char> source(20000, 0);
        glGetShaderSource(shader, GLsizei(source.size()), nullptr, source.data());
        const std::string expected_start =
            std::string("#version 120\n#define PLATFORM_WINDOWS\n\n#define QUALITY_MIN\n") + COMMON + "\n";
        // rfind at position 0 is a prefix test: it gives 0 only when the source starts with
        // expected_start.
        EXPECT_EQ(std::string(source.data()).rfind(expected_start, 0), 0u) << source.data();
    }
    const uint32_t name = program->program;
    handler.Free(program);
    EXPECT_EQ(handler.Get_Program_Count(), 0);
    // Free both drops the count and deletes the GL program.
    EXPECT_FALSE(glIsProgram(name));
}

TEST_F(Shader_Program_Handler_Test, A_Broken_Or_Missing_Source_Gives_No_Program) {
    Shader_Program_Handler handler;
    handler.Set_Define_Line("#define QUALITY_MAX");
    {
        Make_Sources(COMMON, VERTEX, "void main() { gl_FragColor = missing; }\n");
        Log_Capture log;
        EXPECT_EQ(handler.Prepare(nullptr, handles.data(), 3), nullptr);
        EXPECT_TRUE(log.Contains("Error compiling shader:"));
        EXPECT_TRUE(log.Contains("GLSL Error: "));
    }
    {
        Make_Sources(COMMON, VERTEX, FRAGMENT);
        // The fragment text is missing, so only two of the dependencies can be used.
        handles[2]->data = nullptr;
        Log_Capture log;
        EXPECT_EQ(handler.Prepare(nullptr, handles.data(), 3), nullptr);
        // Passing two dependencies instead of three is refused as well; each refusal writes one
        // handler log line, hence a count of 2.
        EXPECT_EQ(handler.Prepare(nullptr, handles.data(), 2), nullptr);
        EXPECT_EQ(log.Count("Shader_Program_Handler:"), 2);
    }
    EXPECT_EQ(handler.Get_Program_Count(), 0);
}

}  // namespace
