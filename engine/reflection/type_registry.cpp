/*
 * Builds run-time type descriptors keyed by the djb2 hash of their names. A new Type_Registry
 * already holds the eleven primitives and std::string, each with construct, destroy and copy
 * callbacks. Register_Vector_Types and Register_Enum_Table add glm vectors and enumerations.
 * Add_Fields gives each field its Type_Descriptor by looking its type hash up in the owning
 * registry. When container fields are present, it then builds a throwaway instance to learn which
 * of them start filled.
 */
#include "engine/reflection/type_registry.h"

#include "engine/core/log.h"
#include "engine/reflection/enum_registration.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <string>

void Hashed_Name::Assign(const char* text) {
    name.Assign(text);
    hash = Djb2_Hash(text);
}

// --- Field descriptors ---------------------------------------------------------------

Field_Descriptor Field_Descriptor::Init(const char* name, int32_t offset, uint32_t type_hash) {
    // Leaves type null and adaptor and options empty; Add_Fields resolves type when the field
    // joins a type descriptor.
    Field_Descriptor f;
    f.name.Assign(name);
    f.offset = offset;
    f.type_hash = type_hash;
    return f;
}

// Each expansion defines one Init_ helper; e.g. Init_Float("x", 4) returns Init("x", 4,
// Type_Hash_Float()), so the type hash always matches the helper's suffix.
#define HM_FIELD_INIT(Suffix, accessor) \
    Field_Descriptor Field_Descriptor::Init_##Suffix(const char* name, int32_t offset) { \
        return Init(name, offset, accessor()); \
    }
HM_FIELD_INIT(Bool, Type_Hash_Bool)
HM_FIELD_INIT(Char, Type_Hash_Char)
HM_FIELD_INIT(UChar, Type_Hash_UChar)
HM_FIELD_INIT(Short, Type_Hash_Short)
HM_FIELD_INIT(UShort, Type_Hash_UShort)
HM_FIELD_INIT(Int, Type_Hash_Int)
HM_FIELD_INIT(UInt, Type_Hash_UInt)
HM_FIELD_INIT(Float, Type_Hash_Float)
HM_FIELD_INIT(Double, Type_Hash_Double)
HM_FIELD_INIT(Int64, Type_Hash_Int64)
HM_FIELD_INIT(UInt64, Type_Hash_UInt64)
HM_FIELD_INIT(String, Type_Hash_String)
HM_FIELD_INIT(Vec2, Type_Hash_Vec2)
HM_FIELD_INIT(Vec3, Type_Hash_Vec3)
HM_FIELD_INIT(Vec4, Type_Hash_Vec4)
HM_FIELD_INIT(IVec2, Type_Hash_IVec2)
#undef HM_FIELD_INIT

// --- Type descriptors ----------------------------------------------------------------

namespace {

// Which of the new container fields a freshly constructed instance already fills.
void Note_Lists_That_Start_Filled(const Type_Descriptor& type, Field_Descriptor* added, int n) {
    // Without any adaptor, a construct callback or a positive size there is nothing to probe, and
    // every starts_filled keeps its false default.
    bool any_list = false;
    for (int i = 0; i < n; ++i) any_list |= added[i].adaptor != nullptr;
    if (!any_list || !type.construct || type.size <= 0) return;
    constexpr std::align_val_t alignment{alignof(std::max_align_t)};
    void* scratch = ::operator new(size_t(type.size), alignment);
    // Zeroing first means bytes the construct callback skips hold zeros, not leftover heap
    // contents.
    memset(scratch, 0, size_t(type.size));
    type.construct(scratch);
    for (int i = 0; i < n; ++i) {
        if (!added[i].adaptor) continue;
        // Count on the fresh instance decides the flag: a constructor that puts two elements into
        // a list gives Count 2, so starts_filled becomes true; an empty list gives 0 and false.
        added[i].starts_filled = added[i].adaptor->Count(static_cast<char*>(scratch) + added[i].offset) > 0;
    }
    if (type.destroy) type.destroy(scratch);
    ::operator delete(scratch, alignment);
}

}  // namespace

