/*
 * Colours a highlighted line by its counter, with the fade length read from the preferences at
 * each call.
 */
#include "model/behaviour/Highlight.h"

#include "core/Preferences.h"

int highlightStep(int16_t& counter)
{
    const int length = programPreferences().highlightFade;
    if (counter >= length)
        return kLineMagenta;
    // With a length of 10, a counter of 6 becomes 5 and gives orange; 5 becomes 4 and gives green.
    --counter;
    return counter >= length / 2 ? kLineOrange : kLineGreen;
}
