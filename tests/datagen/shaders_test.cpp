// Every shader program of the data set compiles and links on a real GL 2.1
// context, at each quality preset, assembled the way the game assembles it,
// and exposes the attributes and uniforms the render code binds by name.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "support/gl/gl_window_test.h"

namespace {

// Describes one program to build. name picks the vertex shader file and labels failures, and
// fragment picks the fragment shader, which may be shared: flat_3d_camera reuses flat's.
struct Program_Case {
    const char* name;
    const char* fragment;  // source name of the fragment shader
    std::vector<const char*> attributes;
    std::vector<const char*> uniforms;  // arrays by their bare name
};

// Built once on first call and holding twenty-two programs. shadow_map lists no uniforms, so only
// its attributes are checked.
const std::vector<Program_Case>& Programs() {
    static const std::vector<Program_Case> programs = {
        {"ambient_shadow", "ambient_shadow", {"in_pos", "in_uv", "in_alpha"},
         {"uni_view_transform_2d", "diffuse_texture"}},
        {"background_gradient", "background_gradient", {"in_pos"},
         {"uni_mtx_view_project", "uni_global_time", "uni_effect_params"}},
        {"cutaway_ground", "cutaway_ground", {"in_pos_and_depth_from_surface", "in_texturing_axis"},
         {"uni_mtx_view_project", "uni_texture_level_lightmap", "uni_texture_base", "uni_texture_grass_overhang",
          "uni_texture_roots_overhang", "uni_base_texture_params", "uni_grass_texture_params",
          "uni_roots_texture_params"}},
        {"cutaway_water", "cutaway_water", {"in_pos"},
         {"uni_mtx_view_project", "uni_texture_level_lightmap", "uni_texture_water_depth",
          "uni_texture_depth_gradient", "uni_effect_params_frag"}},
        {"flare_sprite", "flare_sprite", {"in_pos", "in_uv", "in_color"},
         {"uni_view_transform_2d", "uni_diffuse_texture"}},
        {"flat", "flat", {"in_pos", "in_color"}, {"uni_view_transform_2d"}},
        {"flat_3d_camera", "flat", {"in_pos", "in_color"}, {"uni_mtx_view_project"}},
        {"level_to_diffuse_rt", "level_to_diffuse_rt", {"in_pos", "in_uv_tile"},
         {"uni_view_transform_2d", "uni_texture_tile_map"}},
        {"level_to_lightmap", "level_to_lightmap", {"in_pos", "in_normal"},
         {"uni_view_transform_2d", "uni_texture_diffuse_rt", "uni_texture_shadows", "uni_shadow_mul",
          "uni_ambient_color", "uni_directional_dir", "uni_directional_color", "uni_map_size_max"}},
        {"level_to_screen", "level_to_screen", {"in_pos_and_is_culled"},
         {"uni_mtx_view_project", "uni_texture_level_lightmap", "uni_map_size_max"}},
        {"lightning", "lightning", {"in_pos", "in_uv_fade", "in_uv_animation", "in_color"},
         {"uni_mtx_view_project", "uni_texture"}},
        {"mega_sprite", "mega_sprite",
         {"in_pos", "in_uv_diffuse", "in_uv_ground", "in_color", "in_ground_add_mul_and_wind_factor"},
         {"uni_view_transform_2d", "uni_texture_diffuse", "uni_texture_level_lightmap", "uni_wind_phase",
          "uni_wind_phase_scale", "uni_wind_vtx_scale"}},
        {"menu_bg", "menu_bg", {"in_pos", "in_uv", "in_color"},
         {"uni_view_transform_2d", "uni_texture_diffuse", "uni_fb_resolution", "uni_texture_resolution",
          "uni_colorize_color_and_brightness", "uni_effect_strength"}},
        {"overlay_sprite", "overlay_sprite", {"in_pos", "in_uv", "in_color"},
         {"uni_mtx_view_project", "uni_texture_diffuse"}},
        {"point_light_with_shadows", "point_light_with_shadows",
         {"in_pos", "in_uv", "in_angle_and_depth", "in_instance_pos", "in_instance_shadow_map_v",
          "in_instance_scale", "in_instance_rotation", "in_instance_sprite_uv_rect", "in_instance_color"},
         {"uni_view_transform_2d", "uni_texture_diffuse", "uni_texture_shadow_map"}},
        {"shadow_map", "shadow_map", {"in_pos_raster", "in_pos_geometry"}, {}},
        {"sprite", "sprite", {"in_pos", "in_uv", "in_color"}, {"uni_view_transform_2d", "uni_texture_diffuse"}},
        {"sprite_ground_splat", "sprite_ground_splat", {"in_pos", "in_uv", "in_color"},
         {"uni_view_transform_2d", "uni_texture_diffuse"}},
        {"trail", "trail", {"in_pos", "in_uv", "in_color"}, {"uni_mtx_view_project", "uni_texture_diffuse"}},
        {"vector_circle_mesh", "vector_circle_mesh",
         {"in_dir", "in_transparency_and_distance_idx", "in_instance_pos", "in_instance_seg_dists",
          "in_instance_color"},
         {"uni_view_transform_2d"}},
        {"water", "water", {"in_pos_and_depth"},
         {"uni_mtx_view_project", "uni_camera_look_at", "uni_camera_dir", "uni_sun_light_dir", "uni_offsets_foam",
          "uni_offsets_normals", "uni_effect_params_vert", "uni_effect_params_frag", "uni_texture_water_depth",
          "uni_texture_level_lightmap", "uni_texture_normal_map", "uni_texture_depth_gradient",
          "uni_texture_foam"}},
        {"water_depth", "water_depth", {"in_pos_and_is_culled"}, {"uni_mtx_view_project"}},
    };
    return programs;
}

// The game joins texts in 16384-character buffers and cuts what does not fit.
constexpr size_t SHADER_TEXT_CAPACITY = 16383;

// Joins the parts in this order: the version line, the platform define, a blank line, the quality
// define, common.vert, then the shader's own source. With QUALITY_MIN the text begins "#version
// 120\n#define PLATFORM_WINDOWS\n\n#define QUALITY_MIN\n". The version directive must come first
// in GLSL, and common.vert is prepended to fragment shaders as well as vertex shaders.
std::string Assemble(const std::string& define_line, const std::string& common, const std::string& source) {
    std::string prefix = define_line + "\n" + common;
    return std::string("#version 120\n#define PLATFORM_WINDOWS\n") + "\n" + prefix + "\n" + source;
}

// Compiles one shader. On failure it appends up to 4095 characters of the info log to log, deletes
// the shader and returns 0. Since 0 is never a valid shader name, callers can test the result as a
// boolean.
GLuint Compile(GLenum type, const std::string& text, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status) {
        char buffer[4096] = {};
        glGetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

class Shader_Programs : public GL_Window_Test {
protected:
    // The 64 by 64 window gives each test a current GL context. This test draws nothing into it.
    void SetUp() override { Open_Window(64, 64); }
};

TEST_F(Shader_Programs, Every_Program_Builds_At_Every_Quality_With_Its_Named_Inputs) {
    std::string common = Read_Data_File("shaders\\common.vert");
    ASSERT_FALSE(common.empty());
    // Presets form the outer loop, so every program is built three times, once per quality define.
    for (const char* define_line : {"#define QUALITY_MAX", "#define QUALITY_MED_STEP_1", "#define QUALITY_MIN"}) {
        for (const Program_Case& program : Programs()) {
            SCOPED_TRACE(std::string(program.name) + " with " + define_line);
            std::string vertex_source = Read_Data_File(std::string("shaders\\") + program.name + ".vert");
            std::string fragment_source = Read_Data_File(std::string("shaders\\") + program.fragment + ".frag");
            ASSERT_FALSE(vertex_source.empty());
            ASSERT_FALSE(fragment_source.empty());
            std::string vertex_text = Assemble(define_line, common, vertex_source);
            std::string fragment_text = Assemble(define_line, common, fragment_source);
            // Checks the assembled text against the game's buffer limit. A source the game would
            // cut still compiles here in full, so only this check catches it.
            EXPECT_LE(vertex_text.size(), SHADER_TEXT_CAPACITY);
            EXPECT_LE(fragment_text.size(), SHADER_TEXT_CAPACITY);

            std::string log;
            // Both shaders are compiled before the assertion, so a failure message carries the
            // logs of both.
            GLuint vertex = Compile(GL_VERTEX_SHADER, vertex_text, log);
            GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragment_text, log);
            ASSERT_TRUE(vertex && fragment) << log;
            GLuint id = glCreateProgram();
            glAttachShader(id, vertex);
            glAttachShader(id, fragment);
            glLinkProgram(id);
            GLint linked = 0;
            glGetProgramiv(id, GL_LINK_STATUS, &linked);
            char link_log[4096] = {};
            // The link log is read in every case but printed only when linking fails.
            glGetProgramInfoLog(id, sizeof(link_log), nullptr, link_log);
            EXPECT_TRUE(linked) << link_log;
            // Locations are queried only after a successful link. GL returns -1 for a name the
            // linked program does not actively use, so an input the compiler drops as unused fails
            // here just as a misspelt one does.
            if (linked) {
                for (const char* attribute : program.attributes)
                    EXPECT_GE(glGetAttribLocation(id, attribute), 0) << "attribute " << attribute;
                for (const char* uniform : program.uniforms)
                    EXPECT_GE(glGetUniformLocation(id, uniform), 0) << "uniform " << uniform;
            }
            // The program and both shaders are released on every iteration, before the next
            // program or preset.
            glDeleteProgram(id);
            glDeleteShader(vertex);
            glDeleteShader(fragment);
        }
    }
}

}  // namespace
