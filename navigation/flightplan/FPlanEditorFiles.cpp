// The flight-plan editor's import and export: the format of a chosen file and what is reported.

#include <string>

#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "launch/WarnBox.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FlightPlan.h"

std::string FPlanEditor::filesFolder()
{
    return std::string(getDataDir()) + "/shared";
}

// Each position is tested for both the name's extension and the filter entry before the next one,
// so the lower position wins when the two disagree. With {"fpl", "xml", "txt"}, the name "a.txt"
// and entry 1 give 1, while "a.fpl" and entry 3 also give 1.
int FPlanEditor::fileFormat(const char* path, int entry, const std::vector<const char*>& extensions)
{
    for (int i = 1; i <= static_cast<int>(extensions.size()); ++i)
        if (isExtension(path, extensions[static_cast<std::size_t>(i - 1)]) || entry == i)
            return i;
    return 0;
}

int FPlanEditor::readPlanFile(FlightPlan& plan, const char* path, int entry)
{
    // The order here must match the extension list below, because the format minus one is the
    // index: "xml" is format 3 and picks readers[2].
    int (FlightPlan::*const readers[])(const char*) = {&FlightPlan::readFpl, &FlightPlan::readFms,
                                                       &FlightPlan::readXml, &FlightPlan::readTxt};
    const int format = fileFormat(path, entry, {"fpl", "fms", "xml", "txt"});
    return format > 0 ? (plan.*readers[format - 1])(path) : 0;
}

int FPlanEditor::readPlanAt(FlightPlan& plan, const char* path, int x, int y)
{
    // Entry 0 matches no position, as these start at 1, so the extension alone decides.
    const int result = readPlanFile(plan, path, 0);
    // Set after the read, so the given position holds whatever the reader leaves in x and y.
    plan.x = x;
    plan.y = y;
    return result;
}

void FPlanEditor::exportPlan(const std::string& path, int entry)
{
    FlightPlan* edited = plan();
    if (!edited || path.empty())
        return;
    // There is no writer for fms, so entry 2 means xml here but fms on import.
    int (FlightPlan::*const writers[])(const char*) = {&FlightPlan::writeFpl, &FlightPlan::writeXml,
                                                       &FlightPlan::writeTxt};
    const int format = fileFormat(path.c_str(), entry, {"fpl", "xml", "txt"});
    if (format > 0 && (edited->*writers[format - 1])(path.c_str()) > 0)
        WarnBox::add("Flight-Plan exported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Export Flight-Plan!", 1);
}

void FPlanEditor::importPlan(const std::string& path, int entry)
{
    FlightPlan* edited = plan();
    if (!edited || path.empty())
        return;
    // Kept before the read and put back below, whatever its result.
    const int x = edited->x;
    const int y = edited->y;
    const int result = readPlanFile(*edited, path.c_str(), entry);
    if (result > 0)
        TInformDlg::ShowInform("Importer", "Flight-Plan imported successfully", 1);
    else if (result < 0)
        TInformDlg::ShowInform("Importer", "Flight-Plan imported with errors", 1);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Flight-plan!", 1);
    // A plan read gets a fresh id: the editor follows it.
    planId_ = edited->id;
    // The selected point's id belongs to the points held before the read, so it must not be looked
    // up among the new ones.
    forgetPoint();
    name = edited->name;
    edited->x = x;
    edited->y = y;
    edited->computeTerminators();
    edited->reproject(nullptr);
    refresh();
}
