// The render manager over a real context: the fixture's items show at their
// places in their colours, the screen is cleared once a frame even with every
// pass switched off, the capture target takes the picture while the compositor
// captures, the screen passes keep their order and the debug views come last.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/render/gl_mapped_buffer.h"
#include "game/render/render_buffers.h"
#include "game/render/render_gl_fixture.h"
#include "support/log_capture.h"

namespace {

using render_test::Near_Colour;

class Render_Manager_Test : public render_test::Render_GL_Fixture {
protected:
    // A 160 x 96 window, so the aspect is 5/3.
    void SetUp() override { Open(160, 96); }
    void TearDown() override {
        // The tweaks are globals shared by every test. Each one is put back here, with orphaning
        // on again, so no later test inherits a switch.
        for (bool* tweak : DISABLE_TWEAKS) *tweak = false;
        engine__render_util__explicit_buffer_orphan = true;
        grass_generator__debug__meta_tile_sampling__show = grass_generator__debug__height_data_sampling__show = false;
        Render_GL_Fixture::TearDown();
    }
    // Checks every fixture item at its place in a `w` x `h` frame.
    void Expect_Fixture_Items(uint32_t framebuffer, int w, int h) {
        // Each place goes through Pixel_Of for the given size, so the same check serves the window
        // and a smaller capture target.
        for (int i = 0; i < FIXTURE_ITEM_COUNT; ++i) {
            const Render_Fixture_Place& place = RENDER_FIXTURE_PLACES[i];
            const glm::ivec2 at = Pixel_Of(place.x, place.y, w, h);
            unsigned char pixel[4];
            Pixel(framebuffer, h, at.x, at.y, pixel);
            EXPECT_TRUE(Near_Colour(pixel, place.r, place.g, place.b)) << "item " << i;
        }
    }

    // Pointers to the global disable switches, so one loop can set them all and TearDown can clear
    // them all.
    static inline bool* const DISABLE_TWEAKS[] = {
        &renderer__disable_cutaway_ground, &renderer__disable_cutaway_water,   &renderer__disable_flares,
        &renderer__disable_hud,            &renderer__disable_mega_sprites,    &renderer__disable_speech_balloons,
        &renderer__disable_water,
    };
};

TEST_F(Render_Manager_Test, FirstFrameShowsEveryItemAtItsPlaceAndColour) {
    Make_Manager();
    ASSERT_GE(manager->Get_Task_Group(), 0);
    Add_Render_Fixture(*output, assets, Aspect());
    Draw_Frame();
    Expect_Fixture_Items(0, width, height);
    // Between the items the screen is cleared to nothing.
    unsigned char pixel[4];
    // Column 2 of the middle row lies between items; a channel sum of 0 means black there.
    Pixel(2, height / 2, pixel);
    EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0);
}

TEST_F(Render_Manager_Test, TheSamePictureWithoutOrphaningTheBuffers) {
    // Set before Make_Manager so the manager's buffers are made and used without orphaning; three
    // frames reuse them across frames.
    engine__render_util__explicit_buffer_orphan = false;
    Make_Manager();
    Add_Render_Fixture(*output, assets, Aspect());
    for (int frame = 0; frame < 3; ++frame) Draw_Frame();
    Expect_Fixture_Items(0, width, height);
}

TEST_F(Render_Manager_Test, EveryPassSwitchedOffStillClearsTheScreenOnce) {
    Make_Manager();
    // Everything but the debug lists, which no disable tweak covers.
    Add_Render_Fixture(*output, assets, Aspect());
    // The debug vector lists are emptied by hand because no disable tweak covers them.
    output->debug_vectors.Clear();
    output->fine_debug_vectors.Clear();
    for (bool* tweak : DISABLE_TWEAKS) *tweak = true;
    output->sprites.Clear();
    output->spine_instances.count = 0;
    output->overlay_sprites.count = 0;
    output->health_bars.count = 0;
    for (int frame = 0; frame < 2; ++frame) {
        // The window is filled with a colour that is not black before each frame, so an all-zero
        // pixel afterwards shows the manager's own clear.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.5f, 0.25f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Draw_Frame();
        for (const glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(width / 2, height / 2), glm::ivec2(width - 1, height - 1)}) {
            unsigned char pixel[4];
            Pixel(at.x, at.y, pixel);
            // All four channels, alpha included, must be 0, on both frames.
            EXPECT_EQ(pixel[0] + pixel[1] + pixel[2] + pixel[3], 0) << "frame " << frame;
        }
    }
}

