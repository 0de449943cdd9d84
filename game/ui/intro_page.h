#pragma once
// Shown once before the first level of a never-played slot: on a dark screen
// the quotation fades in line by line, waits, and hands over to the level
// start. After a short while a press or confirm skips it.
#include <memory>

#include "game/ui/menu_page.h"

enum { INTRO_LINE_CAPACITY = 4 };
enum Intro_State : int32_t { INTRO_WAIT_BEGIN = 0, INTRO_LINES = 1, INTRO_WAIT_END = 2 };

class Intro_Screen final : public Menu_Page {
public:
    explicit Intro_Screen(int32_t save_slot_index, const Menu_Services* services = nullptr);
    void Build() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "intro"; }

    int32_t save_slot_index;
    bool done = false;
    int32_t state = INTRO_WAIT_BEGIN;
    float state_time = 0.0f;
    float total_time = 0.0f;
    std::shared_ptr<Menu_Text> quote_texts[INTRO_LINE_CAPACITY];
    int32_t quote_count = 0;

private:
    void Skip();
};

std::shared_ptr<Screen> Create_Intro_Screen(int32_t save_slot_index);
