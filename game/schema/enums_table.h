#pragma once
// Registration side of the enumeration lists (see enums_common.h); sources only.
// A row's value is read from the C++ enumerator itself, never written twice.
#include "engine/reflection/enum_registration.h"

#define HM_ENUM_ROW(name, value) {#name, int32_t(E::name)},
#define HM_ENUM_ROW_NEXT(name) {#name, int32_t(E::name)},
#define HM_TABLE_COUNT(table) int(sizeof(table) / sizeof((table)[0]))

// Register_Enum<TYPE> for a list of X(name, value) rows, under the name the data uses.
#define HM_DEFINE_ENUM_REGISTRATION(TYPE, TYPE_NAME, LIST)                        \
    template <>                                                                   \
    void Register_Enum<TYPE>(Type_Registry& registry) {                          \
        using E = TYPE;                                                           \
        static const Enum_Value_Def values[] = {LIST(HM_ENUM_ROW)};               \
        Register_Enum_Table(registry, TYPE_NAME, values, HM_TABLE_COUNT(values)); \
    }

// Register_Enum<TYPE> for a configuration id list of X(name) rows, NONE (-1) last.
#define HM_DEFINE_CONFIG_ID_REGISTRATION(TYPE, LIST)                                            \
    template <>                                                                                 \
    void Register_Enum<TYPE>(Type_Registry& registry) {                                        \
        using E = TYPE;                                                                         \
        static const Enum_Value_Def values[] = {LIST(HM_ENUM_ROW_NEXT) HM_ENUM_ROW_NEXT(NONE)}; \
        Register_Enum_Table(registry, #TYPE, values, HM_TABLE_COUNT(values));                   \
    }