Type_Descriptor* Type_Descriptor::Add_Fields(const Field_Descriptor* added, int n) {
    const size_t first = fields.size();
    for (int i = 0; i < n; ++i) {
        Field_Descriptor f = added[i];
        // Resolution happens once, here: a field whose type is registered later, or whose
        // descriptor has no registry, keeps a null type.
        f.type = registry ? registry->Find_Type(f.type_hash) : nullptr;
        fields.push_back(std::move(f));
    }
    // The probe's pointer is taken after every push_back, because a push_back can reallocate the
    // vector and move earlier elements.
    if (n > 0) Note_Lists_That_Start_Filled(*this, fields.data() + first, n);
    return this;
}

Type_Descriptor* Type_Descriptor::Add_Enum_Values(const Enum_Value* values, int n) {
    enum_values.insert(enum_values.end(), values, values + n);
    return this;
}

const Field_Descriptor* Type_Descriptor::Find_Field(uint32_t name_hash) const {
    for (const Field_Descriptor& f : fields)
        if (f.name.hash == name_hash) return &f;
    return nullptr;
}

const Enum_Value* Type_Descriptor::Find_Enum_Entry(int32_t value) const {
    for (const Enum_Value& e : enum_values)
        if (e.value == value) return &e;
    return nullptr;
}

int32_t Type_Descriptor::Enum_Value_From_Name_Hash(uint32_t name_hash) const {
    for (const Enum_Value& e : enum_values)
        if (e.name.hash == name_hash) return e.value;
    return ENUM_NOT_FOUND;
}

// Gives the position in registration order, first match: with values {0, 5, 5}, value 5 gives
// index 1 and value 7 gives -1.
int Type_Descriptor::Enum_Index_From_Value(int32_t value) const {
    for (size_t i = 0; i < enum_values.size(); ++i)
        if (enum_values[i].value == value) return int(i);
    return -1;
}

// --- Registry --------------------------------------------------------------------------

namespace {

void Construct_Nothing(void*) {}
template <int N>
void Copy_Bytes(const void* s, void* d) {
    memcpy(d, s, N);
}
void String_Construct(void* p) { new (p) std::string(); }
void String_Destroy(void* p) { static_cast<std::string*>(p)->~basic_string(); }
void String_Copy(const void* s, void* d) {
    // This is assignment, not placement new, so the destination must already hold a constructed
    // string; the address check skips copying onto itself.
    if (s != d) *static_cast<std::string*>(d) = *static_cast<const std::string*>(s);
}

struct Primitive {
    const char* name;
    int32_t size;
    void (*copy)(const void*, void*);
};

const Primitive PRIMITIVES[] = {
    {"bool", 1, Copy_Bytes<1>},   {"char", 1, Copy_Bytes<1>},    {"uchar", 1, Copy_Bytes<1>},
    {"short", 2, Copy_Bytes<2>},  {"ushort", 2, Copy_Bytes<2>},  {"int", 4, Copy_Bytes<4>},
    {"uint", 4, Copy_Bytes<4>},   {"float", 4, Copy_Bytes<4>},   {"double", 8, Copy_Bytes<8>},
    {"int64", 8, Copy_Bytes<8>},  {"uint64", 8, Copy_Bytes<8>},
};

}  // namespace

// A new registry has count 0 and room for 1024, so none of these twelve registrations can hit the
// full-table null return before the pointer is used.
Type_Registry::Type_Registry() {
    for (const Primitive& p : PRIMITIVES) {
        Type_Descriptor* t = Register_Type(Hashed_Name(p.name), p.size);
        t->construct = Construct_Nothing;
        t->destroy = Construct_Nothing;
        t->copy = p.copy;
    }
    Type_Descriptor* s = Register_Type(Hashed_Name("std::string"), int32_t(sizeof(std::string)));
    s->construct = String_Construct;
    s->destroy = String_Destroy;
    s->copy = String_Copy;
}

Type_Registry::~Type_Registry() {
    by_name.clear();
    // Deletes in the reverse of registration order; by_name is emptied first so it holds no
    // pointers to deleted descriptors.
    for (int i = count - 1; i >= 0; --i) delete types[i];
    count = 0;
}

Type_Descriptor* Type_Registry::Register_Type(const Hashed_Name& name, int32_t size) {
    if (count >= TYPE_REGISTRY_CAPACITY) {
        Log_Message("Type_Registry::Register_Type: table full (%d types); '%s' not registered.",
                    TYPE_REGISTRY_CAPACITY, name.C_Str());
        return nullptr;
    }
    Type_Descriptor* t = new Type_Descriptor();
    t->registry = this;
    t->size = size;
    t->name = name;
    // The table owns the descriptor and the destructor deletes it. by_name is keyed by hash only,
    // so a different name with the same djb2 hash also replaces the earlier entry in the lookup.
    types[count++] = t;
    by_name[name.hash] = t;
    return t;
}

