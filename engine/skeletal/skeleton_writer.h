#pragma once
// Writes Skeleton_Data as a .skel file (skeleton_format.h): the data-set
// generator's side of Skeleton_Reader. Attachments are written by image name;
// their regions need not be set.
#include <cstdint>
#include <string>
#include <vector>

struct Skeleton_Data;

// Empty, with `error` set, when the data breaks a rule of the format (a name
// too long, a count above its limit, an index out of range, keys out of order).
std::vector<uint8_t> Write_Skeleton_Data(const Skeleton_Data& data, std::string* error);