TEST_F(Render_Manager_Test, WhileCapturingThePictureGoesToTheCaptureTargetAtItsSize) {
    Render_Target capture;
    // Half the window's size, so the item checks also exercise Pixel_Of at a size other than the
    // window's.
    capture.Create_RGBA8(glm::ivec2(80, 48));
    ASSERT_NE(capture.Get_Target(), nullptr);
    // The screen target is swapped before Make_Manager, and the window is filled with blue to show
    // it is left alone.
    screen = Render_Screen_Target{capture.Get_Target()->framebuffer, 80, 48};
    Make_Manager();
    Add_Render_Fixture(*output, assets, Aspect());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw_Frame();
    Expect_Fixture_Items(capture.Get_Target()->framebuffer, 80, 48);
    // The window keeps what it had.
    unsigned char pixel[4];
    Pixel(width - 1, height - 1, pixel);
    // A tolerance of 2 steps, against the default 40, because the window should keep exactly the
    // blue it had.
    EXPECT_TRUE(Near_Colour(pixel, 0.0f, 0.0f, 1.0f, 2));
    // The manager goes before the framebuffer it was given is destroyed.
    manager.reset();
    capture.Destroy();
}

TEST_F(Render_Manager_Test, ScreenPassesKeepTheirChainAndTheDebugViewsComeLast) {
    // The names must equal the task names exactly, including the trailing space that the
    // task-count test also expects.
    const char* const chain[] = {"Lightmap_Renderer",     "Background_Renderer",  "Level_Screen_Renderer",
                                 "Water_Screen_Renderer", "Cutaway_Renderer",     "Sprite_Vertex_Renderer",
                                 "Trail_Renderer",        "Lightning_Renderer",   "Flare_Sprite_Renderer",
                                 "Overlay_Sprite_Vertex_Renderer ", "Health_Bar_Renderer", "HUD_Renderer"};
    Make_Manager();
    tasks->Swap_Profile_Buffers();
    // Frames of different loads, so that the generators finish in different orders.
    for (int frame = 0; frame < 6; ++frame) {
        output->sprites.Clear();
        output->overlay_sprites.count = 0;
        output->health_bars.count = 0;
        // frame % 3 gives 0, 400 and 800 copies of the fixture, so frames 0 and 3 are empty.
        for (int n = 0; n < (frame % 3) * 400; ++n) Add_Render_Fixture(*output, assets, Aspect());
        Draw_Frame();
        const Task_Timing_Buffer* profile = tasks->Swap_Profile_Buffers();
        ASSERT_NE(profile, nullptr);
        // A task's last slice runs after every wait of its own; the end of it is
        // where the task finished.
        auto span = [profile](const char* name, double& first, double& last) {
            first = -1e300;
            last = -1e300;
            for (int32_t i = 0; i < profile->count; ++i) {
                if (strcmp(profile->entries[i].name.C_Str(), name) != 0 || profile->entries[i].end < last) continue;
                first = profile->entries[i].start;
                last = profile->entries[i].end;
            }
            return last > -1e300;
        };
        // Each pass's last slice must start no earlier than the end of the previous pass's last
        // slice.
        double previous_end = -1e300;
        for (const char* name : chain) {
            double first, last;
            ASSERT_TRUE(span(name, first, last)) << name << " did not run in frame " << frame;
            EXPECT_GE(first, previous_end) << name << " began before the pass before it ended";
            previous_end = last;
        }
        double debug_first, debug_last, all_end = -1e300;
        ASSERT_TRUE(span("Debug_Renderer", debug_first, debug_last));
        // The latest end of every entry except the debug renderer and the task manager's own
        // entries (names starting with "Task_Manager", 12 characters); the debug renderer's last
        // slice must start after all of them.
        for (int32_t i = 0; i < profile->count; ++i)
            if (strcmp(profile->entries[i].name.C_Str(), "Debug_Renderer") != 0 &&
                strncmp(profile->entries[i].name.C_Str(), "Task_Manager", 12) != 0)
                all_end = std::max(all_end, profile->entries[i].end);
        EXPECT_GE(debug_first, all_end) << "frame " << frame;
    }
}

