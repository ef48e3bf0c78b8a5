/*
 * Writes and reads the 3-D world settings as one record: the number, the file token and five
 * positions, which save and load list in the same order and must change together.
 */
#include "terrain/Editor3D.h"

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "terrain/TerrainFiles.h"

void Editor3D::setFile(const char* path)
{
    file = path ? path : "";
}

bool Editor3D::save(FILE* out) const
{
    bool ok = saveNumbers(out, showAtStart) > 0 && saveString(out, file.c_str()) > 0;
    // save stands left of the &&, so the positions after a failed one are still written.
    for (const WCoord* position : {&terrainOffset, &objectsOffset, &bottomLeft, &topRight, &centre})
        ok = position->save(out) && ok;
    return ok;
}

int Editor3D::load(FILE* in)
{
    if (loadNumbers(in, showAtStart) != 1 || !loadPathToken(in, file))
        return readFailure(in, "the 3-D editor settings");
    for (WCoord* position : {&terrainOffset, &objectsOffset, &bottomLeft, &topRight, &centre})
        if (!position->load(in))
            return readFailure(in, "a position of the 3-D editor settings");
    return 1;
}
