/*
 * Turns one airway or procedure into a caption, columns and text rows, keeping beside each row a
 * raw pointer to its leg. open only records what to show; fillLegs builds the rows from it and has
 * to follow. selectRow and removeRow reach a leg through its row index and legAt. The records
 * belong to the database, so itemDeleted drops the pointers to whatever it deletes.
 */
#include "navigation/rnav/RNavLegList.h"

#include <cstdio>

#include "core/Ui.h"
#include "navigation/rnav/RNavRep.h"

namespace {

std::string number(double value)
{
    char text[32];
    // Fifteen significant digits without trailing zeros: 0.1 shows as 0.1 and 250.0 as 250.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string sequence(std::int16_t value)
{
    return std::to_string(value);
}

std::string letter(char value)
{
    // A zero byte means no letter; made into a string it would give a cell holding one NUL
    // character instead of an empty one.
    return value ? std::string(1, value) : std::string();
}

std::vector<std::string> routeCells(const AirRefRouteLeg& leg)
{
    return {leg.routeIdent,        sequence(leg.seqNr),  leg.fixIdent,         leg.fixIcao,
            letter(leg.level),     number(leg.theta),    number(leg.distance), number(leg.minAlt),
            number(leg.maxAlt),    leg.descCode};
}

std::vector<std::string> procedureCells(const RNavProcLeg& leg)
{
    return {leg.transIdent,          sequence(leg.seqNr),   leg.fixIdent,           letter(leg.turnDir),
            leg.pathTerm,            number(leg.arcRadius), letter(leg.timeDist),   number(leg.course),
            number(leg.minAlt),      number(leg.maxAlt),    number(leg.speedLimit), leg.descCode};
}

std::vector<std::string> split(const char* titles)
{
    std::vector<std::string> parts(1);
    for (const char* c = titles; *c; ++c)
        if (*c == ',')
            parts.emplace_back();
        else
            parts.back() += *c;
    return parts;
}

} // namespace

void RNavLegList::open(RNavRep* database, int kind, void* route)
{
    rnavDb = database;
    itemKind = kind;
    item = route;
}

template <class Leg>
void RNavLegList::addRows(const DArray<Leg>& legs, std::vector<std::string> (*cells)(const Leg&))
{
    // Starting from 0, a first leg numbered 0 or less also gets a separator before it. Numbers 10,
    // 20, 10 give the rows 10, 20, separator, 10; an equal number separates too.
    std::int16_t previous = 0;
    for (Leg* leg : legs) {
        if (leg->seqNr <= previous)
            rows.push_back({{"-"}, nullptr});
        previous = leg->seqNr;
        rows.push_back({cells(*leg), leg});
    }
}

void RNavLegList::fillLegs()
{
    // Everything is emptied before the item is looked at, so a null item or another kind leaves an
    // empty list, not the previous one.
    caption.clear();
    columns.clear();
    columnWidth = 0;
    rows.clear();
    if (!item)
        return;
    if (itemKind == RNAV_ENROUTE) {
        const auto* route = static_cast<const AirRefEnroute*>(item);
        caption = std::string("Enroute: ") + route->ident;
        columns = split("Ident,Seq,Fix,ICAO,Level,Theta,Dist,Alt1,Alt2,Desc");
        columnWidth = kEnrouteWidth;
        addRows(route->legs, &routeCells);
    } else if (itemKind >= RNAV_SID && itemKind <= RNAV_APPROACH) {
        const auto* procedure = static_cast<const AirRefProcedure*>(item);
        caption = std::string(procedure->airportIdent) + (procedure->type == kProcSid ? " SID: " : " STAR: ")
                  + procedure->ident;
        columns = split("Via,Seq,Fix,Turn,Term,Arc,Dist-Time,Course,Alt1,Alt2,Speed,Desc");
        columnWidth = kProcedureWidth;
        addRows(procedure->legs, &procedureCells);
    }
}

template <class Step>
void RNavLegList::forEachLeg(Step step) const
{
    if (!item)
        return;
    if (itemKind == RNAV_ENROUTE)
        for (AirRefRouteLeg* leg : static_cast<const AirRefEnroute*>(item)->legs)
            step(leg, leg->link);
    else if (itemKind >= RNAV_SID && itemKind <= RNAV_APPROACH)
        for (RNavProcLeg* leg : static_cast<const AirRefProcedure*>(item)->legs)
            step(leg, leg->link);
}

void RNavLegList::selectRow(int row)
{
    const void* chosen = legAt(row);
    // Runs over all legs, not just the chosen one, so the old mark goes. A separator or a row out
    // of range gives a null chosen, which clears every mark.
    forEachLeg([chosen](const void* leg, RNavLink& link) { link.highlight = leg == chosen ? 1 : 0; });
}

void* RNavLegList::legAt(int row) const
{
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].leg : nullptr;
}

bool RNavLegList::removeRow(int row)
{
    if (TQuestionDlg::AskQuestion("Delete", "Delete the Selected Leg/Proc", "") != 1)
        return false;
    if (void* leg = legAt(row); leg && rnavDb)
        rnavDb->deleteItem(legKind(), leg);
    fillLegs();
    return true;
}

void RNavLegList::itemDeleted(const void* deleted)
{
    if (!item)
        return;
    if (deleted == item) {
        item = nullptr;
        rows.clear();
        if (itemGone)
            itemGone();
        return;
    }
    // The cells stay until the next fill, but with the pointer null legAt no longer hands out the
    // deleted record.
    for (RNavLegRow& row : rows)
        if (row.leg == deleted) {
            row.leg = nullptr;
            if (legsChanged)
                legsChanged();
        }
}
