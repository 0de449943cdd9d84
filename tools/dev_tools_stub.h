#pragma once
// Stand-in for the developer tools window until it exists: the entries the game
// registers and the per-frame update. The real window replaces this file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct App_Interfaces;
struct Tweak_DB;

class Dev_Tools_Window {
public:
    struct Entry {
        std::string name;
        int32_t key_code;
        std::function<void()> action;
    };

    virtual ~Dev_Tools_Window() = default;
    virtual void Add_Entry(const char* name, int32_t key_code, std::function<void()> action);
    // The configuration database, or null when it is not loaded.
    virtual void Update(Tweak_DB* tweak_db);
    // Whether the tools' own widgets take the keyboard or the mouse this frame.
    virtual bool Wants_Keyboard() const { return false; }
    virtual bool Wants_Mouse() const { return false; }

    const std::vector<Entry>& Get_Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

std::unique_ptr<Dev_Tools_Window> Create_Dev_Tools_Window(App_Interfaces* app);
