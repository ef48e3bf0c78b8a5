#pragma once

// The object-model dialog without its widgets: the HLA manager's object model as a whole, its
// file, its identification, the FOM switches and the item counts, and the commands that load,
// clear and rebuild it.

#include <array>
#include <string>

class FedList;
class HlaDef;

// A FOM switch and its check box.
struct OmtSwitch {
    const char* control;
    char (HlaDef::*field)[10];
};
inline constexpr int kOmtSwitchCount = 10;
extern const std::array<OmtSwitch, kOmtSwitchCount> kOmtSwitches;

// A box of the Statistics page and the item kind it counts.
struct OmtCount {
    const char* control;
    int kind;
};
inline constexpr int kOmtCountCount = 10;
extern const std::array<OmtCount, kOmtCountCount> kOmtCounts;

// The dialog's controls as texts and states.
struct OmtModelFields {
    std::string file;
    bool showMom = false;
    std::string name;
    std::string type;
    std::string version;
    std::string date;
    std::string purpose;
    std::string domain;
    std::string sponsor;
    std::string references;
    std::string dtdVersion;
    std::string pocName;
    std::string pocOrg;
    std::string pocPhone;
    std::string pocEmail;
    std::array<bool, kOmtSwitchCount> switches{};
    std::string resignAction;
    bool switchesEnabled = false;
    std::array<int, kOmtCountCount> counts{};
};

class OmtModelEditor {
public:
    static constexpr int kHelpId = 831;

    // Takes the manager (anew at every activation) and answers every page.
    OmtModelFields activate(FedList& manager);
    // The Information page and the counts of the model as it is now.
    void readIdentification(OmtModelFields& fields) const;
    void readCounts(OmtModelFields& fields) const;
    // Close: the Infos items removed, the identification and the switches stored.
    void store(const OmtModelFields& fields);

    // Each asks first; true when the user confirmed.
    bool clearAll();
    bool rebuildFromFom();
    // Nothing for an empty file; else the question, the file read on a yes, and whatever the
    // answer the main window refreshed. True when the file was read.
    bool reload(const std::string& file);
    void showMom(bool shown);

private:
    FedList* manager_ = nullptr;
};

// The MOM file of the data folder.
std::string omtMomFile();
