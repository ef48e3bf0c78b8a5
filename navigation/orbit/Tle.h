#pragma once

// A NORAD two-line element set: a name line and the two element lines, read by their columns.
// A set that cannot be read raises cPropagationException naming the line and column; a wrong
// checksum is kept as a warning. Columns past 69 are not read.

#include <string>
#include <vector>

#include "navigation/orbit/Julian.h"

class cTle {
public:
    cTle(std::string nameLine, std::string line1, std::string line2);

    const std::string& name() const { return m_name; }
    const std::string& line1() const { return m_line1; }
    const std::string& line2() const { return m_line2; }

    int catalogueNumber() const { return m_catalogueNumber; }
    const std::string& designator() const { return m_designator; }
    // The four-digit year (two-digit years below 57 are 20yy) and the day of the year.
    int epochYear() const { return m_epochYear; }
    double epochDay() const { return m_epochDay; }
    cJulian epoch() const { return cJulian(m_epochYear, m_epochDay); }
    // As the set writes them: revolutions a day per day over 2, per day² over 6, 1/Earth radii.
    double meanMotionDot() const { return m_meanMotionDot; }
    double meanMotionDotDot() const { return m_meanMotionDotDot; }
    double bStar() const { return m_bStar; }
    // Degrees.
    double inclination() const { return m_inclination; }
    double raan() const { return m_raan; }
    double eccentricity() const { return m_eccentricity; }
    double argPerigee() const { return m_argPerigee; }
    double meanAnomaly() const { return m_meanAnomaly; }
    // Revolutions a day.
    double meanMotion() const { return m_meanMotion; }
    int revolutionAtEpoch() const { return m_revolutionAtEpoch; }

    // "Line 1: checksum 3 expected, 4 found" for each line whose checksum digit is wrong.
    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    std::string m_name;
    std::string m_line1;
    std::string m_line2;
    int m_catalogueNumber = 0;
    std::string m_designator;
    int m_epochYear = 0;
    double m_epochDay = 0.0;
    double m_meanMotionDot = 0.0;
    double m_meanMotionDotDot = 0.0;
    double m_bStar = 0.0;
    double m_inclination = 0.0;
    double m_raan = 0.0;
    double m_eccentricity = 0.0;
    double m_argPerigee = 0.0;
    double m_meanAnomaly = 0.0;
    double m_meanMotion = 0.0;
    int m_revolutionAtEpoch = 0;
    std::vector<std::string> m_warnings;
};
