/*
 * Moves an object model's identification, FOM switches and item counts between the HLA manager and
 * a plain struct of texts and flags, and runs the commands that clear, rebuild or reload the
 * model. activate takes the manager and fills the struct; store writes an edited struct back. The
 * other methods use the manager pointer without a check, so activate has to run first. The
 * commands work directly on the manager's model and refresh the main window.
 */
#include "hla/som/OmtModelEdit.h"

#include <strings.h>

#include "core/Environment.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "hla/federation/FedList.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtRep.h"

// The position in this table is also the index into OmtModelFields::switches, for reading and for
// storing alike. Each entry points to a char[10] member of HlaDef, so a stored word may have nine
// characters at most; "Disabled" needs eight.
const std::array<OmtSwitch, kOmtSwitchCount> kOmtSwitches = {{
    {"cb_autoProvide", &HlaDef::autoProvide},
    {"cb_conveyRegionDesignatorSets", &HlaDef::conveyRegionDesignatorSets},
    {"cb_conveyProducingFederate", &HlaDef::conveyProducingFederate},
    {"cb_attributeScopeAdvisory", &HlaDef::attributeScopeAdvisory},
    {"cb_attributeRelevanceAdvisory", &HlaDef::attributeRelevanceAdvisory},
    {"cb_objectClassRelevanceAdvisory", &HlaDef::objectClassRelevanceAdvisory},
    {"cb_interactionRelevanceAdvisory", &HlaDef::interactionRelevanceAdvisory},
    {"cb_serviceReporting", &HlaDef::serviceReporting},
    {"cb_exceptionReporting", &HlaDef::exceptionReporting},
    {"cb_delaySubscriptionEvaluation", &HlaDef::delaySubscriptionEvaluation},
}};

// Position here is the index into OmtModelFields::counts; readCounts fills the one from the other.
const std::array<OmtCount, kOmtCountCount> kOmtCounts = {{
    {"tf_classes", kOmtClass},
    {"tf_interactions", kOmtInteraction},
    {"tf_enumerations", kOmtEnum},
    {"tf_arrays", kOmtArray},
    {"tf_complexes", kOmtComplex},
    {"tf_variants", kOmtVariant},
    {"tf_basics", kOmtBasic},
    {"tf_simples", kOmtSimple},
    {"tf_infos", kOmtInfos},
    {"tf_notes", kOmtNote},
}};

namespace {

constexpr int kIeee1516Format = 2;
constexpr int kEvolvedFormat = 3;

// Accepts the words of both formats in upper or lower case. Other text, the empty one included,
// counts as off.
bool isSwitchOn(const char* text)
{
    return strcasecmp(text, "true") == 0 || strcasecmp(text, "enabled") == 0;
}

// A std::string must not be built from a null pointer, so a null text becomes an empty string.
std::string textOf(const char* text)
{
    return text ? text : "";
}

void refreshMain()
{
    if (MainApp)
        MainApp->refreshAll();
}

}  // namespace

std::string omtMomFile()
{
    return std::string(getDataDir()) + "/omt/MOM.omt";
}

// The fields are a snapshot: later changes to the model reach them only through readIdentification
// and readCounts.
OmtModelFields OmtModelEditor::activate(FedList& manager)
{
    manager_ = &manager;
    const OmtDef& model = manager.omt;
    OmtModelFields fields;
    // A model with an empty file name offers the MOM file instead.
    fields.file = *model.fomFile ? model.fomFile : omtMomFile();
    fields.showMom = model.hideMom == 0;
    readIdentification(fields);
    for (int index = 0; index < kOmtSwitchCount; ++index)
        fields.switches[index] = isSwitchOn(manager.*kOmtSwitches[index].field);
    fields.resignAction = manager.automaticResignAction;
    fields.switchesEnabled = manager.fomFormat >= kIeee1516Format;
    readCounts(fields);
    return fields;
}

