#pragma once

// The work of the "HLA Network Settings" dialog on the HLA manager, without its widgets: the
// controls as texts and flags, filled from the manager and written back in the dialog's orders,
// the RTI table, the FOM/RTI consistency rules, the tuning check and the commands that act on
// the manager at once.

#include <string>
#include <vector>

#include "hla/federation/FedList.h"

// The text without its blanks, as the address and name fields keep them.
std::string withoutSpaces(const std::string& text);

class HlaSettings {
public:
    static constexpr int kHelpId = 612;
    static constexpr int kRtiItems = 8;
    // The RTI items, "Choose one..." first; their index is the RTI code.
    static const char* const kRtiNames[kRtiItems];
    static constexpr int kCodeSections = FedList::kSections;
    static constexpr int kPlacements = FedList::kSections - 1;

    // The controls' contents, as the user sees and types them.
    struct Fields {
        bool disabled = false;
        bool forceGeneration = false;
        bool noPath = false;
        bool noPathEnabled = false;
        std::string crcIp, crcPort, fomName, fedName, fomFile;
        int rti = 0;
        std::string rtiCpp, rtiIncPath, rtiOptions, rtiLib, rtiLibPath;
        int fedCall = 0;
        int rtmCall = 0;
        std::string tickMin, tickMax;
        bool reqUpdD = false;
        bool fixedHz = false;
        std::string rate;
        std::string ambHeader, ambSource;
        bool timeRegulating = false;
        bool timeConstrained = false;
        bool asynchronous = false;
        std::string lookahead;
        std::string code[kCodeSections];
        int placements[kPlacements] = {};
        bool useRegions = false;
        bool syncOn = false;
        std::string syncNumFed, syncStart;
        bool syncMaster = false;
        bool trace = false;
    };

    explicit HlaSettings(FedList& manager) : manager_(manager) {}

    // The controls from the manager, in the dialog's load order.
    Fields load() const;
    // Writes the controls into the manager in the dialog's Apply order, warns of texts cut to
    // their fields, then of a FOM that does not suit the RTI. False, with an error naming the
    // field and nothing written, when an RTI text would change the generated build. The FOM
    // file and the ambassador paths are not read: only their file dialogs store them.
    bool apply(const Fields& fields);
    // The reminder of a manual runtime call, then the CRC address check: false, after its
    // error, when the stored address is no address.
    bool checkTuning() const;
    // The warning of an RTI code that does not suit the FOM version; null for none.
    static const char* mismatch(int rtiCode, int fomFormat);

    // The RTI item chosen: the five RTI texts of the fields from the table for the compiler
    // generation, and at once in the manager the CRC defaults, the RTI code and the base
    // federate-ambassador files, which the fields then show (the CRC edits too, so that Apply
    // does not write the earlier address back over the defaults).
    void chooseRti(Fields& fields, int item, int compiler);
    // The labels cb_Freq offers: none while the rate is typed in Hz, else the rate table's.
    static std::vector<std::string> rateLabels(bool fixedHz);
    // The runtime-loop rate of the text, stored at once; the rate's text back.
    std::string setRate(const char* text);
    std::string rateText() const { return manager_.text(); }

    // The file accepted in the FOM file dialog: stored, the federation named after it, read,
    // and the object model rebuilt from it on the user's yes. False, with an error and nothing
    // changed, when the path does not fit its field.
    bool chooseFom(const char* path);
    // The file accepted in an ambassador file dialog (header or source), stored with '/'.
    bool chooseAmbassador(bool header, const char* path);
    // "Clear All" on the user's yes: the FOM definitions and the federation name, and with the
    // box ticked the items, code sections and object model too; false when the user said no.
    bool clearAll();
    // The FOM read again and merged into the object model as it is.
    void reload();

    FedList& manager() const { return manager_; }

private:
    void applyRti(const Fields& fields);
    void applyCode(const Fields& fields);
    template <std::size_t N>
    void keep(char (&field)[N], const std::string& text, const char* what);
    template <std::size_t N>
    bool fitsPath(const char (&field)[N], const char* path, const char* what) const;

    FedList& manager_;
    std::vector<std::string> cuts_;
};
