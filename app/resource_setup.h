#pragma once
// Making the game's resource manager: the archive, the update monitor and one
// handler for each of the thirteen resource types, all registered before the
// first asset is asked for.
#include <memory>

class Resource_Manager;

// The manager over `archive_name` (loose files when it cannot be opened) with
// the handlers of the eight plain formats; `watch_files` starts the update monitor.
std::unique_ptr<Resource_Manager> Create_Resource_Manager_With_Formats(const char* archive_name, bool watch_files);

// "data.zip" with the monitor, the eight plain formats, and the shader program
// (with the quality preset's define line), configuration database, terrain tile
// set, sound configuration and localisation handlers.
std::unique_ptr<Resource_Manager> Setup_Resource_Manager();

// The string names in L10n::Id order, without their "id_" prefix.
const char* const* Get_L10n_String_Names(int* count);
