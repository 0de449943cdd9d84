/*
 * Offline platform whose calls do nothing, with a few exceptions. Register_Achievement hands out
 * indices from a counter that starts at -1, so the first index is 0. Is_Available reports
 * available, which stays false. User_Name gives an empty string, Query_Pair zeroes whichever
 * outputs are given, and Show_UI logs its two arguments.
 */
#include "game/meta/online_platform.h"

#include "engine/core/log.h"

void Online_Platform_Dummy::Set_Leaderboards(const char* const*, int) {}

int Online_Platform_Dummy::Register_Achievement(const char*, float) {
    return ++counter;
}

void Online_Platform_Dummy::Refresh() {}

bool Online_Platform_Dummy::Is_Available() const {
    return available;
}

const char* Online_Platform_Dummy::User_Name() const {
    return "";
}

void Online_Platform_Dummy::Submit_Score(int, int64_t) {}

void Online_Platform_Dummy::Set_Achievement_Progress(int, float) {}

void Online_Platform_Dummy::Show_UI(int a, int b) {
    Log_Message("Online_Platform_Dummy::Show_UI: %d, %d", a, b);
}

void Online_Platform_Dummy::Query_Pair(int, int, int* first, int* second) {
    if (first) *first = 0;
    if (second) *second = 0;
}

void Online_Platform_Dummy::Notify(int) {}

void Online_Platform_Dummy::Update(float) {}
