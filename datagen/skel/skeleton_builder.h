#pragma once
// Turns a rig (skeleton_rigs.h) into skeleton data: bones placed by role,
// region and mesh attachments, skins, and the animations its row names, each
// made from the kind of motion its name asks for.
#include "datagen/skel/skeleton_rigs.h"

struct Skeleton_Data;

void Build_Rig(const Rig_Def& rig, Skeleton_Data& out);
