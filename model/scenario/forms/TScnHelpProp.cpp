/*
 * Shows the current scenario's description in a small window. The text is fetched again whenever
 * the window is shown or activated, so it follows a change of scenario while the window stays
 * open.
 */
#include "model/scenario/forms/TScnHelpProp.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/Colors.h"
#include "core/forms/FormRows.h"
#include "database/forms/BoundDialog.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/ScenarioTexts.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "ScnHelpProp";
constexpr int kInfoColour = 0x808000;
constexpr const char* kNoScenario = "No Description available. No scenario selected!";

} // namespace

TScnHelpProp::TScnHelpProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    lb_info = rows.label("lb_info", this);
    HelpDef = rows.named(new TExtendEdit(this), "HelpDef");
    Button1 = rows.captioned(new QPushButton(this), "Button1");
    Button1->setAutoDefault(false);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(lb_info);
    layout->addWidget(HelpDef, 1);
    layout->addLayout(BoundDialog::buttonRow(Button1, {}));
    applyInterfaceTexts(*this, kSection, scenarioFormTexts(kSection));
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

bool TScnHelpProp::event(QEvent* event)
{
    // move() sets the top left corner, so half the dialog's size is taken off the parent's centre.
    // A 400 by 300 dialog over a centre of (800, 500) goes to (601, 351), as rect().center() is
    // (199, 149).
    if (event->type() == QEvent::Show && parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        onActivate();
    return QDialog::event(event);
}

// Reads currentScenario afresh and keeps no pointer to it. set() replaces the editor's contents,
// so text typed here is lost at the next activation.
void TScnHelpProp::onActivate()
{
    QPalette palette = lb_info->palette();
    palette.setColor(QPalette::WindowText, toQColor(kInfoColour));
    lb_info->setPalette(palette);
    ScnRep* scenario = currentScenario;
    HelpDef->set(scenario ? scenario->description() : kNoScenario);
    BoundDialog::prepareDescription(HelpDef);
}

void TScnHelpProp::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same close() path as the button, not QDialog's reject().
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(event);
}
