/*
 * Gives the Euclidean length of x, y and z; w takes no part.
 */
#include "navigation/orbit/Eci.h"

#include <cmath>

double cVector::magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}
