#pragma once
// Dialogue lines loaded as the game loads them: the game's own strings file,
// or a test's own text with the game's group names.
#include "engine/core/files.h"
#include "engine/text/l10n.h"
#include "engine/text/localization.h"
#include "engine/text/text_font.h"

#include <cstring>
#include <memory>
#include <string>

struct Story_Strings {
    std::unique_ptr<Localization_Data_Handler> handler = std::make_unique<Localization_Data_Handler>();
    Resource_Handle strings = std::make_shared<Resource_Entry>();
    std::shared_ptr<Text_Font> no_fonts[FONT_COUNT];
    std::unique_ptr<Font_Set> font_set = std::make_unique<Font_Set>(no_fonts);

    // The text, or the game's strings file when null.
    explicit Story_Strings(const char* xml = nullptr, int32_t language = 0) {
        handler->Set_Name_Tables(nullptr, 0, L10N_GROUP_NAMES, L10N_GROUP_COUNT);
        std::string text;
        if (xml) {
            text = xml;
        } else {
            File_Buffer file = Read_Whole_File(HM_SOURCE_DIR_PATH "/data/strings.l10n.xml", false);
            if (file.begin) text.assign(reinterpret_cast<const char*>(file.begin), file.Size());
            Free_File_Buffer(file);
        }
        if (text.empty()) return;
        Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(text.size()));
        std::memcpy(buffer.data, text.data(), text.size());
        strings->data = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
        L10n_Init(strings, font_set.get(), language, 0);
    }
    ~Story_Strings() {
        L10n_Shutdown();
        if (strings->data) handler->Free(strings->data);
    }
    bool Loaded() const { return strings->data != nullptr; }
};
