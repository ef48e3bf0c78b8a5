/*
 * Moves the federation settings between the manager and the Fields that a window edits, and
 * carries out the window's choices. load turns flags and numbers into bools and texts; apply
 * converts them back once the RTI texts have passed their check. Texts bound for fixed arrays go
 * through keep, which gathers notices in cuts_ for apply to show together. Choosing an RTI, a
 * rate, a FOM or an ambassador, like clearing, writes to the manager at once, without waiting for
 * apply.
 */
#include "hla/federation/HlaSettings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/Paths.h"
#include "core/RateTexts.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtRep.h"
#include "model/entities/DModRep.h"

// The position here is the code kept in rtiCode and tested by rtiRow, mismatch and chooseRti, so
// moving an entry means changing all of them.
const char* const HlaSettings::kRtiNames[kRtiItems] = {
    "Choose one...", "Pitch RTI 1516", "Pitch RTI 1.3", "Pitch RTI Evolved (1516e)",
    "Mak RTI 1516",  "Mak RTI 1.3",    "RTI-NG",        "KD-RTI",
};

std::string withoutSpaces(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ')
            kept += c;
    return kept;
}

namespace {

constexpr const char* kOwner = "HLA Manager";

// A C decimal number or integer at the start of the text; 0 when it starts with none.
float decimalOf(const std::string& text)
{
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

int integerOf(const std::string& text)
{
    // Where long is wider than int the value is clamped, not wrapped: "3000000000" gives INT_MAX.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The library paths of the Pitch items for the Visual Studio generations 4, 5 and 6.
const char* pitchLibPath(bool oldTime, int compiler)
{
    // Null for any other generation lets rtiRow keep the path already in the edit. Generation 6
    // has one directory for both time variants.
    switch (compiler) {
    case 4: return oldTime ? "$(PITCH_RTIDIR)/lib/vc90,$(PITCH_RTIDIR)/lib/vc90/oldtime"
                           : "$(PITCH_RTIDIR)/lib/vc90,$(PITCH_RTIDIR)/lib/vc90/newtime";
    case 5: return oldTime ? "$(PITCH_RTIDIR)/lib/vc100,$(PITCH_RTIDIR)/lib/vc100/oldtime"
                           : "$(PITCH_RTIDIR)/lib/vc100,$(PITCH_RTIDIR)/lib/vc100/newtime";
    case 6: return "$(PITCH_RTIDIR)/lib/vc110";
    default: return nullptr;
    }
}

const char* makLibPath(int compiler)
{
    return compiler >= 4 && compiler <= 6 ? "$(MAK_RTIDIR)/lib" : nullptr;
}

constexpr const char* kSecureScl = "/D \"_SECURE_SCL=0\" /D \"_HAS_ITERATOR_DEBUGGING=0\"";
// The trailing space matters, since further options are appended directly to it.
constexpr const char* kStdFstream = "/D \"RTI_USES_STD_FSTREAM=1\" ";

// One row of the RTI table: null leaves the edit as it was.
struct RtiRow {
    // The pointers refer to literals or to the caller's strings, so a row may not outlive those
    // strings. The options are an owned string because some rows join them from parts.
    const char* cpp;
    const char* incPath;
    const char* lib;
    const char* libPath;
    std::string options;
};

RtiRow rtiRow(int item, int compiler, const std::string& cppBefore, const std::string& libPathBefore)
{
    const char* pitchNew = pitchLibPath(false, compiler);
    const char* pitchOld = pitchLibPath(true, compiler);
    const char* mak = makLibPath(compiler);
    const char* before = libPathBefore.c_str();
    switch (item) {
    case 1:
        return {"$(BRINDLEX_DIR)/src/Hla1516/LogicalTimeDouble.cpp",
                "$(BRINDLEX_DIR)/include/Hla1516,$(PITCH_RTIDIR)/include/HLA1516-2000", "prti1516.lib",
                pitchNew ? pitchNew : before, "/GR"};
    case 2:
        // This item takes the oldtime directory, while items 1 and 3 take newtime; with generation
        // 5 the path ends in vc100/oldtime.
        return {"", "$(BRINDLEX_DIR)/include/Hla13,$(PITCH_RTIDIR)/include/HLA13", "libRTI-NG.lib,libFedTime.lib",
                pitchOld ? pitchOld : before, ""};
    case 3:
        return {"", "$(BRINDLEX_DIR)/include/HlaEvolved,$(PITCH_RTIDIR)/include,$(PITCH_RTIDIR)/include/RTI",
                "librti1516e.lib,libfedtime1516e.lib", pitchNew ? pitchNew : before, "/GR /wd4251"};
    case 4:
        return {"", "$(BRINDLEX_DIR)/include/Hla1516,$(MAK_RTIDIR)/include/HLA1516,$(MAK_RTIDIR)/include/HLA1516/RTI",
                "libRTI1516.lib, libFedTime1516.lib", mak ? mak : before,
                compiler < 5 ? kSecureScl : std::string(kStdFstream) + "/wd4311 "};
    case 5:
        // The extra cpp is kept here, whereas the other items replace it. The stream option is
        // given for every generation, and generations below 5 get the iterator options after it;
        // item 4 uses one or the other.
        return {cppBefore.c_str(),
                "$(BRINDLEX_DIR)/include/Hla13,$(MAK_RTIDIR)/include/HLA13,$(MAK_RTIDIR)/include/HLA13/RTI",
                "libRTI-NG.lib, libFedTime.lib", mak ? mak : before,
                std::string(kStdFstream) + (compiler < 5 ? kSecureScl : "")};
    case 7:
        return {"", "$(BRINDLEX_DIR)/include/Hla13,$(KD_RTI)/include", "KDRTIamb6r.lib", "$(KD_RTI)/bin", ""};
    // An item without a row, such as the prompt at 0, clears all five texts.
    default: return {"", "", "", "", ""};
    }
}

}  // namespace

HlaSettings::Fields HlaSettings::load() const
{
    const FedList& fed = manager_;
    Fields fields;
    fields.disabled = fed.hlaDisabled != 0;
    fields.forceGeneration = fed.forceGeneration != 0;
    fields.crcIp = fed.crcHost;
    fields.crcPort = std::to_string(fed.crcPort);
    fields.fomName = fed.fomName;
    fields.fedName = fed.federateName;
    fields.fomFile = fed.fomFile;
    fields.rti = fed.rtiCode;
    fields.noPath = fed.noPath != 0;
    // The option can be used only once a FOM file is named.
    fields.noPathEnabled = fed.fomFile[0] != '\0';
    fields.rtiCpp = fed.rtiCpp;
    fields.rtiIncPath = fed.rtiIncPath;
    fields.rtiOptions = fed.rtiOptions;
    fields.rtiLib = fed.rtiLib;
    fields.rtiLibPath = fed.rtiLibPath;
    fields.fedCall = fed.fedCall;
    fields.rtmCall = fed.rtmCall;
    fields.tickMin = doubleToStr(fed.tickMin, 5);
    fields.tickMax = doubleToStr(fed.tickMax, 4);
    fields.reqUpdD = fed.reqUpdD != 0;
    fields.fixedHz = fed.fixedHz != 0;
    fields.rate = fed.text();
    fields.ambHeader = fed.ambHeader;
    fields.ambSource = fed.ambSource;
    fields.timeRegulating = fed.timeRegulating != 0;
    fields.timeConstrained = fed.timeConstrained != 0;
    fields.asynchronous = fed.asynchronous != 0;
    // Three decimals are shown, so 0.25 reads "0.250"; apply parses this same text back.
    fields.lookahead = poolPrintf("%.3f", static_cast<double>(fed.lookahead));
    // The index serves both as position in Fields and as FedList::Section, so the two must keep
    // the same numbering.
    for (int section = 0; section < kCodeSections; ++section)
        fields.code[section] = fed.codeOf(static_cast<FedList::Section>(section));
    for (int i = 0; i < kPlacements; ++i)
        fields.placements[i] = fed.placements[i];
    fields.useRegions = fed.useRegions != 0;
    fields.syncOn = fed.syncOn != 0;
    fields.syncNumFed = std::to_string(fed.syncNumFed);
    fields.syncStart = fed.syncLabel;
    fields.syncMaster = fed.syncMaster != 0;
    fields.trace = fed.trace != 0;
    return fields;
}

template <std::size_t N>
void HlaSettings::keep(char (&field)[N], const std::string& text, const char* what)
{
    setItemField(field, text.c_str(), kOwner, what);
    // N counts the terminating zero: a 16 byte field holds 15 characters, and a text of 16 is
    // reported as cut to 15. The notice is only stored here, so that one dialog can show them all.
    if (text.size() >= N)
        cuts_.push_back(poolPrintf("The %s was cut to %d characters.", what, static_cast<int>(N) - 1));
}

bool HlaSettings::apply(const Fields& fields)
{
    FedList& fed = manager_;
    // The RTI texts are checked as a load checks them, before anything is written.
    const std::string before[] = {fed.rtiOptions, fed.rtiCpp, fed.rtiIncPath, fed.rtiLib, fed.rtiLibPath};
    // rtiTextRefusal reads the manager and not the fields, so the new texts are put in first and
    // the five saved ones are put back on a refusal.
    applyRti(fields);
    if (const char* refusal = rtiTextRefusal(fed)) {
        // Copied so that the dialog's text does not depend on what the pointer refers to after the
        // rollback.
        const std::string message = refusal;
        // Notices about refused texts would otherwise turn up in the next apply that succeeds.
        cuts_.clear();
        // Filling five members is enough, because applyRti reads no others.
        Fields previous{};
        previous.rtiOptions = before[0];
        previous.rtiCpp = before[1];
        previous.rtiIncPath = before[2];
        previous.rtiLib = before[3];
        previous.rtiLibPath = before[4];
        applyRti(previous);
        cuts_.clear();
        TErrorDlg::ShowError("Error", message.c_str(), 1);
        return false;
    }
    fed.hlaDisabled = fields.disabled ? 1 : 0;
    fed.forceGeneration = fields.forceGeneration ? 1 : 0;
    fed.noPath = fields.noPath ? 1 : 0;
    keep(fed.crcHost, withoutSpaces(fields.crcIp), "CRC address");
    fed.crcPort = integerOf(fields.crcPort);
    fed.rtiCode = fields.rti;
    fed.timeConstrained = fields.timeConstrained ? 1 : 0;
    fed.timeRegulating = fields.timeRegulating ? 1 : 0;
    fed.asynchronous = fields.asynchronous ? 1 : 0;
    fed.lookahead = decimalOf(fields.lookahead);
    fed.fedCall = fields.fedCall;
    fed.rtmCall = fields.rtmCall;
    fed.tickMin = decimalOf(fields.tickMin);
    fed.tickMax = decimalOf(fields.tickMax);
    fed.reqUpdD = fields.reqUpdD ? 1 : 0;
    fed.fixedHz = fields.fixedHz ? 1 : 0;
    fed.set(CycleRate::fromText(fields.rate.c_str()));
    applyCode(fields);
    keep(fed.fomName, fields.fomName, "federation name");
    keep(fed.federateName, fields.fedName, "federate name");
    fed.useRegions = fields.useRegions ? 1 : 0;
    fed.syncOn = fields.syncOn ? 1 : 0;
    fed.syncNumFed = integerOf(fields.syncNumFed);
    keep(fed.syncLabel, fields.syncStart, "synchronisation label");
    fed.syncMaster = fields.syncMaster ? 1 : 0;
    fed.trace = fields.trace ? 1 : 0;

    std::string cut;
    // Taking the notices also empties cuts_, so the next apply starts fresh. Two notices are
    // joined by one line break, with none in front.
    for (const std::string& line : std::exchange(cuts_, {}))
        cut += (cut.empty() ? "" : "\n") + line;
    if (!cut.empty())
        TWarningDlg::ShowWarning("Warning", cut.c_str(), 1);
    // This only warns: the settings are already written and apply still returns true.
    if (const char* warning = mismatch(fed.rtiCode, fed.fomFormat))
        TWarningDlg::ShowWarning("Error", warning, 1);
    return true;
}

void HlaSettings::applyRti(const Fields& fields)
{
    FedList& fed = manager_;
    keep(fed.rtiOptions, fields.rtiOptions, "RTI options");
    keep(fed.rtiCpp, fields.rtiCpp, "RTI extra cpp");
    keep(fed.rtiIncPath, fields.rtiIncPath, "RTI include paths");
    keep(fed.rtiLib, fields.rtiLib, "RTI libraries");
    keep(fed.rtiLibPath, fields.rtiLibPath, "RTI library paths");
}

void HlaSettings::applyCode(const Fields& fields)
{
    FedList& fed = manager_;
    // The code goes in before the placements are settled, because hasCode below has to judge the
    // new code.
    for (int section = 0; section < kCodeSections; ++section) {
        const auto which = static_cast<FedList::Section>(section);
        fed.code[section].set(fields.code[section].c_str(), FedList::defaultText(which));
    }
    // Placement i belongs to section i + 1, so placements[0] is judged by section 1 and section 0
    // has no placement.
    for (int i = 0; i < kPlacements; ++i) {
        fed.placements[i] = fields.placements[i];
        // A section holding code is never ignored.
        if (fed.placements[i] == FedList::kIgnore && fed.hasCode(static_cast<FedList::Section>(i + 1)))
            fed.placements[i] = FedList::kAddAfter;
    }
}

const char* HlaSettings::mismatch(int rtiCode, int fomFormat)
{
    // A format of zero or less gives no verdict, whatever the RTI.
    if (fomFormat <= 0)
        return nullptr;
    // By the messages, format 1 is 1.3 and 2 is 1516. Code 2 with format 2 therefore warns, code 1
    // with format 2 does not, and code 3 accepts neither. Codes 0 and 6 are never judged.
    switch (rtiCode) {
    case 2:
    case 5:
    case 7: return fomFormat >= 2 ? "RTI 13 needs 1.3 FOM, found 1516\nMight crash at connect!" : nullptr;
    case 1:
    case 4: return fomFormat == 1 ? "RTI 1516 needs 1516 FOM, found 1.3\nMight crash at connect!" : nullptr;
    case 3:
        if (fomFormat == 1)
            return "RTI Evolved needs Evolve FOM, found 1.3\nMight crash at connect!";
        return fomFormat == 2 ? "RTI Evolved needs Evolve FOM, found 1516\nMight crash at connect!" : nullptr;
    default: return nullptr;
    }
}

bool HlaSettings::checkTuning() const
{
    // A reminder only; the result depends on the address check alone.
    if (manager_.rtmCall == 0)
        TInformDlg::ShowInform("Runtime Call: Manual",
                               "Do not forget to put tick() or\nevokeMultipleCallbacks() in the\nRuntime pane to make "
                               "things work!",
                               1);
    if (isIpAddress(manager_.crcHost))
        return true;
    TErrorDlg::ShowError("", "pRTI CRC-IP address is incorrect!", 1);
    return false;
}

void HlaSettings::chooseRti(Fields& fields, int item, int compiler)
{
    FedList& fed = manager_;
    // Item 6 leaves the five RTI texts as they stand, but still becomes the current RTI below.
    if (item != 6) {
        // The row may point into fields.rtiCpp and fields.rtiLibPath, so neither may change before
        // its own assignment below.
        const RtiRow row = rtiRow(item, compiler, fields.rtiCpp, fields.rtiLibPath);
        fields.rtiCpp = row.cpp;
        fields.rtiIncPath = row.incPath;
        fields.rtiLib = row.lib;
        fields.rtiLibPath = row.libPath;
        fields.rtiOptions = row.options;
    }
    // Items 0, 6 and 7 set no address or port, so the manager's present ones are shown again.
    if (item >= 1 && item <= 3) {
        setItemField(fed.crcHost, "127.0.0.1", kOwner, "CRC address");
        fed.crcPort = 8989;
    } else if (item == 4 || item == 5) {
        setItemField(fed.crcHost, "229.7.7.7", kOwner, "CRC address");
        fed.crcPort = 4000;
    }
    // The edits show the defaults, so that Apply keeps them.
    fields.crcIp = fed.crcHost;
    fields.crcPort = std::to_string(fed.crcPort);
    fields.rti = item;
    fed.rtiCode = item;
    fed.setDefaultAmbassador();
    // Read back after setDefaultAmbassador, so that the edits show the manager's names as they
    // stand after that call.
    fields.ambHeader = fed.ambHeader;
    fields.ambSource = fed.ambSource;
}

std::vector<std::string> HlaSettings::rateLabels(bool fixedHz)
{
    std::vector<std::string> labels;
    // With a fixed rate the list stays empty.
    if (!fixedHz)
        for (int row = 0; row < kRateRows; ++row)
            labels.emplace_back(rateTable()[row].label);
    return labels;
}

std::string HlaSettings::setRate(const char* text)
{
    manager_.set(CycleRate::fromText(text));
    // Asked after the set, so the caller gets a text for the rate now held instead of an echo of
    // its input.
    return rateText();
}

template <std::size_t N>
bool HlaSettings::fitsPath(const char (&)[N], const char* path, const char* what) const
{
    // The array argument only supplies N. A path of N - 1 characters fits, and one of N is refused
    // because the zero needs the last byte.
    if (std::strlen(path) < N)
        return true;
    // A cut path would name another file.
    TErrorDlg::ShowError("Error", poolPrintf("The %s <%s> is longer than %d characters: it is not kept.", what, path,
                                             static_cast<int>(N) - 1),
                         1);
    return false;
}

bool HlaSettings::chooseFom(const char* path)
{
    FedList& fed = manager_;
    // Refused before anything is written, so the previous FOM file and federation name stay.
    if (!fitsPath(fed.fomFile, path, "FOM file"))
        return false;
    fed.setFomFile(path);
    // The file's base name replaces the federation name; a cut here adds no notice to cuts_,
    // unlike in keep.
    setItemField(fed.fomName, baseName(path), kOwner, "federation name");
    // The FOM is read whether or not MainApp exists; only the output line depends on it.
    if (fed.readFom() && MainApp)
        MainApp->addOutput("FOM Loaded successfully");
    if (TQuestionDlg::AskQuestion("OMT", "Do you want to build the OMT\nbased on the loaded FOM", "") == 1) {
        fed.omt.reset(kOmtAnyKind);
        fomToOmt(&fed.omt, &fed);
    }
    // True says that the path was kept, not that the FOM was read or the OMT built.
    return true;
}

bool HlaSettings::chooseAmbassador(bool header, const char* path)
{
    FedList& fed = manager_;
    // A reference to the whole array keeps its size known to fitsPath. It compiles only while
    // header and source fields have equal sizes.
    char(&field)[sizeof(fed.ambHeader)] = header ? fed.ambHeader : fed.ambSource;
    if (!fitsPath(field, path, header ? "ambassador header" : "ambassador source"))
        return false;
    setItemField(field, path, kOwner, "ambassador file");
    // Done on the stored copy, so "src\amb.h" is kept as "src/amb.h" and the caller's path stays
    // untouched.
    strReplaceChar('\\', '/', field);
    return true;
}

bool HlaSettings::clearAll()
{
    FedList& fed = manager_;
    // The check box is set up before the question is asked and read only after it has been
    // answered with 1.
    TQuestionDlg::setCheck(" Also clear SOM and OMT", 0);
    if (TQuestionDlg::AskQuestion("Warning", "Delete all FOM Definitions", "") != 1)
        return false;
    const bool everything = TQuestionDlg::isChecked() != 0;
    fed.setFomFile("");
    fed.fomName[0] = '\0';
    // Without the tick only the FOM file and the federation name are emptied here; the manager and
    // its OMT are left alone.
    if (everything) {
        fed.clear();
        fed.omt.deleteAll();
    }
    if (MainApp)
        MainApp->repaintAll();
    return true;
}

void HlaSettings::reload()
{
    FedList& fed = manager_;
    if (!fed.fomFile[0]) {
        TWarningDlg::ShowWarning("Reload", "No FOM file chosen: nothing reloaded", 1);
        return;
    }
    // Any result but 1 ends here, so the OMT is not rebuilt after a failed read.
    if (fed.readFom() != 1) {
        TWarningDlg::ShowWarning("Reload", (std::string("No FOM definitions read from\n") + fed.fomFile).c_str(), 1);
        return;
    }
    // Runs without a question and without the reset that chooseFom does first.
    fomToOmt(&fed.omt, &fed);
    TWarningDlg::ShowWarning("Done", "All FOM definitions reloaded\nUpdate SOMs manually", 1);
}
