#pragma once

// What the hill-shading dialog does, without its window: each slider's position stored at once
// in the current scenario's elevation layer as its brightness, sun position or sun altitude.

class DtedDb;

class HillshadeEditor {
public:
    static constexpr int kBrightDefault = 100;
    static constexpr int kPositionDefault = 0;
    static constexpr int kAltitudeDefault = 50;

    static float brightnessAt(int position) { return static_cast<float>(position * 0.01); }
    static float sunPositionAt(int position) { return static_cast<float>(position * 0.005); }
    static float sunAltitudeAt(int position) { return static_cast<float>((position * 49900.0 + 20000.0) * 0.005); }

    // The current scenario's elevation layer; null without one.
    static DtedDb* layer();

    void brightChanged(int position);
    void positionChanged(int position);
    void altitudeChanged(int position);
    // The brightness back to its default and stored; the sun keeps its sliders.
    void activate();
    // Every slider back to its default and stored.
    void reset();

    int bright = kBrightDefault;
    int sunPosition = kPositionDefault;
    int sunAltitude = kAltitudeDefault;
};
