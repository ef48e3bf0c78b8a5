#pragma once

// The road network's members: its points, the roads and the strips of a road between two points.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "core/WCoord.h"
#include "database/UnbuiltObj.h"

class RoadMgr;
class RoadRep;

// Ways of a road or strip.
enum : std::int32_t { kForward = 0, kBackward = 1, kTwoWays = 2, kNoWay = 3 };

// Roads, points and strips are no diagram objects: the diagram operations do nothing.
class RoadPoint final : public UnbuiltObj<RoadPoint> {
public:
    static constexpr int kType = 111;

    explicit RoadPoint(const char* name = nullptr) : UnbuiltObj(kType, name) {}

    // A non-empty name is set as an identifier; an empty one gives "#" and the number plus one.
    void setName(const char* text);
    // The Root record, the position and "%f\t%d\t%d\n" proximity, category and signal.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override;

    WCoord position;
    std::int16_t usedBy = 0;     // the strips that start or end here
    float proximity = 5.0f;
    std::int32_t category = 0;   // 0 way, 1 intersection
    std::int32_t signal = 0;     // 0 pass, 1 stop, 2 yield, 3 crossing, 4 traffic light
};

class RoadStrip final : public UnbuiltObj<RoadStrip> {
public:
    static constexpr int kType = 112;

    explicit RoadStrip(const char* name = nullptr) : UnbuiltObj(kType, name) {}

    // A non-empty name is set as an identifier; an empty one gives "~" and the number.
    void setName(const char* text);
    // "Road", "HighWay", "Ferry", "Route" for the types 1, 3, 4, 5, else "???".
    const char* typeText() const;
    // "Forward", "Backward", "Two Ways", "No Way" for the ways 0 to 3, else "???".
    const char* wayText() const;
    // The distance between its points in the plane, metres.
    float length() const;
    BaseObj* clone() override;

    RoadPoint* start = nullptr;
    RoadPoint* end = nullptr;
    std::int32_t way = kTwoWays;
    std::int32_t stripType = 0;  // 0 street, 1 road, 2 main road, 3 highway, 4 ferry, 5 route
    float speed = 0.0f;          // metres per second
    RoadRep* road = nullptr;
};

class RoadRep final : public UnbuiltObj<RoadRep> {
public:
    static constexpr int kType = 110;

    explicit RoadRep(const char* name = nullptr) : UnbuiltObj(kType, name) {}

    // Appends a strip from start to end, numbered after the last one.
    RoadStrip* addStrip(RoadPoint* start, RoadPoint* end);
    // Numbers the strips from 1 in road order.
    void numberStrips();
    float length() const;
    // The length over the first strip's speed, seconds; 99999 without a strip or speed.
    float travelTime() const;
    // The start point of each strip in order, then the last strip's end point.
    KArray<RoadPoint>& pointList();
    RoadStrip* stripAfter(const RoadStrip* strip) const;
    RoadStrip* stripBefore(const RoadStrip* strip) const;
    void unselectStrips();
    // The last strip's end, else the pending first point; null for none.
    RoadPoint* lastPoint() const;
    // Rebuilds simplified: the points of the road at least the distance apart, both ends kept.
    void simplify(float distance);
    // 1 when the road's network is in that edit mode.
    int isMode(int mode) const;
    // Sets the edit mode of the road's network.
    void setNetworkMode(int mode);
    // The first selected point of the road (111 or kAnyType), else strip (112 or kAnyType),
    // else the road itself when selected (110 or kAnyType); null for none.
    BaseObj* getSelectedItem(int filter);
    BaseObj* clone() override;

    DArray<RoadStrip> strips;
    RoadMgr* network = nullptr;
    std::int32_t location = 0;   // 0 ground, 1 air
    std::int32_t roadWidth = 10;
    std::int32_t roadHeight = 0;
    std::int32_t lanes = 0;
    std::int32_t way = kTwoWays;
    std::int32_t look = 0;       // 0 outline, 1 opaque, 2 transparent
    std::int32_t transparency = 0;
    std::int32_t shown = 1;
    std::int32_t colour = 0x808080;
    RoadPoint* pending = nullptr;  // the first point while the road has no strip; not saved
    KArray<RoadPoint> simplified;

private:
    KArray<RoadPoint> points_;
};
