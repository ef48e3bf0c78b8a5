#pragma once

#include <array>

struct WCoord;

// Plane and space geometry of the map views, layers and charts.
//
// A 2-D point is two consecutive floats (x, y), a 3-D point three. Headings are radians
// clockwise from +y (north, up the map), in (-pi, pi]: a move by heading h and distance d
// adds d*sin(h) to x and d*cos(h) to y. Points are returned by value.

using Point2f = std::array<float, 2>;
using Point3f = std::array<float, 3>;

// A length or place in pixels as an int: truncated towards zero into the int range, NaN as 0,
// so that the pixels of a view zoomed however far in never overflow.
int wholePixels(double pixels);

// Headings and angles.
double headingOf(double x1, double y1, double x2, double y2);
double angleOf(const float* a, const float* b);
double headingTo(const float* a, const float* b);
double bearingOf(const double* p, double x2, double y2);
double pitchTo(const float* a, const float* b);
double asinClamped(double x);
double vectorAngle(const float* u, const float* v);
double angleAt3(const float* p, const float* a, const float* b);
double angleBetween(const double* p, const double* a, const double* b);
void triangleNormal(float* out, const float* a, const float* b, const float* c);
float cross2(const float* a, const float* b, const float* o);
// 0 collinear (|cross term| < 1), 1 positive, 2 negative.
int orientation(const float* p, const float* q, const float* r);
int inSegmentBox(const float* p, const float* q, const float* r);

// Moving and rotating.
void movePoint(double x, double y, double heading, double distance, double& outX, double& outY);
void movePoint3(double x, double y, double z, double heading, double pitch, double distance,
                double& outX, double& outY, double& outZ);
Point2f movePointF(double x, double y, double heading, double distance);
Point2f movePointPF(const float* p, double heading, double distance);
Point3f movePoint3PF(const float* p, double heading, double pitch, double distance);
// A positive angle turns clockwise with y up.
Point2f rotatePoint(double cx, double cy, float angle, double px, double py);
Point3f midPoint3f(const float* a, const float* b);

// Distances and nearest points.
double distance3(const float* a, const float* b);
double distToSegment(double px, double py, double ax, double ay, double bx, double by);
double distToSegmentSq(const WCoord& p, const WCoord& a, const WCoord& b);
double distToSegmentSqXY(double px, double py, const WCoord& a, const WCoord& b);
Point2f closestOnSegment(const float* a, const float* b, const float* p);
int nearSegment(const float* a, const float* b, const float* p, float tolerance);
// b when b is strictly nearer to p than a, else a.
const float* nearerOf(const float* p, const float* a, const float* b);

// Containment and hit tests; points on an edge of a triangle are outside.
int inTriangle(const float* p, const float* a, const float* b, const float* c);
int inQuad(const float* p, const float* q1, const float* q2, const float* q3, const float* q4);
int inRotatedRect(const float* p, const float* centre, float width, float height, float angle);
int hitRect(const float* p, float tolerance, const float* centre, float width, float height);
int hitRectW(const WCoord& p, float tolerance, const WCoord& centre, float width, float height);
int nearRectOutline(const float* p, const float* a, const float* b);

// Intersections. segmentIntersection sets out to (0, 0) first; crossings only, a touch
// at an end point or a collinear overlap is none.
int segmentIntersection(const float* a, const float* b, const float* c, const float* d, float* out);
// Of the infinite line through (x1, y1) and (x2, y2) with the circle: 0, 1 or 2 points.
int lineCircleIntersection(float x1, float y1, float x2, float y2, float cx, float cy, float r,
                           float* first, float* second);
