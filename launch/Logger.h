#pragma once

// The logger of recorded runs. The simulation records and replays; the logger chooses the mode
// through the run-time control block, keeps the recording settings of the database, lists the
// recorded runs of the database found in its Log folder and deletes them on request.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "launch/RtcBlock.h"

inline constexpr int32_t kLoggerOff = 0;
inline constexpr int32_t kLoggerRecording = rtc::kRecordRun;

// One recorded run: five files of one base name, "<database>_<stamp>", in the Log folder.
struct LoggedRun {
    static constexpr int kFiles = 5;
    static constexpr int kScenarioSize = 80;
    static constexpr int kLabelSize = 100;

    // The ".log", ".ent", ".evt", ".rec" and ".usr" names, without the folder.
    std::string files[kFiles];
    std::string scenario;
    std::string label;
    int32_t stamp = 0;
};

class Logger final {
public:
    static constexpr int kPeriodRows = 13;
    static constexpr int kDefaultPeriod = 10;
    // The row that a row outside the table stands for: 1 Hz.
    static constexpr int kFallbackPeriod = 30;
    // The data folder + "/Log".
    static std::string defaultFolder();
    // The period table: value in thirtieths of a second, and the text of the period box.
    struct PeriodRow {
        int value;
        const char* text;
    };
    static const PeriodRow kPeriods[kPeriodRows];

    const char* what() const { return "the logger"; }

    // Empties the run list, no run is current, and the settings are the defaults of a new
    // database.
    void clear();
    // After a database is opened or imported: the mode is off and the runs are listed again.
    void relink();
    // A run starts: the replay window is refreshed when replaying; seek time and rewind are 0.
    void runStart();
    // A run stops: when the logger was on, waits a second for the simulation to close its
    // files, then lists the runs again selecting the newest (recording) or refreshes the replay
    // window (replaying).
    void runStop();
    // The database's checks: the logger has nothing to report.
    const char* checkWarnings() { return nullptr; }
    const char* checkErrors() { return nullptr; }

    // 0 off, 125 recording, 126 replaying; the replay record word gets the current run's
    // stamp while replaying, else 0.
    void setMode(int32_t mode) const;
    bool isMode(int32_t mode) const { return rtcLoggerMode() == mode; }

    // Lists the runs of the database lying in the folder, each with its scenario, label and
    // stamp; runs shorter than a second are left out.
    void scan(bool selectNewest);
    // Deletes the run's five files from the folder and drops it from the list; an index outside
    // the list does nothing.
    void remove(int index);

    // Row of the period table for the period: the lower row between two rows, -1 below the
    // first, the last above the last.
    int periodIndex() const;
    void setPeriodIndex(int row);

    // The current run's stamp and its duration from its ".evt" file; 0 when none or unreadable.
    int32_t currentStamp() const;
    float currentDuration();
    const LoggedRun* currentRun() const;

    void save(FILE* file) const;
    // 0, logged with the file and line, when the section is cut short.
    int load(FILE* file, int version);

    int32_t period = kDefaultPeriod;
    int32_t current = -1;
    int32_t rewind = 0;       // a replay seek went back in time
    int16_t graphicsEvents = 0;
    int16_t commandEvents = 1;
    int16_t userData = 0;
    std::vector<LoggedRun> runs;
    // As saved; empty (the default) stands for defaultFolder(), so that a database and the
    // shipped templates keep their Log folder wherever the data folder lies.
    std::string folder;
    int32_t savedMode = 0;
    float duration = 0.0f;

private:
    // The run of a listed ".log" name of the database; false when the name is not one.
    bool readRun(const std::string& name, const std::string& database, LoggedRun& run) const;
    std::string logFolder() const { return folder.empty() ? defaultFolder() : folder; }
    std::string pathOf(const std::string& name) const { return logFolder() + "/" + name; }
};
