// The format handlers behind a real resource manager, reading loose files.
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/graphics/asset_data.h"
#include "engine/graphics/format_handlers.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/shader_program_handler.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_manager.h"
#include "gl_test_context.h"
#include "support/temp_folder.h"
#include "support/patience.h"

namespace {

// Answers resource lookups by id from an in-memory map. Find returns null for an id that is
// absent; otherwise it returns a pointer into the map, which stays valid while that entry is kept.
class Map_Provider : public Resource_Provider {
public:
    std::map<int32_t, Resource_Description> descriptions;
    const Resource_Description* Find(int32_t id) const override {
        const auto it = descriptions.find(id);
        return it == descriptions.end() ? nullptr : &it->second;
    }
};

// Moves the working folder into the temp folder for each test, so relative asset paths resolve to
// the files the test writes. TearDown moves back and reports it as a failure if it cannot.
class Asset_Loading_Test : public GL_Test {
protected:
    Temp_Folder folder;
    std::string previous;
    void SetUp() override {
        GL_Test::SetUp();
        char cwd[4096] = {};
        // If getcwd fails, "." is kept, and the return in TearDown goes nowhere new.
        previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    }
    void TearDown() override {
        if (chdir(previous.c_str()) != 0) ADD_FAILURE() << "could not return to " << previous;
        GL_Test::TearDown();
    }
};

// Pumps manager.Update until every handle is non-null and has data, sleeping 5 ms between tries.
// It returns false once Test_Give_Up_Time passes with any handle still unready.
bool Update_Until_Ready(Resource_Manager& manager, const std::vector<Resource_Handle>& handles) {
    const auto give_up = Test_Give_Up_Time();
    while (std::chrono::steady_clock::now() < give_up) {
        manager.Update();
        bool ready = true;
        for (const Resource_Handle& h : handles) ready = ready && h && h->data;
        if (ready) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(Asset_Loading_Test, Textures_Fonts_And_Programs_Load_Through_The_Manager) {
    std::vector<uint8_t> samples(3 * 3 * 3, 200);
    const std::vector<uint8_t> png = Encode_Png(3, 3, 3, samples.data());
    folder.Write("shaders/common.vert", "uniform vec4 u_colour;\n");
    folder.Write("shaders/flat.vert", "attribute vec2 a_position;\nvoid main() { gl_Position = vec4(a_position, 0.0, 1.0); }\n");
    folder.Write("shaders/flat.frag", "void main() { gl_FragColor = u_colour; }\n");
    folder.Write("textures/stone.png", std::string(png.begin(), png.end()));
    folder.Write("fonts/menu.fnt", R"(<font><common lineHeight="21"/><chars count="1"><char id="65"/></chars></font>)");

    // Being static, the list outlives the manager that holds a pointer to it. It names ids 0, 1
    // and 2, the three shader texts.
    static const int32_t program_sources[] = {0, 1, 2};
    auto provider = std::make_shared<Map_Provider>();
    // The paths use backslashes while the files were written with slashes, so readiness below also
    // needs these paths to reach the loose files.
    provider->descriptions[0] = {"shaders\\common.vert", Type_Id_Text_Data(), nullptr, 0, nullptr};
    provider->descriptions[1] = {"shaders\\flat.vert", Type_Id_Text_Data(), nullptr, 0, nullptr};
    provider->descriptions[2] = {"shaders\\flat.frag", Type_Id_Text_Data(), nullptr, 0, nullptr};
    provider->descriptions[3] = {nullptr, Type_Id_Shader_Program(), program_sources, 3, nullptr};
    provider->descriptions[4] = {"textures\\stone.png", Type_Id_Texture_Data(), nullptr, 0, nullptr};
    provider->descriptions[5] = {"fonts\\menu.fnt", Type_Id_BMFont_Font(), nullptr, 0, nullptr};

    // No archive of this name is written, so only the loose files in the working folder can supply
    // the assets.
    auto manager = Resource_Manager::Create("no_such_archive.zip", false);
    Register_Format_Handlers(*manager);
    auto shaders = std::make_unique<Shader_Program_Handler>();
    shaders->Set_Define_Line("#define QUALITY_MED_STEP_1");
    manager->Register_Handler(Type_Id_Shader_Program(), std::move(shaders));
    manager->Add_Provider(provider);

    // Id 3 needs ids 0 to 2 loaded as text before the program can be built.
    const Resource_Handle program = manager->Get(3);
    const Resource_Handle texture = manager->Get(4);
    const Resource_Handle font = manager->Get(5);
    ASSERT_TRUE(Update_Until_Ready(*manager, {program, texture, font}));

    // flat.frag uses u_colour, which only common.vert declares.
    EXPECT_TRUE(static_cast<Shader_Program*>(program->data)->Is_Valid());
    const auto* t = static_cast<Texture_Data*>(texture->data);
    EXPECT_EQ(t->channels, 3);
    EXPECT_EQ(t->width, 3.0f);
    const auto* f = static_cast<BMFont::Font*>(font->data);
    EXPECT_EQ(f->common.lineHeight, 21);
    ASSERT_EQ(f->chars.size(), 1u);
    EXPECT_EQ(f->chars[0].id, 65);
}

}  // namespace
