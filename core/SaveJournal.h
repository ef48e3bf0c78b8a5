#pragma once

// The all-or-nothing save of the files of one folder. While a journal is open, every SaveFile
// of its folder leaves its written temporary file to the journal instead of replacing its file.
// commit makes the temporaries durable, writes the list of renames and an end line into the
// journal file and makes it durable, runs the renames in the order the files were committed,
// syncs the folder and removes the journal. The writer holds an flock on the journal file for
// the whole save.
//
// A journal left by a killed writer counts once its end line is on disk: the next save or open
// that can lock it runs its renames (a temporary that is gone was renamed already); one without
// its end line is discarded with its temporaries.
//
// Journal lines: "<temporary>\t<target>" (names in the folder), then "end".

#include <string>
#include <vector>

class SaveJournal {
public:
    explicit SaveJournal(std::string path);
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Locks the journal, finishes or discards what a killed save left and removes the stale
    // temporaries of the folder; then the SaveFiles of the folder commit into this journal.
    // False, with errorText, when another process holds the journal or a left journal cannot
    // be finished.
    bool begin();
    // Runs the save; false, with errorText, when a sync or a rename failed. Before the journal
    // is complete a failure renames nothing.
    bool commit();
    const std::string& errorText() const { return errorText_; }

    // The open journal that takes the files of path's folder, or null.
    static SaveJournal* collecting(const std::string& path);
    // A written temporary file that replaces target at commit, the old target first kept as a
    // numbered backup when backup is set.
    void take(const std::string& temporary, const std::string& target, bool backup);

    // What an open does before it reads: finishes or discards a journal left behind; one another
    // process holds is left alone. False, with the reason, when a complete journal cannot be
    // finished.
    static bool recover(const std::string& path, std::string& error);

    // "<target>.tmp.<host>.<pid>.", the start of the name of a temporary file of target.
    static std::string temporaryStem(const std::string& target);

    // Called at each step of commit ("written", "journal", "journaled", "renaming", "backup",
    // "renamed"): tests stop a save there.
    static void (*stepHook)(const char* step);

private:
    struct Rename {
        std::string temporary;
        std::string target;
        bool backup;
    };

    bool fail(const std::string& reason);
    void abandon();

    std::string path_;
    std::string folder_;
    int fd_ = -1;
    bool complete_ = false;
    std::vector<Rename> renames_;
    std::string errorText_;
};
