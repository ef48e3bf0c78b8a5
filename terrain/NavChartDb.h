#pragma once

// The navigation charts of a terrain: charts of feature classes, each class with its points,
// lines and polygons of geodetic vertices, kept with the layer's corners and read from and
// written to a ".nav" file.
//
// The file: "94\t490\n", the lower-left and upper-right WCoord, "%d\n" charts, then per chart
// its name token and "%d\n" classes; per class its name and second text tokens, "%f\t%f\t%f\n"
// colour, "%d\t%d\t%d\t%d\t%d\n" show names, size, filled, hidden and outlined, "%d\n" features;
// per feature "%d\t%d\n" kind and vertex count, the vertices "%f\t%f\t%f\n" (latitude, longitude,
// altitude) and its name token.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/WCoord.h"

struct NavFeature {
    enum : std::int32_t { kPoint = 0, kLine = 1, kPolygon = 2 };

    std::int32_t kind = kPoint;
    // Geodetic.
    std::vector<WCoord> vertices;
    std::string name;
    // The vertices in flat metres (x, y pairs) as the map draws them, made by reproject.
    std::vector<double> flat;
};

class OGRClass {
public:
    float colour[3] = {0.0f, 0.0f, 0.0f};
    std::int16_t showNames = 0;
    std::int16_t size = 1;
    std::int16_t filled = 0;
    std::int16_t hidden = 0;
    std::int16_t outlined = 0;
    std::string name;
    std::string text;
    std::vector<NavFeature> features;
};

class NavChart {
public:
    std::string name;
    std::int32_t outlined = 0;
    std::vector<OGRClass> classes;
};

class NavChartDb {
public:
    // The body of a ".nav" file; false, logged with the place, when it is broken or claims more
    // than the file holds. Each chart read takes the layer's outlined flag.
    bool read(FILE* file);
    bool write(FILE* file) const;

    // outlined := !filled in the layer, each chart and each of its classes; the classes' own
    // filled flags stay.
    void setFilled(int filled);
    // Every feature's drawn vertices made again in flat metres.
    void reproject(float zoom, int detail);

    std::vector<NavChart> charts;
    WCoord lowerLeft = WCoord(WC_LLA);
    WCoord upperRight = WCoord(WC_LLA);
    std::int32_t outlined = 0;
};
