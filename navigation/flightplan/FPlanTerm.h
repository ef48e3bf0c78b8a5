#pragma once

// The path/terminator group of the flight-plan editor: the code's box entry, the fields the code
// uses, and its values shown in nmi, degrees and feet and stored in metres and radians.

#include <optional>
#include <string>

class FlightPoint;
struct GeoRefHolding;

struct FPlanTermTexts {
    std::string len, agl, rad, alt, lat, lon;
    bool operator==(const FPlanTermTexts&) const = default;
};

class FPlanTerm {
public:
    static constexpr int kEntryCount = 14;
    // The cb_term entries, and the cb_wy entries.
    static constexpr const char* kEntries[kEntryCount] = {
        "IF (Initial Fix)",           "TF (Track to a Fix)",        "RF (Constant Radius Arc)",
        "CF (Course to Fix)",         "DF (Direct to Fix)",         "FC (Fix to Distance)",
        "FD (Fix to a DME distance)", "FA (Fix to an Altitude)",    "CR (Course to Radial)",
        "VR (Heading to Radial)",     "PI (Procedure Turn)",        "HA (Racetrack to Altitude)",
        "HF (Racetrack to Fix)",      "HM (HF with manual term)"};
    static constexpr const char* kWays[2] = {"Left", "Right"};
    static constexpr int kLeft = 0;

    // The entry of a code, -1 for a code without one.
    static int indexOfCode(int code);
    // The code the first word of the text names, any case; 0 for none.
    static int codeOfText(const char* text);
    // The code of the chosen entry, 0 for none.
    int code() const;

    // The fields of the code enabled, the others disabled; the six texts emptied either way. A
    // holding chosen in the type box leaves only the altitude of HA.
    void enableFor(int code, bool holdingType);
    // The point's terminator; a holding point shows its holding record.
    void show(FlightPoint& point, const GeoRefHolding* holding);
    // Into a point entered here: the code, the way, and each value whose text was changed since
    // shown (every value when none was shown).
    void store(FlightPoint& point) const;

    int index = -1; // cb_term entry
    int way = -1;   // cb_wy entry, -1 for none
    FPlanTermTexts texts;
    bool lengthOn = false, angleOn = false, radiusOn = false, altitudeOn = false, positionOn = false,
         wayOn = false;
    // The texts as the last point showed them.
    std::optional<FPlanTermTexts> shown;
};
