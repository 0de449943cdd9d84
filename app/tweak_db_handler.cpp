#include "app/tweak_db_handler.h"

#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"

Tweak_DB_Handler::Tweak_DB_Handler(std::unique_ptr<Tweak_DB_Loader> loader_) : loader(std::move(loader_)) {}

Tweak_DB_Handler::~Tweak_DB_Handler() = default;

Resource_Buffer Tweak_DB_Handler::Allocate_Buffer(int32_t size) { return Allocate_Text_Buffer(size); }

void* Tweak_DB_Handler::Load(const Resource_Description& description, Resource_Buffer buffer) {
    const char* text = buffer.data ? reinterpret_cast<const char*>(buffer.data) : "";
    std::unique_ptr<Tweak_DB> db =
        loader->Load(text, size_t(buffer.size > 0 ? buffer.size : 0), description.path ? description.path : "");
    Free_Resource_Buffer(buffer);
    return db.release();
}

void* Tweak_DB_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) { return loaded; }

void Tweak_DB_Handler::Free(void* data) { delete static_cast<Tweak_DB*>(data); }

std::unique_ptr<Tweak_DB_Loader> Create_Game_Tweak_DB_Loader() {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    return loader;
}
