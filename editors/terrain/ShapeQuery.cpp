/*
 * Keeps one query record for the whole program, together with a text line for each of its shapes.
 * Setting a record builds the lines; closing or forgetting it empties them and calls the installed
 * hide function. The record is only pointed to, so forget() has to be called before it is freed,
 * or close() would reach into it.
 */
#include "editors/terrain/ShapeQuery.h"

#include <utility>

#include "terrain/ArcInfDb.h"

namespace {

struct Shown {
    ArcInfQuery* record = nullptr;
    std::vector<std::string> lines;
    std::function<void()> hide;
};

// Never destroyed: records destroyed late in the run still ask for it.
Shown& state()
{
    static auto* shown = new Shown;
    return *shown;
}

void showNone()
{
    Shown& shown = state();
    shown.record = nullptr;
    shown.lines.clear();
    // Called last, so a hide function that asks for the record or its lines already finds none.
    if (shown.hide)
        shown.hide();
}

} // namespace

// Values "a" and "b" give "Name : Type (a,b)"; a shape without values ends in "()".
std::string ShapeQuery::lineOf(const ArcInfShp& shape)
{
    std::string values;
    for (std::size_t i = 0; i < shape.values.size(); ++i) {
        values += i ? "," : "";
        values += shape.values[i];
    }
    return shape.name + " : " + shape.typeText + " (" + values + ")";
}

ArcInfQuery* ShapeQuery::shown()
{
    return state().record;
}

const std::vector<std::string>& ShapeQuery::lines()
{
    return state().lines;
}

bool ShapeQuery::setQuery(ArcInfQuery* record)
{
    if (!record) {
        showNone();
        return false;
    }
    Shown& shown = state();
    shown.record = record;
    shown.lines.clear();
    for (const ArcInfShp* shape : record->shapes)
        shown.lines.push_back(lineOf(*shape));
    return true;
}

void ShapeQuery::close()
{
    if (ArcInfQuery* record = state().record)
        record->shapes.clear();
    showNone();
}

void ShapeQuery::forget(const ArcInfQuery* record)
{
    if (record && record == state().record)
        showNone();
}

void ShapeQuery::setHide(std::function<void()> hide)
{
    state().hide = std::move(hide);
}
