#pragma once
// A hidden window with a GL context of the given size and the game's own sprite
// shader, built from the data set's sources.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/resources/resource_types.h"
#include "support/gl/gl_window_test.h"

class Menu_GL_Fixture : public GL_Window_Test {
protected:
    void Open(int width_, int height_) {
        width = width_;
        height = height_;
        Open_Window(width, height);
        if (HasFatalFailure()) return;
        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);

        program = Build_Data_Program("sprite");
        ASSERT_TRUE(program->Is_Valid());
        shader = std::make_shared<Resource_Entry>();
        shader->data = program.get();
    }
    // A program of the data set's shaders "<name>.vert" and "<name>.frag" over the common part.
    static std::unique_ptr<Shader_Program> Build_Data_Program(const std::string& name) {
        const std::string shaders = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
        const std::string common = Read_Text(shaders + "common.vert");
        auto built = std::make_unique<Shader_Program>();
        built->Build(common.c_str(), Read_Text(shaders + name + ".vert").c_str(), common.c_str(),
                     Read_Text(shaders + name + ".frag").c_str());
        return built;
    }
    // A white texture, sampled without mipmaps.
    static GLuint Make_White_Texture(int size) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const std::vector<unsigned char> pixels(size_t(size) * size_t(size) * 4, 255);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return name;
    }
    void TearDown() override {
        if (shader) shader->data = nullptr;
        program.reset();
        GL_Window_Test::TearDown();
    }
    static std::string Read_Text(const std::string& path) {
        File_Buffer buffer = Read_Whole_File(path.c_str(), false);
        std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
        Free_File_Buffer(buffer);
        return text;
    }
    // The pixel at (x, y) of the bound framebuffer, y counted from the top.
    void Pixel(int x, int y, unsigned char out[4]) const {
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
    }

    int width = 0;
    int height = 0;
    std::unique_ptr<Shader_Program> program;
    Resource_Handle shader;
};
