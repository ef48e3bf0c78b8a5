#pragma once

// The orbit kit's exceptions: each carries the satellite's name (empty when no satellite is
// concerned) and the Julian date it concerns (not a number when no date is concerned).

#include <stdexcept>
#include <string>

class cKitException : public std::runtime_error {
public:
    cKitException(const std::string& text, std::string satName, double julianDate);

    const std::string& satName() const { return m_satName; }
    double julianDate() const { return m_julianDate; }

private:
    std::string m_satName;
    double m_julianDate;
};

// The satellite has come down: no position exists at that date or later.
class cDecayException : public cKitException {
public:
    cDecayException(const std::string& satName, double julianDate);
};

// The satellite's data cannot be propagated to that date; reason says why.
class cPropagationException : public cKitException {
public:
    cPropagationException(const std::string& satName, double julianDate, const std::string& reason);
};
