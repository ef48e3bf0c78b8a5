/*
 * Plane and space geometry on plain coordinates: headings and angles, moving and rotating points,
 * distances, intersections and hit tests. Headings are radians with 0 along +y, growing clockwise
 * through +x, and the functions that measure, move and rotate share this convention, so a measured
 * heading can be passed back to move a point. Hit tests build on one another: a rectangle becomes
 * four corners, then two triangles judged by barycentric weights, with distance to the edges as a
 * fallback where a tolerance applies. No state is kept between calls, and yes/no tests return 1 or
 * 0.
 */
#include "core/Geometry.h"

#include "core/Angles.h"
#include "core/WCoord.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Heading from (x1, y1) to (x2, y2) at distance r; east says which pair of branches applies.
double headingAtRadius(double x1, double y1, double x2, double y2, double r, bool east)
{
    // The east side yields 0 to pi. From (0,0) to (1,1) the result is asin(1/1.414), about 0.785;
    // to (1,-1) it is that plus kHalfPi, about 2.356. The caller must pass a non-zero r.
    if (east)
        return y1 >= y2 ? asinClamped((y1 - y2) / r) + kHalfPi : asinClamped((x2 - x1) / r);
    // The west side yields negative headings: due west is -kHalfPi. Points with equal x also land
    // here when the caller tests with a strict <, so due south comes out as about -pi rather than
    // +pi.
    return y1 < y2 ? -asinClamped((x1 - x2) / r) : asinClamped((y2 - y1) / r) - kHalfPi;
}

// Projects p onto the line and caps the result to the segment. Leaving out the square root lets
// callers compare squared distances cheaply.
double segmentDistanceSq(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    double qx = ax;
    double qy = ay;
    // Guards the division below. For a zero-length segment, q stays at a and the result is the
    // distance to that point.
    if (dx != 0.0 || dy != 0.0) {
        const double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
        // t is the position along the segment, 0 at a and 1 at b. Below 0 neither branch runs, so
        // q keeps its starting value a.
        if (t > 1.0) {
            qx = bx;
            qy = by;
        } else if (t >= 0.0) {
            qx = ax + t * dx;
            qy = ay + t * dy;
        }
    }
    return (px - qx) * (px - qx) + (py - qy) * (py - qy);
}

struct Barycentric {
    float a;
    float b;
    float c;
};

// Weights of p in triangle abc; false for a degenerate triangle.
bool barycentric(const float* p, const float* a, const float* b, const float* c, Barycentric& w)
{
    // Twice the signed area of the triangle. The numerators below carry the same sign, so the
    // weights come out alike for either winding. The work is done in double to limit cancellation
    // between large, close coordinates.
    const double det = (double(a[1]) - c[1]) * (double(c[0]) - b[0]) + (double(a[0]) - c[0]) * (double(b[1]) - c[1]);
    if (det == 0.0)
        return false;
    w.a = static_cast<float>(((double(p[1]) - c[1]) * (double(c[0]) - b[0]) + (double(p[0]) - c[0]) * (double(b[1]) - c[1])) / det);
    w.b = static_cast<float>(((double(p[1]) - c[1]) * (double(a[0]) - c[0]) + (double(p[0]) - c[0]) * (double(c[1]) - a[1])) / det);
    // The weights sum to 1, so the third needs no division. A negative weight means p lies beyond
    // the edge opposite that corner.
    w.c = 1.0f - w.a - w.b;
    return true;
}

float distance2f(const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    return std::sqrt(dx * dx + dy * dy);
}

// The distance from a to b in the plane, 1e-7 where they meet.
double planarRadius(const float* a, const float* b)
{
    const double dx = double(b[0]) - a[0];
    const double dy = double(b[1]) - a[1];
    const double r = std::sqrt(dx * dx + dy * dy);
    return r == 0.0 ? 1e-7 : r;
}

} // namespace

// Drops the fraction towards zero, so -3.7 gives -3. NaN becomes 0 and huge values stop at the int
// limits, because converting an out-of-range double to int is undefined behaviour.
int wholePixels(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(pixels), double(INT_MIN), double(INT_MAX)));
}

double headingOf(double x1, double y1, double x2, double y2)
{
    // The small addend keeps r above zero. Coincident points therefore fall through to the last
    // west branch and give -kHalfPi, not 0.
    const double r = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) + 1e-7;
    return headingAtRadius(x1, y1, x2, y2, r, x1 < x2);
}

