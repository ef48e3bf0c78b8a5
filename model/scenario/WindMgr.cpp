#include "model/scenario/WindMgr.h"

void WindMgr::save(FILE* file) const
{
    EmptySection::save(file);
    EmptySection::save(file);
}

int WindMgr::load(FILE* file, int) const
{
    return EmptySection::load(file) && EmptySection::load(file);
}
