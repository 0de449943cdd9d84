#include "app/entry.h"

#include "app/data_folder.h"
#include "app/game_main.h"
#include "engine/core/app_info.h"
#include "engine/core/log.h"
#include "engine/platform/program_folder.h"
#include "engine/platform/quit_signals.h"
#include "game/meta/save_manager.h"
#include "game/render/quality_preset.h"
#include "tools/log_window.h"

#include <cstdio>
#include <string>

void Show_Error_Box(const char* text) {
    fprintf(stderr, "Error: %s\n", text ? text : "");
    fflush(stderr);
    Log_Message("Error: %s", text ? text : "");
}

int Run_Restart_Loop(Game_Factory factory, App_Description& description) {
    Game_Main_Result result;
    for (;;) {
        // Closed from the desktop before (or right after) a pass: no new window
        // only to quit it.
        if (Quit_Signal_Received()) {
            result = Game_Main_Result();
            break;
        }
        // Read anew each pass: a restart is how display changes take effect.
        Engine_Settings settings;
        Engine_Settings::Load(settings);
        Select_Quality_Preset(settings.graphics_detail.c_str());
        description.display = settings.dp;
        result = Game_Main(factory, description);
        if (result.code == GAME_MAIN_OK) break;
        if (result.code == GAME_MAIN_ERROR) {
            Show_Error_Box(result.message.C_Str());
            break;
        }
    }
    if (result.code == GAME_MAIN_OK) Log_Message("Main exit success");
    return result.code;
}

int App_Main(int argc, const char* const* argv, Game_Factory factory) {
    // Before anything logs, so the log window holds the whole run's last lines.
    Log_Window_Register();
    Set_Command_Line_From_Arguments(argc, argv);
    Install_Quit_Signal_Handlers();
    App_Description description;
    // The log file first: it stays in the folder the program was started in,
    // even when the data is found beside the program.
    if (Command_Line_Has("-log_file")) {
        Log_Add_File_Sink();
        const char* rule = "#######################################################";
        Log_Message("%s", rule);
        Log_Message("New log session opened.");
        Log_Message("%s", rule);
    }
    std::string data_line;
    Enter_Data_Folder(Platform_Program_Folder(), data_line);
    Log_Message("%s", data_line.c_str());
    // Before anything reads or tidies the user folder: a second copy must leave the
    // first one's save and settings alone.
    if (Claim_User_Folder() == User_Folder_Claim::IN_USE) {
        const std::string message = "Hollowmere is already running with the user folder " + User_Folder_Path() +
                                    ". This copy ends and leaves the save alone.";
        Show_Error_Box(message.c_str());
        return GAME_MAIN_ERROR;
    }
    Set_Engine_Settings_Path("Hollowmere/engine_settings.json");
    const int code = Run_Restart_Loop(factory, description);
    Release_User_Folder();
    return code;
}
