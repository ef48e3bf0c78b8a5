// The main window's caption, its object labels, the description box of the diagram and the
// status bar's reset.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <string>

#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "app/shell/VersionCheck.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/forms/Latin1.h"
#include "database/Base.h"
#include "database/Database.h"

namespace {

// Fixed pixel estimates that size the description box without asking the font: a text of 3 lines,
// the longest of 20 characters, gets a box of 160 by 27.
constexpr int kCharWidth = 8;
constexpr int kLineHeight = 9;
constexpr int kBelowMouse = 20;

// Null and text without letters both count as nothing to show.
bool hasLetter(const char* text) { return text && strCountLetters(text) > 0; }

} // namespace

void TMainApp::setCaption()
{
    const std::string version = "Brindlex " + std::to_string(kProgramMajor) + "." + std::to_string(kProgramMinor) +
                                "." + std::to_string(kProgramRelease) + " - Quarrymoor";
    // The database and template names are folder names.
    QString caption = fromLatin1(version.c_str());
    if (preferences_.databaseName[0])
        caption += QStringLiteral(" - Database: ") + fromFileName(preferences_.databaseName);
    const Database& db = database();
    if (db.templateName[0])
        caption += QStringLiteral(" - Template: ") + fromFileName(db.templateName);
    if (db.options.slave)
        caption += QStringLiteral(" - SLAVE");
    if (options_.readOnly)
        caption += QStringLiteral(" - READ-ONLY");
    setWindowTitle(caption);
}

void TMainApp::setObjectLabels(const char* kind, const char* name)
{
    lb_Obj->setText(fromLatin1(kind));
    lb_ObjSelected->setText(fromLatin1(name));
}

// Prepares the box but does not show it: the autoHint timer started at the end does that through
// autoHintTimer(), unless hideObjectDescription() has cleared hintObject by then.
void TMainApp::showObjectDescription(Base* object, int x, int y)
{
    if (!object)
        return;
    const char* text = object->description();
    // True when the object's own description is used, which is wrapped; a missing one or the "No
    // Description" placeholder falls back to the condition text, whose lines are kept unwrapped.
    const bool wrap = hasLetter(text) && !strIsLeading("No Description", text, true);
    if (!wrap) {
        text = object->conditionText();
        if (!hasLetter(text)) {
            // Stops a timer still running for an earlier object, whose box would otherwise appear
            // now.
            autoHint.stop();
            return;
        }
    }
    hintText = strReplace("\n", "\r\n", text);
    // Points into hintText, which must therefore stay unchanged until the box has taken its text.
    const char* shown = hintText.c_str();
    if (!descriptionBox) {
        descriptionBox = new QPlainTextEdit(DAPanel);
        descriptionBox->setObjectName(QStringLiteral("descriptionBox"));
        descriptionBox->setFrameShape(QFrame::NoFrame);
        descriptionBox->setStyleSheet(QStringLiteral("background: white;"));
        // Enter puts the box in edit mode.
        descriptionBox->setReadOnly(true);
        descriptionBox->hide();
    }
    const int width = kCharWidth * strMaxLine(shown);
    const int height = kLineHeight * strCountLines(shown);
    descriptionBox->resize(width, height);
    descriptionBox->setPlainText(fromLatin1(shown));
    descriptionBox->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const int left = DAPanel->x();
    // Centres the box on the mouse, but never left of the panel's own x: with width 160 and left
    // 30, x 100 gives 50, while x 40 gives -10 and is raised to 30.
    descriptionBox->move(std::max(x - width / 2 + left, left), y + kBelowMouse);
    hintObject = object;
    autoHint.start();
}

void TMainApp::hideObjectDescription()
{
    if (descriptionBox) {
        descriptionBox->hide();
        descriptionBox->setReadOnly(true);
    }
    hintObject = nullptr;
}

void TMainApp::autoHintTimer()
{
    if (hintObject && descriptionBox)
        descriptionBox->show();
    // Stopping here makes the timer fire once for each start.
    autoHint.stop();
}

void TMainApp::sbBeatTimer()
{
    ProgressBar->setValue(0);
    ProgressBar->hide();
    sbBeat.stop();
    statusBar()->showMessage(fromLatin1(namedText("lb_ready")));
}

void TMainApp::skinPopup(QMenu* popup)
{
    if (!preferences_.defaultSkin)
        popup->setStyleSheet(qApp->styleSheet());
}

void TMainApp::skinPopupMenus()
{
    // findChildren() searches recursively and so reaches submenus too; a popup made later needs
    // its own skinPopup() call.
    for (QMenu* popup : findChildren<QMenu*>())
        skinPopup(popup);
}
