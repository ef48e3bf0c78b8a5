/*
 * Keeps a list of recorded runs, rebuilt from the file names in the log folder, and steers logging
 * through words of the run-time control block. The mode lives in that block, not in the object, so
 * isMode and save read it from there. scan hands each listed name to readRun, which parses the
 * stamp and takes scenario and duration from the run's files. current indexes the list, with -1
 * for none; scan and remove keep it in range, and the stamp, duration and replay word follow from
 * it.
 */
#include "launch/Logger.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/MainHooks.h"
#include "engine/src/RecordSet.h"
#include "launch/LinkLayout.h"
#include "launch/RtRing.h"

namespace {

using record_set::durationOf;
using record_set::plausibleDuration;
using record_set::storedDuration;
using record_set::kExtensions;
using record_set::scenarioOf;
// readRun indexes kExtensions up to LoggedRun::kFiles, so the two counts must agree.
static_assert(record_set::kFiles == LoggedRun::kFiles && record_set::kScenarioSize == LoggedRun::kScenarioSize);

constexpr int kStopWaitMs = 1000;

// The stamp of "<prefix>_<stamp>.<...>": digits only, fitting 32 bits.
bool stampOf(const std::string& text, int32_t& stamp)
{
    // from_chars would accept a leading minus, so the digits are checked first; "2147483648"
    // passes here but fails the range check below.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string labelOf(int32_t stamp, float seconds)
{
    const time_t at = stamp;
    struct tm local {};
    char label[LoggedRun::kLabelSize] = "";
    if (localtime_r(&at, &local))
        std::snprintf(label, sizeof label, "At %02d:%02d the %d/%d/%d - duration: %s", local.tm_hour, local.tm_min,
                      local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, secondsToText(seconds));
    return label;
}

// The database's name: the last part of the preferences' database name.
std::string databaseName()
{
    // The later of the two separators wins, so "a/b\c" gives "c"; without one the whole name is
    // used.
    const char* name = programPreferences().databaseName;
    const char* slash = std::strrchr(name, '/');
    const char* backslash = std::strrchr(name, '\\');
    const char* last = std::max(slash, backslash);
    return last ? last + 1 : name;
}

// A name listed in the folder: no separator, not "." or "..".
bool plainName(const std::string& name)
{
    // These names are appended to the folder for reading and deleting, so a separator would lead
    // out of it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

// Values must ascend, because periodIndex stops at the first larger one. Each text is the value
// over 30 seconds: 3 is 10 Hz, 450 is 15 sec.
const Logger::PeriodRow Logger::kPeriods[kPeriodRows] = {
    {1, "30 Hz"},  {2, "15 Hz"},  {3, "10 Hz"},   {6, "5 Hz"},    {10, "3 Hz"},    {15, "2 Hz"},    {30, "1 Hz"},
    {60, "2 sec"}, {90, "3 sec"}, {150, "5 sec"}, {300, "10 sec"}, {450, "15 sec"}, {900, "30 sec"},
};

std::string Logger::defaultFolder()
{
    return std::string(getDataDir()) + "/Log";
}

// Resets the object only; the mode word in the control block stays as it is.
void Logger::clear()
{
    *this = Logger();
}

void Logger::relink()
{
    setMode(kLoggerOff);
    scan(false);
}

void Logger::runStart()
{
    if (isMode(kLoggerReplaying) && MainApp)
        MainApp->refreshReplayWindow();
    controlBlock().setInt32(rtc::kReplaySeekTime, 0);
    rewind = 0;
}

void Logger::runStop()
{
    if (!isMode(kLoggerOff)) {
        // Blocks the caller; scanning earlier could read the duration from an event file still
        // being written.
        linkSleep(kStopWaitMs);
        if (isMode(kLoggerRecording))
            scan(true);
        else if (isMode(kLoggerReplaying) && MainApp)
            MainApp->refreshReplayWindow();
    }
    rewind = 0;
}

void Logger::setMode(int32_t mode) const
{
    setRtcLoggerMode(mode);
    // Changing current does not update this word; setMode has to be called again for another run
    // to be replayed.
    controlBlock().setInt32(rtc::kReplayRecord, mode == kLoggerReplaying ? currentStamp() : 0);
}

bool Logger::readRun(const std::string& name, const std::string& database, LoggedRun& run) const
{
    // Searching from the end allows underscores in the database name: "my_db_1700.log" splits into
    // "my_db" and 1700. The prefix must equal the database name exactly, so "my_db2_1700.log" is
    // not listed for "my_db".
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || name.compare(0, underscore, database) != 0)
        return false;
    const size_t dot = name.find('.', underscore);
    const size_t log = name.find(kExtensions[0], underscore);
    if (dot == std::string::npos || log == std::string::npos || !stampOf(name.substr(underscore + 1, dot - underscore - 1), run.stamp))
        return false;
    // Only the names are derived here; whether the sibling files exist is not checked.
    for (int i = 0; i < LoggedRun::kFiles; ++i)
        run.files[i] = std::string(name).replace(log, std::strlen(kExtensions[0]), kExtensions[i]);
    run.scenario = scenarioOf(pathOf(run.files[0]));
    const std::string events = pathOf(run.files[2]);
    float seconds = 0.0f;
    if (!storedDuration(events, seconds))
        return false;
    if (!plausibleDuration(seconds)) {
        guiLogPrintf("The recording <%s> is not listed: its duration (%g) is no number of seconds up to 366 days\n",
                     events.c_str(), seconds);
        return false;
    }
    if (seconds < 1.0f)
        return false;
    run.label = labelOf(run.stamp, seconds);
    return true;
}

void Logger::scan(bool selectNewest)
{
    runs.clear();
    const std::string dir = logFolder();
    if (dirExists(dir.c_str())) {
        const std::string database = databaseName();
        std::unique_ptr<FArray<char>> names(listFiles(dir.c_str(), kExtensions[0], false));
        for (char* name : *names) {
            LoggedRun run;
            if (plainName(name) && readRun(name, database, run))
                runs.push_back(std::move(run));
        }
    }
    const int count = static_cast<int>(runs.size());
    // Takes the last entry in the order listFiles gave; an empty list yields -1.
    if (selectNewest)
        current = count - 1;
    else if (current >= count || current < -1)
        current = -1;
}

void Logger::remove(int index)
{
    if (index < 0 || index >= static_cast<int>(runs.size()))
        return;
    const std::string dir = logFolder();
    if (dirExists(dir.c_str()))
        for (const std::string& name : runs[index].files)
            if (plainName(name))
                deleteFile(pathOf(name).c_str());
    // Erased only after the loop, which refers to the run's own names. Later runs move down one:
    // with current 3, removing run 1 leaves current 2.
    runs.erase(runs.begin() + index);
    // The current run stays the run it was.
    if (index == current)
        current = -1;
    else if (index < current)
        --current;
}

int Logger::periodIndex() const
{
    if (period < kPeriods[0].value)
        return -1;
    int row = 0;
    // A period of 20 stops at the row of 15, since the next value, 30, is larger.
    while (row + 1 < kPeriodRows && kPeriods[row + 1].value <= period)
        ++row;
    return row;
}

void Logger::setPeriodIndex(int row)
{
    period = row >= 0 && row < kPeriodRows ? kPeriods[row].value : kFallbackPeriod;
}

const LoggedRun* Logger::currentRun() const
{
    // The pointer goes into runs, so it is invalid after scan, remove or clear.
    return current >= 0 && current < static_cast<int>(runs.size()) ? &runs[current] : nullptr;
}

int32_t Logger::currentStamp() const
{
    const LoggedRun* run = currentRun();
    return run ? run->stamp : 0;
}

float Logger::currentDuration()
{
    const LoggedRun* run = currentRun();
    // Reads the event file again on each call and keeps the result in duration.
    duration = run ? durationOf(pathOf(run->files[2])) : 0.0f;
    return duration;
}

void Logger::save(FILE* file) const
{
    // Writes the live mode, while load only stores it in savedMode and leaves the control block
    // alone. The order of fields must match load.
    saveNumbers(file, period, rtcLoggerMode());
    saveString(file, folder.c_str());
    saveNumbers(file, graphicsEvents, commandEvents, userData);
}

int Logger::load(FILE* file, int version)
{
    if (loadNumbers(file, period, savedMode) != 2)
        return readFailure(file, "the logger's period and mode");
    // An empty folder is a valid saved value, so missing text must be detected before reading it.
    if (onlySpaceLeft(file))
        return readFailure(file, "the logger's folder");
    folder = loadString(file);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (version >= kVersionLoggerFlags) {
        if (loadNumbers(file, graphicsEvents, commandEvents, userData) != 3)
            return readFailure(file, "the logger's flags");
        return 1;
    }
    // Older databases hold two flags here: the first is read and discarded, and graphicsEvents and
    // userData keep their values from before the load.
    int16_t dropped = 0;
    if (loadNumbers(file, dropped, commandEvents) != 2)
        return readFailure(file, "the logger's flags");
    return 1;
}
