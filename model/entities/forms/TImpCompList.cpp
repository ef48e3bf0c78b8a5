/*
 * Offers the entries of the configured list files in a tree and hands the picked one back to the
 * caller. Every show reads the files afresh, building group nodes and entries_ side by side; a
 * leaf stores its place in entries_, not the entry itself. The buttons, Escape and the window
 * frame all end in finish(), which sets the selection and the cancel flag, empties entries_ and
 * closes the dialog.
 */
#include "model/entities/forms/TImpCompList.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/ListFile.h"

namespace {

// The node data of a leaf: the entry's place in the list, from 1; 0 for a group.
constexpr int kEntryRole = Qt::UserRole;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

// The next word of the line (up to a blank, tab or line end) into a field, cut to its size.
template <size_t N>
const char* readWord(const char* at, char (&field)[N])
{
    // Leading blanks are skipped, and the result points just past the whole word even if the field
    // took only part of it. With a field of 4, "abcdef gh" stores "abc" and returns " gh". At the
    // end of the line the field becomes empty and the position stays there, so further calls give
    // empty fields too.
    at += std::strspn(at, " \t\r\n");
    const size_t length = std::strcspn(at, " \t\r\n");
    std::snprintf(field, N, "%.*s", static_cast<int>(length), at);
    return at + length;
}

}  // namespace

TImpCompList::TImpCompList(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ImpCompList");
    gb = rows.group("gb", this);
    tv_CList = rows.named(new QTreeWidget, "tv_CList");
    tv_CList->setHeaderHidden(true);
    pb_CHelp = rows.hinted(rows.named(new QToolButton, "pb_CHelp"));
    pb_CHelp->setText(QStringLiteral("?"));
    bt_import = rows.captioned(new QPushButton, "bt_import");
    bt_ignore = rows.captioned(new QPushButton, "bt_ignore");
    bt_cancel = rows.captioned(new QPushButton, "bt_cancel");
    // In a QDialog, Enter presses an auto-default button; with this off, Enter in the tree does
    // not close the window by accident.
    for (QPushButton* button : {bt_import, bt_ignore, bt_cancel})
        button->setAutoDefault(false);

    auto* inside = new QVBoxLayout(gb);
    inside->addWidget(tv_CList);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pb_CHelp);
    buttons->addStretch();
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_ignore);
    buttons->addWidget(bt_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb);
    layout->addLayout(buttons);

    connect(tv_CList, &QTreeWidget::itemClicked, this, [this] { bt_import->setEnabled(true); });
    connect(tv_CList, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A group has no entry, so double-clicking one must not close the window with an empty
        // selection.
        if (selectedEntry())
            bt_importClick();
    });
    connect(bt_import, &QPushButton::clicked, this, &TImpCompList::bt_importClick);
    connect(bt_ignore, &QPushButton::clicked, this, [this] { finish(nullptr, 0); });
    connect(bt_cancel, &QPushButton::clicked, this, &TImpCompList::bt_cancelClick);
}

void TImpCompList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QPoint cursor = QCursor::pos();
    // Centres the window on the cursor: at 500, 400 a window of 300 by 200 is moved to 350, 300.
    move(cursor.x() - width() / 2, cursor.y() - height() / 2);
    // Closed by the frame, the window answers Cancel.
    cancelled = 1;
    selection_ = CompData{};
    fillTree();
    // The tree has just been rebuilt, so Import waits for a click on a node.
    bt_import->setEnabled(false);
    const bool components = kind_ == ModelList::kComponents;
    setCaption(gb, lexical(components ? "lb_availableComponents" : "lb_availableDataModels"));
    setWindowTitle(lexical(components ? "lb_importComponent" : "lb_importDataModel"));
}

void TImpCompList::reject()
{
    // Overridden so that Escape also passes through finish(); cancelled becomes 0 and the
    // selection is empty.
    finish(nullptr, 0);
}

void TImpCompList::closeEvent(QCloseEvent* event)
{
    // Cancelling hides the window first. QDialog::closeEvent() calls reject() on a visible dialog,
    // which would turn cancelled back to 0. A window already hidden has given its answer and is
    // left alone.
    if (isVisible())
        bt_cancelClick();
    QDialog::closeEvent(event);
}

void TImpCompList::bt_cancelClick()
{
    finish(nullptr, 1);
    if (MainApp)
        MainApp->refreshAll();
}

void TImpCompList::fillTree()
{
    // Entries and tree are emptied together, because the leaves refer to entries by place.
    entries_.clear();
    tv_CList->clear();
    DbOptions& options = database().options;
    for (const char* fileName : kind_ == ModelList::kComponents ? options.list_cmp : options.list_dml)
        readListFile(fileName);
}

void TImpCompList::readListFile(const char* fileName)
{
    ListFile file(fileName);
    // Starts empty for each file, so entries ahead of the first "+" line are skipped instead of
    // joining the last group of the previous file.
    QTreeWidgetItem* group = nullptr;
    while (file.next()) {
        const char* line = file.line();
        // A "+" line gives a full path from the top level: "+Motion.Rotary" finds or makes Motion,
        // then Rotary inside it, and the following entries go into Rotary.
        if (line[0] == '+') {
            group = nullptr;
            QString path = fromLatin1(line + 1);
            // The line end has to go, or the last part would carry it and never match the same
            // group named elsewhere.
            path.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
            for (const QString& part : path.split(QLatin1Char('.')))
                group = groupNode(group, part);
            continue;
        }
        if (!group || !line[0] || line[0] == '\n' || line[0] == '\r' || ListFile::isComment(line))
            continue;
        CompData entry;
        // The innermost call runs first, so the words fill label, name, header and library in that
        // order. Missing words leave their fields empty.
        readWord(readWord(readWord(readWord(line, entry.label), entry.name), entry.header), entry.library);
        if (!entry.label[0])
            continue;
        entries_.push_back(entry);
        auto* leaf = new QTreeWidgetItem(group, {fromLatin1(entry.label)});
        // Taken after push_back(), so the first entry gets 1 and 0 remains free to mark groups.
        leaf->setData(0, kEntryRole, static_cast<int>(entries_.size()));
    }
}

QTreeWidgetItem* TImpCompList::groupNode(QTreeWidgetItem* parent, const QString& text)
{
    const int count = parent ? parent->childCount() : tv_CList->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : tv_CList->topLevelItem(i);
        // The role is compared as well as the text, so a leaf with the same label is not mistaken
        // for a group.
        if (node->text(0) == text && node->data(0, kEntryRole).toInt() == 0)
            return node;
    }
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tv_CList, {text});
    node->setData(0, kEntryRole, 0);
    return node;
}

const CompData* TImpCompList::selectedEntry() const
{
    const QTreeWidgetItem* node = tv_CList->currentItem();
    const int place = node ? node->data(0, kEntryRole).toInt() : 0;
    // Place 3 gives entries_[2]. The pointer leads into the vector and is valid only until
    // entries_ changes.
    return place >= 1 && place <= static_cast<int>(entries_.size()) ? &entries_[static_cast<size_t>(place - 1)] : nullptr;
}

void TImpCompList::bt_importClick()
{
    finish(selectedEntry(), 0);
}

void TImpCompList::finish(const CompData* chosen, int cancel)
{
    // Copied before entries_ is cleared, since chosen may point into it.
    selection_ = chosen ? *chosen : CompData{};
    entries_.clear();
    cancelled = cancel;
    // Ignore and Escape also end as Accepted, so callers tell them from an import by the empty
    // label. done() is called directly because reject() leads back into this method.
    done(cancel ? QDialog::Rejected : QDialog::Accepted);
}