Type_Descriptor* Type_Registry::Find_Type(uint32_t name_hash) const {
    auto it = by_name.find(name_hash);
    return it == by_name.end() ? nullptr : it->second;
}

uint32_t Type_Hash_Bool() { return HM_LAZY_HASH("bool"); }
uint32_t Type_Hash_Char() { return HM_LAZY_HASH("char"); }
uint32_t Type_Hash_UChar() { return HM_LAZY_HASH("uchar"); }
uint32_t Type_Hash_Short() { return HM_LAZY_HASH("short"); }
uint32_t Type_Hash_UShort() { return HM_LAZY_HASH("ushort"); }
uint32_t Type_Hash_Int() { return HM_LAZY_HASH("int"); }
uint32_t Type_Hash_UInt() { return HM_LAZY_HASH("uint"); }
uint32_t Type_Hash_Float() { return HM_LAZY_HASH("float"); }
uint32_t Type_Hash_Double() { return HM_LAZY_HASH("double"); }
uint32_t Type_Hash_Int64() { return HM_LAZY_HASH("int64"); }
uint32_t Type_Hash_UInt64() { return HM_LAZY_HASH("uint64"); }
uint32_t Type_Hash_String() { return HM_LAZY_HASH("std::string"); }
uint32_t Type_Hash_Vec2() { return HM_LAZY_HASH("glm::vec2"); }
uint32_t Type_Hash_Vec3() { return HM_LAZY_HASH("glm::vec3"); }
uint32_t Type_Hash_Vec4() { return HM_LAZY_HASH("glm::vec4"); }
uint32_t Type_Hash_IVec2() { return HM_LAZY_HASH("glm::ivec2"); }
uint32_t Type_Hash_IVec3() { return HM_LAZY_HASH("glm::ivec3"); }
uint32_t Type_Hash_IVec4() { return HM_LAZY_HASH("glm::ivec4"); }

void Register_Vector_Types(Type_Registry& registry) {
    static const char* const AXES[4] = {"x", "y", "z", "w"};
    struct Vector_Type {
        const char* name;
        int components;
        bool integer;
    };
    static const Vector_Type VECTORS[] = {
        {"glm::ivec2", 2, true}, {"glm::vec2", 2, false}, {"glm::vec3", 3, false}, {"glm::vec4", 4, false}};
    for (const Vector_Type& v : VECTORS) {
        // Every component is 4 bytes, so the sizes are 8, 8, 12 and 16. If the table fills up, the
        // function returns at the first failed registration and skips the vectors after it.
        Type_Descriptor* t = registry.Register_Type(Hashed_Name(v.name), v.components * 4);
        if (!t) return;
        t->construct = [](void*) {};
        t->destroy = [](void*) {};
        switch (v.components) {
            case 2: t->copy = Copy_Bytes<8>; break;
            case 3: t->copy = Copy_Bytes<12>; break;
            default: t->copy = Copy_Bytes<16>; break;
        }
        Field_Descriptor fields[4];
        // Offsets step by 4: x at 0, y at 4, z at 8, w at 12; only ivec2 gets int fields. The int
        // and float types exist from the constructor, so these fields resolve.
        for (int i = 0; i < v.components; ++i)
            fields[i] = v.integer ? Field_Descriptor::Init_Int(AXES[i], i * 4) : Field_Descriptor::Init_Float(AXES[i], i * 4);
        t->Add_Fields(fields, v.components);
    }
}

Type_Descriptor* Register_Enum_Table(Type_Registry& registry, const char* type_name, const Enum_Value_Def* values,
                                     int n) {
    std::vector<Enum_Value> entries(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        entries[size_t(i)].name.Assign(values[i].name);
        entries[size_t(i)].value = values[i].value;
    }
    // Every enumeration is stored as 4 bytes and copied with Copy_Bytes<4>; the entries built
    // above are dropped when registration fails.
    Type_Descriptor* t = registry.Register_Type(Hashed_Name(type_name), 4);
    if (!t) return nullptr;
    t->construct = Construct_Nothing;
    t->destroy = Construct_Nothing;
    t->copy = Copy_Bytes<4>;
    return t->Add_Enum_Values(entries.data(), n);
}