TEST_F(Render_Manager_Test, TheGrassDebugViewsDrawWhileTheirSwitchesAreOn) {
    Make_Manager();
    // A reference to the manager's debug vector task, read again after each frame.
    const Debug_Vectors_Task& lists = manager->Debug_Vectors();
    const struct {
        bool meta, heights;
        uint32_t world, screen;
    } cases[] = {{false, false, 0, 0}, {true, false, 400, 0}, {false, true, 0, 25}, {true, true, 400, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meta << c.heights);
        grass_generator__debug__meta_tile_sampling__show = c.meta;
        grass_generator__debug__height_data_sampling__show = c.heights;
        Draw_Frame();
        EXPECT_EQ(lists.world_vectors.count, c.world) << "a dot per meta sample";
        EXPECT_EQ(lists.screen_vectors.count, c.screen) << "a line per height sample";
    }
}

TEST_F(Render_Manager_Test, BuildsItsThirtyOneTasksAndNineteenBuffers) {
    // The capture starts before Make_Manager so the messages logged while the manager is built are
    // counted.
    Log_Capture log;
    Make_Manager();
    EXPECT_EQ(manager->task_count, int32_t(RENDER_TASK_COUNT));
    EXPECT_STREQ(manager->Task(RENDER_TASK_OVERLAY_SPRITE_VERTEX_RENDERER)->name.C_Str(),
                 "Overlay_Sprite_Vertex_Renderer ");
    EXPECT_STREQ(manager->Task(RENDER_TASK_LEVEL_RT_RENDERER)->name.C_Str(), "Lightmap_Renderer");
    EXPECT_STREQ(manager->Task(RENDER_TASK_DEBUG_VECTORS)->name.C_Str(), "Debug_Vectors");
    // The allocation message must appear exactly 19 times while the manager is built.
    EXPECT_EQ(log.Count("GL_Mapped_Buffer: Allocating total"), 19);
    EXPECT_TRUE(log.Contains("Sprite_Render_Resources: Total mem allocated for main geometry batches: 1872kb"));
}

TEST_F(Render_Manager_Test, MapSizeUniformsFollowTheLevelUpToTheLargest) {
    // Both uniforms feed gl_Position; GLSL may drop a uniform the shader never uses, and its
    // location would then be -1.
    const char* vertex =
        "uniform vec2 uni_map_size_max;\nuniform vec2 uni_map_size_current;\nattribute vec2 in_pos;\n"
        "void main() { gl_Position = vec4(in_pos * uni_map_size_max * uni_map_size_current, 0.0, 1.0); }\n";
    Shader_Program program;
    program.Build("", vertex, "", "void main() { gl_FragColor = vec4(1.0); }\n");
    ASSERT_TRUE(program.Is_Valid());
    Resource_Handle handle = std::make_shared<Resource_Entry>();
    // The handle points at a program on the stack, so its data is nulled at the end before the
    // program goes out of scope.
    handle->data = &program;
    Make_Manager();
    Pass_Uniforms uniforms;
    uniforms.Init(handle, nullptr, 0);
    // Set_Uniforms_Lighting is called without a frame, so the output is handed to the manager
    // directly and taken back at the end.
    manager->output = output.get();
    // The current size follows each level, while the largest stays 64 x 64 throughout, already for
    // the first 16 x 16 level, so it is not a running maximum of the sizes set.
    const int sizes[][2] = {{16, 16}, {64, 64}, {7, 40}, {1, 1}};
    for (const auto& size : sizes) {
        output->level.cell_width = size[0];
        output->level.cell_height = size[1];
        program.Use();
        Set_Uniforms_Lighting(*manager, uniforms);
        float current[2] = {}, largest[2] = {};
        glGetUniformfv(program.program, uniforms.Location(UNIFORM_MAP_SIZE_CURRENT), current);
        glGetUniformfv(program.program, uniforms.Location(UNIFORM_MAP_SIZE_MAX), largest);
        EXPECT_EQ(current[0], float(size[0]));
        EXPECT_EQ(current[1], float(size[1]));
        EXPECT_EQ(largest[0], 64.0f);
        EXPECT_EQ(largest[1], 64.0f);
    }
    manager->output = nullptr;
    handle->data = nullptr;
}

TEST_F(Render_Manager_Test, GroundSpritesAreLaidOutForTheProgramThatDrawsThem) {
    // Built before Make_Manager so the manager can find the splat program while it lays out the
    // ground sprite batch.
    Build_Program(Assets::shaders_sprite_ground_splat_shader, "sprite_ground_splat.vert", "sprite_ground_splat.frag");
    Make_Manager();
    const Shader_Program* splat = Shader_Program_Of(programs[Assets::shaders_sprite_ground_splat_shader]);
    const Ground_Sprite_Batch& batch = manager->level_buffers->ground_sprites;
    ASSERT_NE(batch.vertex_array, 0u);
    // With the batch's vertex array bound, each attribute the program uses must be enabled and
    // read from the batch's vertex buffer.
    GL_Bind_Vertex_Array(batch.vertex_array);
    for (const char* name : {"in_pos", "in_uv", "in_color"}) {
        const int location = splat->Get_Attrib_Location(name);
        ASSERT_GE(location, 0) << name;
        GLint enabled = 0, buffer = 0;
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        EXPECT_EQ(enabled, 1) << name;
        EXPECT_EQ(GLuint(buffer), batch.vertices.Get_Buffer()) << name;
    }
    GL_Bind_Vertex_Array(0);
}

