#pragma once

// The Earth models of the orbit kit: constant objects, so the kit reads them from any thread.

class cWgsModel {
public:
    constexpr cWgsModel(const char* name, double radiusKm, double flattening, double muKm3s2,
                        double j2, double j3, double j4)
        : m_name(name), m_radiusKm(radiusKm), m_flattening(flattening), m_mu(muKm3s2), m_j2(j2),
          m_j3(j3), m_j4(j4)
    {
    }

    constexpr const char* name() const { return m_name; }
    // Equatorial radius, km.
    constexpr double radiusKm() const { return m_radiusKm; }
    constexpr double flattening() const { return m_flattening; }
    // Square of the first eccentricity of the ellipsoid.
    constexpr double e2() const { return m_flattening * (2.0 - m_flattening); }
    // Gravitational parameter, km³/s².
    constexpr double mu() const { return m_mu; }
    // Zonal harmonics.
    constexpr double j2() const { return m_j2; }
    constexpr double j3() const { return m_j3; }
    constexpr double j4() const { return m_j4; }

private:
    const char* m_name;
    double m_radiusKm;
    double m_flattening;
    double m_mu;
    double m_j2;
    double m_j3;
    double m_j4;
};

class cWgs84 : public cWgsModel {
public:
    constexpr cWgs84()
        : cWgsModel("WGS-84", 6378.137, 1.0 / 298.257223563, 398600.4418, 0.00108262998905,
                    -0.00000253215306, -0.00000161098761)
    {
    }
};

// The constants of the NORAD propagation and its published verification.
class cWgs72 : public cWgsModel {
public:
    constexpr cWgs72()
        : cWgsModel("WGS-72", 6378.135, 1.0 / 298.26, 398600.8, 0.001082616, -0.00000253881,
                    -0.00000165597)
    {
    }
};

inline constexpr cWgs84 kWgs84;
inline constexpr cWgs72 kWgs72;
