#pragma once
// A hidden window with a GL context of the given size and the game's own sprite
// shader, built from the data set's sources.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>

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

        const std::string shaders = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
        const std::string common = Read_Text(shaders + "common.vert");
        program = std::make_unique<Shader_Program>();
        program->Build(common.c_str(), Read_Text(shaders + "sprite.vert").c_str(), common.c_str(),
                       Read_Text(shaders + "sprite.frag").c_str());
        ASSERT_TRUE(program->Is_Valid());
        shader = std::make_shared<Resource_Entry>();
        shader->data = program.get();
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
