#pragma once

// The source of every database object's id. In file mode (mode 0, the default) the last id
// given out lives in the id file of the open database's folder, so ids stay unique across runs;
// in counter mode only the counter in use counts. Failures print a line on standard output.

inline constexpr const char* kIdFileName = "last_id.txt";

// The id file becomes folder + "/last_id.txt".
void setIdFile(const char* folder);
void clearIdFile();
// 1 when an id file is set and exists.
int idFileExists();

// Makes counter the counter in use and returns the previous one; null selects the built-in one.
int* setIdCounter(int* counter);

// 0 file mode, any other value counter mode; 119 first reloads the counter with readLastId and
// then selects file mode.
void setIdMode(int mode);
// The mode in force: 0 file mode, 1 counter mode.
int getIdMode();

// Counter mode: the counter. File mode: the number in the file (0 when it holds none), -1 when
// there is no id file, it cannot be read or its number does not fit an int or is negative.
int readLastId();

// File mode: writes id into the id file. In every mode the counter then becomes id; it is left
// unchanged when the file could not be written.
void writeLastId(int id);

// The counter becomes id when id is larger.
void raiseIdCounter(int id);

// The next id. File mode takes over the number in the file, writes the incremented value back and
// returns it; -1 when the file cannot be used or its last id is the largest int, negative or does
// not fit an int, the counter and the file unchanged.
int newUniqueId();

// While it lives, ids come from the counter, in counter mode; the mode and counter in use before
// come back after.
class IdCounterScope {
public:
    explicit IdCounterScope(int* counter) : mode_(getIdMode()), counter_(setIdCounter(counter)) { setIdMode(1); }
    ~IdCounterScope()
    {
        setIdCounter(counter_);
        setIdMode(mode_);
    }
    IdCounterScope(const IdCounterScope&) = delete;
    IdCounterScope& operator=(const IdCounterScope&) = delete;

private:
    int mode_;
    int* counter_;
};
