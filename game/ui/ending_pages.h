#pragma once
// The game's three endings: a closing text, then (for two of them) a closing
// picture, each read for a forced time before a press goes on; then the title.
#include <memory>

#include "game/ui/menu_page.h"

class Load_Group_Holder;

enum { ENDING_MODE_COUNT = 3 };

struct Ending_Row {
    int32_t text;     // L10n::Id
    int32_t texture;  // asset, -1 none
    int32_t load_group;  // -1 none
};
// Rows by ending mode: 0 normal, 1 full, 2 pacifist (no picture).
extern const Ending_Row Ending_Table[ENDING_MODE_COUNT];

class Ending_Screen final : public Menu_Page {
public:
    explicit Ending_Screen(int32_t mode, const Menu_Services* services = nullptr);
    void Build() override;
    void Activate() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "ending"; }

    bool done = false;
    int32_t mode;
    float time = 0.0f;
    std::shared_ptr<Menu_Text> text;
};

class Ending_Picture_Screen final : public Menu_Page {
public:
    explicit Ending_Picture_Screen(int32_t mode, const Menu_Services* services = nullptr);
    ~Ending_Picture_Screen() override;
    void Build() override;
    void Release() override;
    void Activate() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "ending picture"; }

    int32_t state = 0;  // 0 loading, 1 showing
    float state_time = 0.0f;
    std::shared_ptr<Load_Group_Holder> load_group;
    bool done = false;
    int32_t mode;
    // The picture never came: the forced time runs from when that was known.
    bool picture_missing = false;
};

std::shared_ptr<Screen> Create_Ending_Screen(int32_t mode);
std::shared_ptr<Screen> Create_Ending_Picture_Screen(int32_t mode);
