// Built as gnu++17 with nothing but the record's header, as the engine builds it.
#include "model/entities/EntRecord.h"

int entRecordSizeCxx17()
{
    return static_cast<int>(sizeof(EntRecord));
}

double entRecordRoundTripCxx17(unsigned char* bytes, double x)
{
    auto* rec = reinterpret_cast<EntRecord*>(bytes);
    rec->setX(x);
    return rec->x();
}
