/*
 * Turns the shared data model dialog into the one for components. A static kind record supplies
 * its captions, tab names and file filters, and the overrides add a rate group and a run code
 * page. The base drives them: its fill() reaches fillOwn() through fillSections(), and its store()
 * calls storeOwn() once the name, library type and parent are in the object.
 */
#include "model/entities/forms/TComponentProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/entities/CompRep.h"
#include "model/entities/ModelList.h"

namespace {

const ModelItemKind& componentKind()
{
    static const ModelItemTools tools{"Component Files (*.cpt)",
                                      "Component Files (*.cpt)",
                                      "Component exported successfully",
                                      "Cannot Export Component!",
                                      "Component imported successfully",
                                      "Importer",
                                      "Cannot Import Component!",
                                      "Component generated as:\n",
                                      "IDH_cp_",
                                      true};
    // addOwnPage() takes the page name at index 7 for the run code, so the order of these names
    // matters.
    static const ModelItemKind kind{"ComponentProp",
                                    "ComptProp",
                                    CompRep::kType,
                                    328,
                                    "Qx_Component",
                                    2,
                                    "Preferences.",
                                    {"TabSheet7", "TabSheet5", "TabSheet4", "TabSheet2", "TabSheet3", "sTabSheet1",
                                     "TabSheet6", "TabSheet1", "TabSheet8"},
                                    "bt_seeDefaults",
                                    TComponentProp::rememberedPage,
                                    tools};
    return kind;
}

} // namespace

int TComponentProp::rememberedPage = -1;

TComponentProp::TComponentProp(QWidget* parent) : TDataModelProp(componentKind(), parent)
{
    // The base constructor that takes a kind leaves build() to the derived class, since virtual
    // calls made while the base is constructed would not reach the overrides here.
    build();
}

CompRep* TComponentProp::component() const
{
    return static_cast<CompRep*>(object_);
}

TExtendEdit* TComponentProp::addOwnPage(FormRows& rows)
{
    RunCode = addPageEditor(rows, PageCtrl, kind_.pages[7], "RunCode");
    return RunCode;
}

QWidget* TComponentProp::ownGroup(FormRows& rows, QWidget* page)
{
    QGroupBox* runtime = rows.group("GroupBox1", page);
    auto grid = new QGridLayout(runtime);
    rate = new RateControls(rows, runtime, {nullptr, "cb_Freq", "cb_fixedFreq"});
    rate->cb_Freq->setPlaceholderText(QStringLiteral("Choose..."));
    grid->addWidget(rows.label("Label2", runtime), 0, 0);
    grid->addWidget(rate->cb_Freq, 0, 1);
    lb_parentR = rows.hinted(rows.label("lb_parentR", runtime));
    cb_parentR = rows.hinted(rows.named(new QComboBox(runtime), "cb_parentR"));
    // Each choice carries its position as data: Before 0, After 1, Manual 2. That number is what
    // callParent holds, so reordering the list would change the meaning of stored values.
    for (const char* choice : {"Before", "After", "Manual"})
        cb_parentR->addItem(fromLatin1(choice), cb_parentR->count());
    grid->addWidget(lb_parentR, 1, 0);
    grid->addWidget(cb_parentR, 1, 1);
    grid->addWidget(rate->cb_fixedFreq, 2, 0, 1, 2);
    return runtime;
}

void TComponentProp::fillOwn(bool local)
{
    CompRep& shown = *component();
    // A stored value that matches no choice gives index -1, which leaves the box without a
    // selection.
    cb_parentR->setCurrentIndex(cb_parentR->findData(int(shown.callParent)));
    rate->bind(&shown);
    rate->fill();
    inheritanceChanged(shown.parentName[0] != 0);
    cb_parentR->setEnabled(local);
    RunCode->set(shown.runCode.text ? shown.runCode.text : shown.defaultRun());
}

void TComponentProp::storeOwn()
{
    CompRep& edited = *component();
    edited.runCode.set(RunCode->code().constData(), edited.defaultRun());
    rate->store();
    // With nothing selected the data would convert to 0, which is Before, so the stored value is
    // kept instead.
    if (cb_parentR->currentIndex() >= 0)
        edited.callParent = cb_parentR->currentData().toInt();
}

void TComponentProp::checkDefaults()
{
    database().models.checkAllDefaults();
}

void TComponentProp::inheritanceChanged(bool inherits)
{
    lb_parentR->setEnabled(inherits);
    cb_parentR->setEnabled(inherits);
}

bool TComponentProp::offered(const BaseObj&) const
{
    return true;
}

bool TComponentProp::inheritable(const BaseObj& candidate) const
{
    // cb_libTypeChange() writes the chosen library type into the object at once, so this test
    // follows the box even before anything is stored.
    return candidate.type == CompRep::kType && component()->libType == CompRep::kLocal;
}