void OmtModelEditor::readIdentification(OmtModelFields& fields) const
{
    const OmtDef& model = manager_->omt;
    fields.name = model.name;
    fields.type = model.type;
    fields.version = model.version;
    fields.date = model.date;
    fields.purpose = textOf(model.purpose.get());
    fields.domain = textOf(model.appDomain.get());
    fields.sponsor = textOf(model.sponsor.get());
    fields.references = textOf(model.references.get());
    fields.dtdVersion = model.dtdVersion;
    fields.pocName = textOf(model.pocName.get());
    fields.pocOrg = textOf(model.pocOrg.get());
    fields.pocPhone = textOf(model.pocPhone.get());
    fields.pocEmail = textOf(model.pocEmail.get());
}

void OmtModelEditor::readCounts(OmtModelFields& fields) const
{
    for (int index = 0; index < kOmtCountCount; ++index)
        fields.counts[index] = manager_->omt.countKind(kOmtCounts[index].kind);
}

// Overwrites the model in place from the struct; file, showMom and counts are not read here.
void OmtModelEditor::store(const OmtModelFields& fields)
{
    OmtDef& model = manager_->omt;
    model.reset(kOmtInfos);
    setField(model.name, fields.name.c_str());
    setField(model.type, fields.type.c_str());
    setField(model.version, fields.version.c_str());
    setField(model.date, fields.date.c_str());
    model.purpose.set(fields.purpose.c_str());
    model.appDomain.set(fields.domain.c_str());
    model.sponsor.set(fields.sponsor.c_str());
    model.references.set(fields.references.c_str());
    setField(model.dtdVersion, fields.dtdVersion.c_str());
    model.pocName.set(fields.pocName.c_str());
    model.pocOrg.set(fields.pocOrg.c_str());
    model.pocPhone.set(fields.pocPhone.c_str());
    model.pocEmail.set(fields.pocEmail.c_str());

    HlaDef& fom = *manager_;
    // With other formats the switches keep the text they had, whatever the struct holds, while the
    // resign action below is stored for every format.
    if (fom.fomFormat == kIeee1516Format || fom.fomFormat == kEvolvedFormat) {
        const bool ieee = fom.fomFormat == kIeee1516Format;
        for (int index = 0; index < kOmtSwitchCount; ++index) {
            const bool on = fields.switches[index];
            // The format decides the spelling: a switch that is on becomes "Enabled" in format 2
            // and "true" in format 3. isSwitchOn reads both back as on.
            setField(fom.*kOmtSwitches[index].field, ieee ? (on ? "Enabled" : "Disabled") : (on ? "true" : "false"));
        }
    }
    setField(fom.automaticResignAction, fields.resignAction.c_str());
}

bool OmtModelEditor::clearAll()
{
    if (TQuestionDlg::AskQuestion("", "Delete all OMT Definitions", nullptr) != 1)
        return false;
    manager_->omt.reset(kOmtAnyKind);
    refreshMain();
    return true;
}

bool OmtModelEditor::rebuildFromFom()
{
    if (TQuestionDlg::AskQuestion("", "Rebuild OMT from FOM definitions", nullptr) != 1)
        return false;
    // The rebuilt model is checked before the main window draws it.
    fomToOmt(&manager_->omt, manager_);
    manager_->omt.checkErrors();
    refreshMain();
    return true;
}

bool OmtModelEditor::reload(const std::string& file)
{
    if (file.empty())
        return false;
    // The && keeps the order: importFile runs only after a yes, and only its result 1 counts as
    // read.
    const bool read = TQuestionDlg::AskQuestion("", "Rebuild OMT and lose all new user-definitions", nullptr) == 1
                      && manager_->omt.importFile(file.c_str()) == 1;
    refreshMain();
    return read;
}

void OmtModelEditor::showMom(bool shown)
{
    // The model keeps the opposite flag: shown true stores hideMom 0. OmtDef::layout also reads
    // it, and gives hidden MOM items no position.
    manager_->omt.hideMom = !shown;
    refreshMain();
}
