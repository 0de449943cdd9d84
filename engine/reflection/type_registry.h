#pragma once
// Run-time reflection: types known by the djb2 hash of their names, with their
// fields (offset, type, default, edit range, container access) and enumeration
// values. Each user builds its own registry; registries share nothing.
//
// Registration order matters: a field resolves its type when it is added, so
// primitives (built in), then enumerations, then nested records, then records.
#include "engine/core/hash.h"
#include "engine/core/string_fixed.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Hashed_Name {
    String_Fixed<128> name;
    uint32_t hash = 5381u;

    Hashed_Name() = default;
    explicit Hashed_Name(const char* text) { Assign(text); }
    // Stores the text cut to 127 characters (logging the cut) and the hash of the whole text.
    void Assign(const char* text);
    const char* C_Str() const { return name.data; }
};

struct Enum_Value {
    Hashed_Name name;
    int32_t value = 0;
};

// A field's default value. Get writes it into the field; Equals compares.
class Value_Holder {
public:
    virtual ~Value_Holder() = default;
    virtual void Get(void* field) const = 0;
    virtual bool Equals(const void* field) const = 0;
};

class Edit_Range {
public:
    virtual ~Edit_Range() = default;
    virtual void Clamp(void* field) const = 0;
    // The bounds, each a value of the field's own type (the tools' sliders read them).
    virtual const void* Min_Value() const = 0;
    virtual const void* Max_Value() const = 0;
};

// Access to a field that holds several elements.
class Container_Adaptor {
public:
    virtual ~Container_Adaptor() = default;
    virtual int Count(const void* field) const = 0;
    virtual void Resize(void* field, int n) const = 0;
    virtual void* Element(void* field, int i) const = 0;
    virtual bool Is_Resizable() const = 0;
    virtual int Capacity() const = 0;  // -1: no limit
};

enum {
    FIELD_FLAG_COLOR = 1024,
    // An enumeration value that has no name is left out when written (instead of
    // being written as NONE), so the field reads back as its record was made.
    FIELD_FLAG_OMIT_UNNAMED = 2048,
};

struct Field_Options {
    int32_t flags = 0;
    std::shared_ptr<Value_Holder> default_value;
    std::shared_ptr<Edit_Range> range;
};

struct Type_Descriptor;

struct Field_Descriptor {
    Hashed_Name name;
    int32_t offset = 0;
    uint32_t type_hash = 0;
    Type_Descriptor* type = nullptr;
    std::shared_ptr<Container_Adaptor> adaptor;
    Field_Options options;
    // For container fields: whether a newly constructed record already holds
    // elements here, so an emptied list must be written to read back empty.
    // Decided once, when the field is added to its type (which must have its
    // construct callback by then); descriptors are read-only afterwards.
    bool starts_filled = false;

    static Field_Descriptor Init(const char* name, int32_t offset, uint32_t type_hash);
    static Field_Descriptor Init_Bool(const char* name, int32_t offset);
    static Field_Descriptor Init_Char(const char* name, int32_t offset);
    static Field_Descriptor Init_UChar(const char* name, int32_t offset);
    static Field_Descriptor Init_Short(const char* name, int32_t offset);
    static Field_Descriptor Init_UShort(const char* name, int32_t offset);
    static Field_Descriptor Init_Int(const char* name, int32_t offset);
    static Field_Descriptor Init_UInt(const char* name, int32_t offset);
    static Field_Descriptor Init_Float(const char* name, int32_t offset);
    static Field_Descriptor Init_Double(const char* name, int32_t offset);
    static Field_Descriptor Init_Int64(const char* name, int32_t offset);
    static Field_Descriptor Init_UInt64(const char* name, int32_t offset);
    static Field_Descriptor Init_String(const char* name, int32_t offset);
    static Field_Descriptor Init_Vec2(const char* name, int32_t offset);
    static Field_Descriptor Init_Vec3(const char* name, int32_t offset);
    static Field_Descriptor Init_Vec4(const char* name, int32_t offset);
    static Field_Descriptor Init_IVec2(const char* name, int32_t offset);
};

struct Type_Registry;

struct Type_Descriptor {
    Type_Registry* registry = nullptr;
    void (*construct)(void* instance) = nullptr;
    void (*destroy)(void* instance) = nullptr;
    void (*copy)(const void* source, void* destination) = nullptr;
    // Deep snapshot for the few types that need one; null for the rest.
    std::unique_ptr<Value_Holder> (*clone)(const void* instance) = nullptr;
    int32_t size = 0;
    Hashed_Name name;
    std::vector<Field_Descriptor> fields;
    std::vector<Enum_Value> enum_values;

    // Appends the fields, resolving each one's type among the types registered so
    // far, and notes which container fields a new instance starts filled.
    Type_Descriptor* Add_Fields(const Field_Descriptor* fields, int count);
    Type_Descriptor* Add_Enum_Values(const Enum_Value* values, int count);
    const Field_Descriptor* Find_Field(uint32_t name_hash) const;
    int Count_Fields() const { return int(fields.size()); }
    bool Has_Fields() const { return !fields.empty(); }
    bool Is_Enum() const { return fields.empty() && !enum_values.empty(); }
    // First entry holding the value; null when none does.
    const Enum_Value* Find_Enum_Entry(int32_t value) const;
    // ENUM_NOT_FOUND when no entry has the name.
    int32_t Enum_Value_From_Name_Hash(uint32_t name_hash) const;
    int Enum_Index_From_Value(int32_t value) const;
};

enum : int32_t { ENUM_NOT_FOUND = 2147483647 };
enum { TYPE_REGISTRY_CAPACITY = 1024 };

struct Type_Registry {
    Type_Descriptor* types[TYPE_REGISTRY_CAPACITY];
    int count = 0;
    std::map<uint32_t, Type_Descriptor*> by_name;

    Type_Registry();  // with the twelve primitive types
    ~Type_Registry();
    Type_Registry(const Type_Registry&) = delete;
    Type_Registry& operator=(const Type_Registry&) = delete;

    // Null (logged) when the table is full. A second type of the same name
    // replaces the first in the lookup; both stay in the table.
    Type_Descriptor* Register_Type(const Hashed_Name& name, int32_t size);
    Type_Descriptor* Find_Type(uint32_t name_hash) const;
};

uint32_t Type_Hash_Bool();
uint32_t Type_Hash_Char();
uint32_t Type_Hash_UChar();
uint32_t Type_Hash_Short();
uint32_t Type_Hash_UShort();
uint32_t Type_Hash_Int();
uint32_t Type_Hash_UInt();
uint32_t Type_Hash_Float();
uint32_t Type_Hash_Double();
uint32_t Type_Hash_Int64();
uint32_t Type_Hash_UInt64();
uint32_t Type_Hash_String();
uint32_t Type_Hash_Vec2();
uint32_t Type_Hash_Vec3();
uint32_t Type_Hash_Vec4();
uint32_t Type_Hash_IVec2();
uint32_t Type_Hash_IVec3();
uint32_t Type_Hash_IVec4();

// Registers "glm::ivec2", "glm::vec2", "glm::vec3" and "glm::vec4" with their
// x, y, z, w fields (float, or int for ivec2), no defaults and no ranges.
void Register_Vector_Types(Type_Registry& registry);
