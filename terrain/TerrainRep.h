#pragma once

// Not built yet: the terrain of a scenario. It has no layer; the terrain subsystem replaces it.

class BaseObj;
class Draw;

class TerrainRep {
public:
    // Prepares the terrain's layers at start-up.
    void initLayers() {}
    // The terrain object under the map point, or null.
    BaseObj* getAt(Draw*) { return nullptr; }

    // The plan view as entities see it: a flat affine view, screen = world x map scale x zoom,
    // and the altitude of a function a test may set (0 everywhere without one).
    float toScreenX(double x) const { return static_cast<float>(x * scale * zoom); }
    float toScreenY(double y) const { return static_cast<float>(y * scale * zoom); }
    double toWorldX(double x) const { return x / (scale * zoom); }
    double toWorldY(double y) const { return y / (scale * zoom); }
    float getZoom() const { return zoom; }
    double getAltAt(double x, double y) const { return altitude ? altitude(x, y) : 0.0; }
    void setZoom(float value) { zoom = value < 0.01f ? 0.01f : value; }
    void setScale(float value) { scale = value; }
    void setAltitude(double (*function)(double x, double y)) { altitude = function; }

    float scale = 1.0f;  // map scale: pixels per metre at zoom 1

private:
    float zoom = 1.0f;
    double (*altitude)(double, double) = nullptr;
};