TEST_F(Render_Manager_Test, DestroyedWhileAFrameIsInFlight) {
    Make_Manager();
    Add_Render_Fixture(*output, assets, Aspect());
    // Begin_Frame launches the frame's task group, and the reset comes before it is run; a second
    // manager must then draw a whole frame as usual.
    manager->Begin_Frame(output.get());
    // The group was launched and not run: the manager finishes it before it goes.
    manager.reset();
    Make_Manager();
    Draw_Frame();
    Expect_Fixture_Items(0, width, height);
}

// The mapped buffers' life over frames, on their own.
class Mapped_Buffer_Test : public render_test::Render_GL_Fixture {
protected:
    // 16 x 16 is enough: only the buffers are tested.
    void SetUp() override { Open(16, 16); }
};

TEST_F(Mapped_Buffer_Test, OneFlushForABufferDrawnTwiceAndARemapUnmapsFirst) {
    Frame_Begin_Callbacks callbacks;
    GL_Mapped_Buffer<float> buffer;
    // Create hooks the buffer to the frame-begin callbacks; the first Run maps it with room for 64
    // elements.
    buffer.Create(callbacks, 64);
    callbacks.Run();
    ASSERT_NE(buffer.elements, nullptr);
    EXPECT_EQ(buffer.mapped_capacity, 64);
    for (int i = 0; i < 10; ++i) buffer.elements[i] = float(i);
    buffer.count = 10;
    buffer.Unmap();
    EXPECT_FALSE(buffer.Is_Mapped());
    // The second renderer of the frame finds it unmapped and leaves the count.
    buffer.Unmap();
    EXPECT_EQ(buffer.count, 10);
    float read[10] = {};
    // Reading the buffer back shows that the ten values reached its storage.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Get_Buffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof read, read);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(read[i], float(i));
    // A frame whose renderer never ran: the next map unmaps first.
    callbacks.Run();
    callbacks.Run();
    EXPECT_TRUE(buffer.Is_Mapped());
    EXPECT_EQ(buffer.in_flight_count, 1);
    EXPECT_EQ(buffer.count, 0);
    // 5000 is cut to the 64 the mapping holds.
    buffer.Unmap(5000);  // a count beyond the mapping is cut to it
    EXPECT_EQ(buffer.count, 64);
}

TEST_F(Mapped_Buffer_Test, ARefusedMappingLeavesNoRoomAndLogsOnce) {
    // Orphaning would give the buffer fresh storage and lift the other mapping.
    engine__render_util__explicit_buffer_orphan = false;
    Frame_Begin_Callbacks callbacks;
    GL_Mapped_Buffer<float> buffer;
    buffer.Create(callbacks, 64);
    // Mapped behind its back: the driver refuses to map it again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Get_Buffer());
    // A raw 64-byte write mapping of the buffer's storage.
    ASSERT_NE(glMapBufferRange(GL_ARRAY_BUFFER, 0, 64, GL_MAP_WRITE_BIT), nullptr);
    Log_Capture log;
    callbacks.Run();
    // The refused map leaves no elements and a capacity of 0, so nothing can be written.
    EXPECT_EQ(buffer.elements, nullptr);
    EXPECT_EQ(buffer.mapped_capacity, 0);
    // A second frame whose map is also refused; the message is still logged only once.
    buffer.Unmap();
    buffer.Mark_Drawn();
    callbacks.Run();
    buffer.Unmap();
    EXPECT_EQ(log.Count("GL_Mapped_Buffer: Mapping a buffer"), 1);
    // The outside mapping is released and GL's error queue drained, so the errors of the refused
    // maps do not reach the next test.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Get_Buffer());
    glUnmapBuffer(GL_ARRAY_BUFFER);
    while (glGetError() != GL_NO_ERROR) {
    }
    // Orphaning goes back on, as the other tests expect.
    engine__render_util__explicit_buffer_orphan = true;
}

}  // namespace
