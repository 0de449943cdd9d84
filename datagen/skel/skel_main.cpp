// Writes the skeleton files of the data set. Each file is read back over an
// atlas of the sprite tables' frames with its row's prefix before it is
// written, so a skeleton whose image the game atlas lacks fails the build.
#include <string>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "datagen/skel/frame_atlas.h"
#include "datagen/skel/skeleton_builder.h"
#include "datagen/skel/skeleton_rigs.h"
#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/skeleton_reader.h"
#include "engine/skeletal/skeleton_writer.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Datagen_Output out("skel", argv[1]);
    const Frame_Atlas atlases[2] = {Frame_Atlas(Rig_Image_Prefix(0)), Frame_Atlas(Rig_Image_Prefix(1))};
    for (const Rig_Def& rig : Rig_Table()) {
        Skeleton_Data data;
        Build_Rig(rig, data);
        std::string error;
        const std::vector<uint8_t> bytes = Write_Skeleton_Data(data, &error);
        if (bytes.empty()) {
            out.Fail("%s: %s", rig.file, error.c_str());
            continue;
        }
        Skeleton_Reader reader(&atlases[rig.atlas].atlas);
        if (!reader.Read(bytes.data(), bytes.size())) {
            out.Fail("%s: %s", rig.file, reader.Error().c_str());
            continue;
        }
        out.Write(rig.file, bytes.data(), bytes.size());
    }
    return out.Finish();
}
