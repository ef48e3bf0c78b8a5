#pragma once

// What the satellite catalogue's window shows and does, without its widgets: the entries, the
// catalogue entities and the models to choose from, the import of a catalogue file, and the
// selected entries made into two-line orbits with an entity each in the current scenario. The
// form mirrors the lists, the selection and the two choices.

#include <string>
#include <vector>

class Base;
class SpaceDb;

// An item of a choice: its text and the object it stands for.
struct SpaceDbChoice {
    std::string name;
    Base* object;
};

class SpaceDbDialog {
public:
    static constexpr int kHelpContext = 2757;
    static constexpr const char* kImportFilter = "Satellite Database (*.txt)";

    // Without a catalogue the form closes; else the lists are filled: true.
    bool show();
    // The entries in catalogue order, the current scenario's catalogue entities and the models
    // of every model group that are not "Model Only"; nothing selected or chosen.
    void fill();
    // Where the file choice of the import starts.
    static std::string importFolder();
    // The catalogue reads the file: a line in the output pane when entries were added, else
    // the error; the lists are filled again.
    void import(const char* path);
    // The catalogue loses its entries and file; the lists are filled again.
    void clearAll();
    void selectAll() { selected.assign(entries.size(), true); }
    void deselectAll() { selected.assign(entries.size(), false); }
    // The selected entries whose orbit does not exist yet become orbits of the navigation
    // section and entities of the current scenario copied from the chosen catalogue entity,
    // carrying the chosen model. The number made; -1 when a choice is missing or the command
    // stopped (each said in a warning).
    int instantiate();

    SpaceDb* spaceDb = nullptr;
    std::vector<std::string> entries;   // each entry's name with its CR LF
    std::vector<bool> selected;         // per entry
    std::vector<SpaceDbChoice> catalog;
    std::vector<SpaceDbChoice> models;
    int catalogChoice = -1;             // none chosen
    int modelChoice = -1;
};
