#pragma once

// What the query window of the GIS layers shows, without its window: one line per shape that
// the last map query found, and the record shown, which the window never lets outlive its
// shapes.

#include <functional>
#include <string>
#include <vector>

struct ArcInfQuery;
struct ArcInfShp;

class ShapeQuery {
public:
    // "<name> : <type text> (<values joined by commas>)".
    static std::string lineOf(const ArcInfShp& shape);

    // The record shown; null for none.
    static ArcInfQuery* shown();
    // The lines of the record shown.
    static const std::vector<std::string>& lines();
    // Shows the record's shapes; null shows none. false when nothing is shown.
    static bool setQuery(ArcInfQuery* record);
    // Empties the shown record's list (the shapes stay in their layers) and shows none.
    static void close();
    // The record is emptied or goes away: when it is the one shown, none is shown.
    static void forget(const ArcInfQuery* record);
    // Called whenever the record shown becomes none (the window hides); the window installs it.
    static void setHide(std::function<void()> hide);
};
