#pragma once
// Where the game's data lies. The game reads data.zip, its loose files and the
// music from the working folder; a desktop launcher does not start the program
// in its own folder, so when the working folder holds no data the program's
// folder becomes the working folder.
#include <string>

// True when `folder` holds data.zip or the loose files of the start-up assets.
bool Folder_Holds_Game_Data(const std::string& folder);

enum class Data_Folder : int {
    WORKING_FOLDER,  // the data is where the program was started
    PROGRAM_FOLDER,  // the data is beside the program, now the working folder
    NOT_FOUND,       // neither holds it; the working folder is left as it was
};

// Looks in the working folder, then in `program_folder`, and moves there when
// that is where the data is. Says nothing itself: `log_line` ("Data: ...",
// naming the folders) is for the caller to log once the log is set up.
Data_Folder Enter_Data_Folder(const std::string& program_folder, std::string& log_line);
