/*
 * Loads the shipped configuration once, on the first call, and keeps it for the rest of the
 * program; later calls return the same object.
 */
#include "shipped_data.h"

#include "game/schema/config_registration.h"
#include "support/log_capture.h"

#include <fstream>
#include <iterator>

const Shipped_Data& Get_Shipped_Data() {
    static const Shipped_Data* data = [] {
        auto* d = new Shipped_Data;
        std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
        d->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Opened before the loader is created and read after Load returns, so load_log holds every
        // line written while the loader was being made and run.
        Log_Capture log;
        d->loader = Create_Game_Tweak_DB_Loader();
        d->db = d->loader->Load(d->text.data(), d->text.size(), "master.tweak.json");
        d->load_log = log.Lines();
        return d;
    }();
    return *data;
}
