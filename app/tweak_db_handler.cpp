/*
 * Turns a text resource buffer into a Tweak_DB through the owned loader and passes ownership to
 * the resource system as a raw pointer. Prepare returns it unchanged and Free deletes it as a
 * Tweak_DB.
 */
#include "app/tweak_db_handler.h"

#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"

Tweak_DB_Handler::Tweak_DB_Handler(std::unique_ptr<Tweak_DB_Loader> loader_) : loader(std::move(loader_)) {}

Tweak_DB_Handler::~Tweak_DB_Handler() = default;

Resource_Buffer Tweak_DB_Handler::Allocate_Buffer(int32_t size) { return Allocate_Text_Buffer(size); }

void* Tweak_DB_Handler::Load(const Resource_Description& description, Resource_Buffer buffer) {
    // Null data reads as empty text, and a negative size as zero.
    const char* text = buffer.data ? reinterpret_cast<const char*>(buffer.data) : "";
    std::unique_ptr<Tweak_DB> db =
        loader->Load(text, size_t(buffer.size > 0 ? buffer.size : 0), description.path ? description.path : "");
    Free_Resource_Buffer(buffer);
    return db.release();
}

void* Tweak_DB_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) { return loaded; }

void Tweak_DB_Handler::Free(void* data) { delete static_cast<Tweak_DB*>(data); }
