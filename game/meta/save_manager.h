#pragma once
// The owner of the running game's one save record. Everything on the main thread
// reads and changes the live record in place and then asks for a save; a save copies
// the record and writes the copy on a background thread, so the caller waits only
// when the previous write is still running.
//
// The file, "Hollowmere/savegame.dat" in the user's data folder, is never written in
// place: each save goes to a temporary file that is flushed and renamed over the
// old one, and the file it replaces stays beside it as "savegame.dat.bak". A file
// that cannot be read as a save (it does not parse, is no JSON object, is larger
// than any save, cannot be opened, or is a folder or other non-file) is moved
// aside to "savegame.dat.corrupt-<time>", byte for byte, and the backup is read in
// its place; so is the backup when the save is missing or empty. A file that did
// not load never becomes the backup.
//
// A save written by another version of the game, or holding keys this one does
// not know, is logged and kept aside as "savegame.dat.kept-<time>" before the
// first write over it, so nothing the other version stored is lost.
#include "game/sim/save_data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Tweak_DB;

enum : size_t { SAVE_FILE_MAX_BYTES = 8u * 1024u * 1024u };

class Save_Manager {
public:
    // Waits for a running save, so leaving the game never cuts the last write.
    virtual ~Save_Manager() = default;
    // Once the configuration is loaded: a touch layout never chosen becomes the
    // large-screen preset, copied into the player's own layout.
    virtual void Apply_Touch_Control_Default(const Tweak_DB* tweak_db) = 0;
    // Writes a snapshot of the live record in the background.
    virtual void Save() = 0;
    virtual Save_Data& Get_Save_Data() = 0;
    virtual const Save_Data& Get_Save_Data() const = 0;
    // Slots 0 to 2. Any other index (the menu world plays with -1) gets a scratch
    // slot that is never saved, logged once per index.
    virtual Player_Save_Slot& Get_Slot(int32_t index) = 0;
    virtual const Player_Save_Slot& Get_Slot(int32_t index) const = 0;
    // Back to a new slot, in memory only: the file changes with the next save.
    virtual void Reset_Slot(int32_t index) = 0;
    // The live record as the file's JSON text.
    virtual std::string Export() const = 0;
    // Takes the three player slots of a save text (never the settings or the
    // version). A text that does not parse, is no object or is too large changes
    // nothing and gives false.
    virtual bool Import(const char* text, size_t length) = 0;
    // True when the text is a save whose slots match the live ones in time played,
    // loot and spirit.
    virtual bool Same_As(const char* text, size_t length) const = 0;
};

// Reads the save file (or the defaults) into a new manager. Removes temporary
// files that an interrupted write left behind. When another running copy of the
// game holds the user folder, its files are left alone and the new manager never
// writes (logged).
std::unique_ptr<Save_Manager> Read_Save();

// A running game holds its user folder for the whole run, through the lock of
// "Hollowmere/running.lock", so that a second copy started on the same folder
// never reads a save from under the first one's feet nor writes a stale one over
// it. The lock goes with the process, however it ends.
enum class User_Folder_Claim : int32_t {
    HELD,    // this process holds the folder (also when it already did)
    IN_USE,  // another running copy holds it: leave the save alone
    OPEN,    // no lock can be taken there; nothing tells whether another copy runs (logged)
};
User_Folder_Claim Claim_User_Folder();
void Release_User_Folder();
// The user folder, as the claim's messages name it.
std::string User_Folder_Path();

// Tests only: makes the save thread fail to start, so saves are written on the
// calling thread.
void Save_Manager_Fail_Thread_Start_For_Tests(bool fail);

// Holds a record read from outside to what the game accepts: non-finite numbers
// become their defaults, settings are held to their ranges, a slot's level that
// names no sequence goes back to the start of the meta sequence, and sequence
// statuses that name no sequence are dropped. Each change is logged once. Returns
// how many values changed.
int Sanitize_Save_Data(Save_Data& data);
