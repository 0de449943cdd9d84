#pragma once
// A bare page for the title until it moves onto the menu framework's page. It
// holds picture and text elements placed by the menu layout's resting position
// and size for their id, drawn by layer; new pointers and key or button presses
// reach its two input handlers. The menu pages not written yet are empty
// menu pages made here.
#include "engine/scene2d/sprite_database.h"
#include "engine/text/text_layout.h"
#include "game/sim/level_start.h"
#include "game/ui/screen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Sprite_Batch_2D;

struct Placeholder_Sprite {
    Placeholder_Sprite(const Sprite_Frame& frame, int32_t fit_mode) : frame(frame), fit_mode(fit_mode) {}
    Sprite_Frame frame;
    int32_t fit_mode;
    int32_t blend_mode = 1;
    uint32_t element_id = 0;
    int32_t layer = 0;
};

struct Placeholder_Text {
    std::string text;
    int32_t style = 0;
    uint32_t element_id = 0;
    int32_t layer = 0;
};

class Placeholder_Page : public Screen {
public:
    Placeholder_Page();
    ~Placeholder_Page() override;

    void Build() override;
    void Release() override;
    void Update(float dt) override;
    void Render(Screen_Compositor* compositor) override;

    // Appended to the root group; the returned element takes its id and layer.
    Placeholder_Sprite& Add_Sprite(const Placeholder_Sprite& sprite);
    Placeholder_Text& Add_Text(int32_t style);

    // A pointer that is new (state 0) or moving; true when handled.
    virtual bool On_Pointer(const Tracked_Pointer& pointer);
    // Called with true when a key or a gamepad button was pressed this frame.
    virtual void On_Confirm(bool pressed);

    int32_t Get_Sprite_Count() const { return int32_t(sprites.size()); }
    const Placeholder_Sprite& Get_Sprite(int32_t index) const { return sprites[size_t(index)]; }
    int32_t Get_Text_Count() const { return int32_t(texts.size()); }
    const Placeholder_Text& Get_Text(int32_t index) const { return texts[size_t(index)]; }
    // Quads of the last Render (sprites and glyphs).
    int32_t Get_Drawn_Quad_Count() const { return drawn_quads; }

private:
    std::vector<Placeholder_Sprite> sprites;
    std::vector<Placeholder_Text> texts;
    std::unique_ptr<Sprite_Batch_2D> batch;
    int32_t drawn_quads = 0;
};

std::shared_ptr<Screen> Create_Main_Menu_Screen();
std::shared_ptr<Screen> Create_Options_Screen();
std::shared_ptr<Screen> Create_Display_Options_Screen();
// Generates the level of the save slot and replaces itself by the game screen.
std::shared_ptr<Screen> Create_Level_Start_Screen(int32_t save_slot);
// The pages a level opens. The pause page is handed the game screen's abandon
// flag as a weak reference; abandoning sets it (when the game screen still
// exists) and pops the page.
std::shared_ptr<Screen> Create_Pause_Screen(int32_t variant, const Level_Start_Params& params,
                                            const Game_Results_Persistent_Status& status,
                                            std::weak_ptr<bool> abandon_requested);
std::shared_ptr<Screen> Create_Button_Tip_Screen(int32_t tip);
std::shared_ptr<Screen> Create_Memory_Stone_Screen(int32_t picture);
std::shared_ptr<Screen> Create_Ending_Screen(int32_t variant);

// The pause page stand-in's abandon choice, as its button will make it.
void Abandon_Level(Screen& pause_page);
