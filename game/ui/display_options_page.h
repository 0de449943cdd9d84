#pragma once
// The display options: windowed or full screen, the window size or the monitor,
// and the graphics quality. Choices go into the page's own copy of the engine
// settings; nothing changes on screen while the page is open. Apply writes the
// copy to the settings file and restarts the program, which reopens this page
// over the main menu and the options; Back writes nothing. The window sizes are
// offered in order and only where a monitor can show them, plus the size in use.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/engine_settings.h"
#include "game/ui/menu_page.h"

class Menu_Option_List;

enum { QUALITY_HIGH = 0, QUALITY_MEDIUM = 1, QUALITY_LOW = 2 };
// "medium" and "min" by name; every other text is the highest quality.
int32_t Quality_Option_Index(const std::string& graphics_detail);

// The sizes a window may be given: under 320 x 200 nothing fits, over 16384 no
// driver opens it; such entries are left out (logged).
bool Is_Usable_Window_Size(glm::ivec2 size);

// The window sizes the page offers, smallest first (by width, then by height): the
// `configured` ones that are usable and fit on at least one of the `monitors`
// (every usable one when no monitor is known). Unusable entries are logged.
std::vector<glm::ivec2> Offered_Window_Sizes(const glm::ivec2* configured, int32_t count,
                                             const std::vector<glm::ivec2>& monitors);

class Display_Options_Screen final : public Menu_Page {
public:
    explicit Display_Options_Screen(const Menu_Services* services = nullptr);
    void Build() override;
    void Update(float dt) override;
    const char* Get_Name() const override { return "display options"; }

    std::shared_ptr<Menu_Button> apply_button;
    std::shared_ptr<Menu_Option_List> windowing_list, resolution_list, quality_list;
    Engine_Settings Pending_Engine_Settings;
    std::vector<glm::ivec2> Window_Resolution_List;
    int32_t selected_resolution = 0;

private:
    int32_t Monitor_Count() const;
    int32_t Current_Monitor() const;
};

std::shared_ptr<Screen> Create_Display_Options_Screen();
