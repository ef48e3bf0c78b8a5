/*
 * Shows a hint with an OK button and a check box, and remembers in a text file which hints are no
 * longer wanted. showHint asks isSuppressed first; a hint that passes leaves its id in hintId,
 * which OK hands to suppress when the box is ticked. The file is read afresh at each check, so a
 * reset takes effect at the next showHint.
 */
#include "app/THintDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

namespace {

std::string hintList()
{
    return std::string(getInstallDir()) + "/hint.lst";
}

} // namespace

THintDlg::THintDlg(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "HintDlg");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Image1 = rows.named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    wn_text = rows.named(new QLabel(this), "wn_text");
    wn_text->setWordWrap(true);
    cb_forgetMe = rows.captioned(new QCheckBox(this), "cb_forgetMe");
    btn_Ok = rows.captioned(new QPushButton(this), "btn_Ok");
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &THintDlg::btn_OkClick);

    auto* message = new QHBoxLayout;
    message->addWidget(Image1, 0, Qt::AlignTop);
    message->addWidget(wn_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cb_forgetMe);
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message, 1);
    layout->addLayout(buttons);
    resize(394, 169);
}

int THintDlg::showHint(const char* title, const char* text, int id)
{
    // Checked before hintId is set, so a refused hint leaves the id of the one still on display
    // for OK to use.
    if (isSuppressed(id))
        return 0;
    hintId = id;
    if (title && *title)
        setWindowTitle(fromLatin1(title));
    wn_text->setText(fromLatin1(text ? text : ""));
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
    return 1;
}

void THintDlg::btn_OkClick()
{
    if (cb_forgetMe->isChecked())
        suppress(hintId);
    close();
}

bool THintDlg::isSuppressed(int id)
{
    FILE* file = std::fopen(hintList().c_str(), "r");
    if (!file)
        return false;
    bool listed = false;
    int listedId = 0;
    // A line that is not a number is passed over; the scan ends at the end of the file.
    for (int read; !listed && (read = std::fscanf(file, "%d", &listedId)) != EOF;) {
        // On text fscanf gives 0 and consumes nothing, so without dropping the rest of the line
        // the loop would never end. With 7, abc and 12 in the file and id 12, 7 differs, abc is
        // dropped and 12 ends the scan.
        if (read == 1)
            listed = listedId == id;
        else
            std::fscanf(file, "%*[^\n]");
    }
    std::fclose(file);
    return listed;
}

void THintDlg::suppress(int id)
{
    FILE* file = std::fopen(hintList().c_str(), "a+");
    if (!file)
        return;
    // A last line without its line end would take the id into its number.
    if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n')
        std::fputc('\n', file);
    // The id may be listed already; a second line does no harm, as the scan stops at the first
    // match.
    std::fprintf(file, "%d\n", id);
    std::fclose(file);
}

void THintDlg::resetHints()
{
    const std::string path = hintList();
    if (fileExists(path.c_str()))
        deleteFile(path.c_str());
}