double angleOf(const float* a, const float* b)
{
    return headingOf(a[0], a[1], b[0], b[1]);
}

double headingTo(const float* a, const float* b)
{
    return headingAtRadius(a[0], a[1], b[0], b[1], planarRadius(a, b), a[0] < b[0]);
}

// Differs from the other heading functions in two cases: coincident points give 0, and the <= test
// sends due south to the east side, giving +pi instead of -pi.
double bearingOf(const double* p, double x2, double y2)
{
    if (p[0] == x2 && p[1] == y2)
        return 0.0;
    const double r = std::sqrt((x2 - p[0]) * (x2 - p[0]) + (y2 - p[1]) * (y2 - p[1]));
    return headingAtRadius(p[0], p[1], x2, y2, r, p[0] <= x2);
}

double pitchTo(const float* a, const float* b)
{
    return std::atan((double(b[2]) - a[2]) / planarRadius(a, b));
}

// Rounding can push a ratio such as dx / r just past 1, where std::asin would return NaN; such
// values are held at the quarter turn.
double asinClamped(double x)
{
    if (x >= 1.0)
        return kHalfPi;
    if (x < -1.0)
        return -kHalfPi;
    return std::asin(x);
}

// Unsigned angle from 0 to pi, taken from the dot product over the product of lengths. A
// zero-length vector gives 0.
double vectorAngle(const float* u, const float* v)
{
    const double uu = double(u[0]) * u[0] + double(u[1]) * u[1] + double(u[2]) * u[2];
    const double vv = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
    const double uv = double(u[0]) * v[0] + double(u[1]) * v[1] + double(u[2]) * v[2];
    const double lengths = uu * vv;
    if (lengths == 0.0)
        return 0.0;
    const float cosine = static_cast<float>(uv / std::sqrt(lengths));
    // Rounding can leave the cosine of parallel vectors slightly outside -1 to 1, which acos would
    // turn into NaN.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

double angleAt3(const float* p, const float* a, const float* b)
{
    const float u[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    const float v[3] = {p[0] - b[0], p[1] - b[1], p[2] - b[2]};
    return vectorAngle(u, v);
}

double angleBetween(const double* p, const double* a, const double* b)
{
    // Subtracting before narrowing to float preserves small offsets between large coordinates.
    const float u[3] = {float(p[0] - a[0]), float(p[1] - a[1]), float(p[2] - a[2])};
    const float v[3] = {float(p[0] - b[0]), float(p[1] - b[1]), float(p[2] - b[2])};
    return vectorAngle(u, v);
}

// The cross product of a-to-c and a-to-b, not normalised: its length is twice the triangle's area.
// Corners running counterclockwise in the xy plane give a normal towards -z. A degenerate triangle
// gives a zero vector.
void triangleNormal(float* out, const float* a, const float* b, const float* c)
{
    const float u[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float v[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

// Twice the signed area of triangle o, a, b: positive when they turn counterclockwise, zero when
// collinear.
float cross2(const float* a, const float* b, const float* o)
{
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Returns 1 for a clockwise turn, 2 for counterclockwise and 0 for collinear. With p (0,0), q
// (0,2), r (2,2), v is 2*2 - 0*0 = 4, hence 1.
int orientation(const float* p, const float* q, const float* r)
{
    const float v = (q[1] - p[1]) * (r[0] - q[0]) - (q[0] - p[0]) * (r[1] - q[1]);
    // A cross term that truncates to the integer 0 counts as collinear.
    if (std::fabs(v) < 1.0f)
        return 0;
    return v > 0.0f ? 1 : 2;
}

// Tests only the bounding box of p and r, edges included. It proves that q lies on the segment
// only if the three points are already known to be collinear.
int inSegmentBox(const float* p, const float* q, const float* r)
{
    return q[0] >= std::min(p[0], r[0]) && q[0] <= std::max(p[0], r[0]) && q[1] >= std::min(p[1], r[1])
                   && q[1] <= std::max(p[1], r[1])
               ? 1
               : 0;
}

void movePoint(double x, double y, double heading, double distance, double& outX, double& outY)
{
    outX = x + distance * std::sin(heading);
    outY = y + distance * std::cos(heading);
}

void movePoint3(double x, double y, double z, double heading, double pitch, double distance,
                double& outX, double& outY, double& outZ)
{
    outZ = z + std::sin(pitch) * distance;
    // The pitch splits the distance: its sine goes into height, and its cosine is the ground
    // distance travelled along the heading.
    movePoint(x, y, heading, std::cos(pitch) * distance, outX, outY);
}

Point2f movePointF(double x, double y, double heading, double distance)
{
    double outX = 0.0;
    double outY = 0.0;
    movePoint(x, y, heading, distance, outX, outY);
    return {float(outX), float(outY)};
}

Point2f movePointPF(const float* p, double heading, double distance)
{
    return movePointF(p[0], p[1], heading, distance);
}

Point3f movePoint3PF(const float* p, double heading, double pitch, double distance)
{
    double outX = 0.0;
    double outY = 0.0;
    double outZ = 0.0;
    movePoint3(p[0], p[1], p[2], heading, pitch, distance, outX, outY, outZ);
    return {float(outX), float(outY), float(outZ)};
}

Point2f rotatePoint(double cx, double cy, float angle, double px, double py)
{
    // The negation makes positive angles turn clockwise, matching headings: a quarter turn about
    // the origin takes (0,1) to (1,0).
    const double a = -angle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {float((px - cx) * c - (py - cy) * s + cx), float((px - cx) * s + (py - cy) * c + cy)};
}

Point3f midPoint3f(const float* a, const float* b)
{
    return {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f, (a[2] + b[2]) / 2.0f};
}

double distance3(const float* a, const float* b)
{
    const double dx = double(b[0]) - a[0];
    const double dy = double(b[1]) - a[1];
    const double dz = double(b[2]) - a[2];
    double sum = dx * dx + dy * dy;
    if (dz != 0.0)
        sum += dz * dz;
    return std::sqrt(sum);
}

double distToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    return std::sqrt(segmentDistanceSq(px, py, ax, ay, bx, by));
}

double distToSegmentSq(const WCoord& p, const WCoord& a, const WCoord& b)
{
    return segmentDistanceSq(p.x, p.y, a.x, a.y, b.x, b.y);
}

double distToSegmentSqXY(double px, double py, const WCoord& a, const WCoord& b)
{
    return distToSegmentSq(WCoord(px, py, 0.0), a, b);
}

Point2f closestOnSegment(const float* a, const float* b, const float* p)
{
    const float length = distance2f(a, b);
    if (length <= 0.0f)
        return {a[0], a[1]};
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    // Clamping t keeps the result between the endpoints, so a point past b yields b itself.
    const float t = std::clamp((dx * (p[0] - a[0]) + dy * (p[1] - a[1])) / (length * length), 0.0f, 1.0f);
    return {a[0] + t * dx, a[1] + t * dy};
}

int nearSegment(const float* a, const float* b, const float* p, float tolerance)
{
    const Point2f closest = closestOnSegment(a, b, p);
    return distance2f(p, closest.data()) <= tolerance ? 1 : 0;
}

// Returns one of the two pointers passed in, not a copy; a tie goes to a.
const float* nearerOf(const float* p, const float* a, const float* b)
{
    return distance2f(p, b) < distance2f(p, a) ? b : a;
}

// Strict comparisons leave points on an edge or corner outside, and a degenerate triangle contains
// nothing.
int inTriangle(const float* p, const float* a, const float* b, const float* c)
{
    Barycentric w{};
    return barycentric(p, a, b, c, w) && w.a > 0.0f && w.b > 0.0f && w.c > 0.0f ? 1 : 0;
}

// Corners must follow one another around the outline, in either direction, since the split runs
// along q1-q3. Points on the outer edges count as outside.
int inQuad(const float* p, const float* q1, const float* q2, const float* q3, const float* q4)
{
    // The first triangle keeps its edge q1-q3 (the shared diagonal), so that a point on
    // the diagonal, such as the centre of a rectangle, is inside.
    Barycentric w{};
    if (barycentric(p, q1, q2, q3, w) && w.a > 0.0f && w.b >= 0.0f && w.c > 0.0f)
        return 1;
    return inTriangle(p, q1, q3, q4);
}

int inRotatedRect(const float* p, const float* centre, float width, float height, float angle)
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const auto corner = [&](float sx, float sy) {
        return rotatePoint(centre[0], centre[1], angle, centre[0] + sx * hw, centre[1] + sy * hh);
    };
    const Point2f c1 = corner(-1.0f, -1.0f);
    const Point2f c2 = corner(1.0f, -1.0f);
    const Point2f c3 = corner(1.0f, 1.0f);
    const Point2f c4 = corner(-1.0f, 1.0f);
    return inQuad(p, c1.data(), c2.data(), c3.data(), c4.data());
}

int hitRect(const float* p, float tolerance, const float* centre, float width, float height)
{
    // The interior is tested first; the edge loop then adds points on the outline or within
    // tolerance of it. A rectangle of zero width has no interior but can still be hit this way.
    if (inRotatedRect(p, centre, width, height, 0.0f))
        return 1;
    const float left = centre[0] - width / 2.0f;
    const float right = centre[0] + width / 2.0f;
    const float bottom = centre[1] - height / 2.0f;
    const float top = centre[1] + height / 2.0f;
    const float corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        if (nearSegment(corners[i], corners[(i + 1) % 4], p, tolerance))
            return 1;
    }
    return 0;
}

int hitRectW(const WCoord& p, float tolerance, const WCoord& centre, float width, float height)
{
    const float point[2] = {float(p.x), float(p.y)};
    const float middle[2] = {float(centre.x), float(centre.y)};
    return hitRect(point, tolerance, middle, width, height);
}

// Here a and b are opposite corners, in any order. Only the outline counts: a point deep inside is
// not a hit, and a distance of exactly 5 is too far.
int nearRectOutline(const float* p, const float* a, const float* b)
{
    const double corners[4][2] = {{a[0], a[1]}, {b[0], a[1]}, {b[0], b[1]}, {a[0], b[1]}};
    for (int i = 0; i < 4; ++i) {
        const double* from = corners[i];
        const double* to = corners[(i + 1) % 4];
        if (distToSegment(p[0], p[1], from[0], from[1], to[0], to[1]) < 5.0)
            return 1;
    }
    return 0;
}

int segmentIntersection(const float* a, const float* b, const float* c, const float* d, float* out)
{
    // Cleared before the inputs are read, so out must not overlap them. A return of 0 leaves
    // (0,0), which is not a crossing point.
    out[0] = 0.0f;
    out[1] = 0.0f;
    const float a1 = cross2(a, b, d);
    const float a2 = cross2(a, b, c);
    // Opposite signs mean c and d lie on different sides of line ab. A zero product, from an
    // endpoint touching the line or from collinear segments, counts as no crossing.
    if (a1 * a2 >= 0.0f)
        return 0;
    const float a3 = cross2(c, d, a);
    // Equals cross2(c, d, b), derived from the three areas already known. For (0,0)-(4,4) against
    // (0,4)-(4,0): a1 = -16, a2 = 16, a3 = -16, so a4 = 16 and t = 0.5, giving (2,2).
    const float a4 = a3 + a2 - a1;
    if (a3 * a4 >= 0.0f)
        return 0;
    const float t = a3 / (a3 - a4 + 1e-7f);
    out[0] = a[0] + t * (b[0] - a[0]);
    out[1] = a[1] + t * (b[1] - a[1]);
    return 1;
}

// Solves a quadratic for t along the infinite line, so hits may lie outside the two given points.
// The return value counts the points written; the outputs beyond that count are left untouched.
int lineCircleIntersection(float x1, float y1, float x2, float y2, float cx, float cy, float r,
                           float* first, float* second)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float a = dx * dx + dy * dy;
    const float b = 2.0f * (dx * (x1 - cx) + dy * (y1 - cy));
    const float c = x1 * x1 + y1 * y1 + cx * cx + cy * cy - 2.0f * (cx * x1 + cy * y1) - r * r;
    const float disc = b * b - 4.0f * a * c;
    if (a == 0.0f || disc < 0.0f)
        return 0;
    const auto pointAt = [&](float t, float* out) {
        out[0] = x1 + t * dx;
        out[1] = y1 + t * dy;
    };
    if (disc == 0.0f) {
        pointAt(-b / (2.0f * a), first);
        return 1;
    }
    const float root = std::sqrt(disc);
    // The larger t comes first, so first is the hit further along the direction from point 1 to
    // point 2. For (0,0)-(1,0) and a circle at (5,0) with r = 2, disc is 16, giving (7,0) and then
    // (3,0).
    pointAt((-b + root) / (2.0f * a), first);
    pointAt((-b - root) / (2.0f * a), second);
    return 2;
}
