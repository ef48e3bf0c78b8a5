/*
 * Adds the drawing controls to a page the dialog has already built and takes over its browse and
 * edit buttons. Corner texts come from the dialog's editor, while sizes, scale and the ignore
 * flags come from the page's own tab; showCoords() puts the texts of both on the page. The offset
 * and resize commands work on the selected line and then drop the selection. Deleting, adding or
 * opening a file changes the list, so these end in the dialog's reload. Handlers test the binding
 * before they touch the scenario.
 */
#include "editors/terrain/forms/SvgPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/Paths.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/TAskProjection.h"
#include "editors/terrain/forms/TSvgMapProp.h"

namespace {

using E = LayersEditor;

// The position in this table is the flag's index in tab_.ignore and in setIgnore(), so the order
// must stay the same. It also gives the place in the grid: kind 5, cb_vgLines, sits in row 1,
// column 2.
constexpr const char* kFlagNames[9] = {"cb_vgPolygons", "cb_vgPolylines", "cb_vgRectangles",
                                       "cb_vgCircles",  "cb_vgEllipses",  "cb_vgLines",
                                       "cb_vgImages",   "cb_vgText",      "cb_vgPath"};

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

void repaint()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

SvgPage::SvgPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload)
    : QObject(&dialog), dialog_(dialog), shared_(dialog.controls(E::kSvg)), reload_(std::move(reload)),
      tab_(dialog.editor())
{
    QWidget* page = shared_.page;
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    auto plainButton = [&](const char* name, QWidget* parent) {
        auto* button = rows.captioned(new QPushButton(parent), name);
        button->setAutoDefault(false);
        return button;
    };

    // The file row: field, browse, save, then add.
    bt_svgAdd = rows.named(new QToolButton(page), "bt_svgAdd");
    bt_svgAdd->setIcon(page->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    bt_svgAdd->setEnabled(false);
    // Relies on the dialog's layout: the first item of the column must be the horizontal file row,
    // and the parent of the coordinate box below must be a group box with a grid. The casts check
    // neither.
    static_cast<QHBoxLayout*>(column->itemAt(0)->layout())->addWidget(bt_svgAdd);

    auto* group = static_cast<QGroupBox*>(shared_.system->parentWidget());
    auto* grid = static_cast<QGridLayout*>(group->layout());
    tf_svgScale = rows.hinted(rows.row(grid, "lb_svgScale", new QLineEdit, "tf_svgScale"));
    tf_svg_w = rows.row(grid, "lb_svg_w", new QLineEdit, "tf_svg_w");
    tf_svg_h = rows.row(grid, "lb_svg_h", new QLineEdit, "tf_svg_h");
    bt_svgOffsetLL = rows.hinted(plainButton("bt_svgOffsetLL", group));
    bt_svgOffsetUR = plainButton("bt_svgOffsetUR", group);
    bt_svgResize = rows.hinted(plainButton("bt_svgResize", group));
    auto* setCommands = new QHBoxLayout;
    for (QPushButton* button : {bt_svgOffsetLL, bt_svgOffsetUR, bt_svgResize})
        setCommands->addWidget(button);
    grid->addLayout(setCommands, grid->rowCount(), 0, 1, -1);

    bt_svgDel = rows.hinted(rows.named(new QToolButton(page), "bt_svgDel"));
    bt_svgDel->setIcon(page->style()->standardIcon(QStyle::SP_TrashIcon));
    bt_svgBound = rows.hinted(plainButton("bt_svgBound", page));
    bt_svgStretch = plainButton("bt_svgStretch", page);
    bt_svgPrune = rows.hinted(plainButton("bt_svgPrune", page));
    sGroupBox6 = rows.group("sGroupBox6", page);
    auto* flagGrid = new QGridLayout(sGroupBox6);
    for (int kind = 0; kind < 9; ++kind) {
        flags[kind] = rows.captioned(new QCheckBox(sGroupBox6), kFlagNames[kind]);
        flagGrid->addWidget(flags[kind], kind / 3, kind % 3);
    }
    auto* commands = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{bt_svgDel, bt_svgBound, bt_svgStretch, bt_svgPrune})
        commands->addWidget(control);
    commands->addStretch();
    // Both insertions go just before the column's last item. With five items the commands take
    // index 4; the count is then six, so the flags take 5, under the commands and still above the
    // last item.
    column->insertLayout(column->count() - 1, commands);
    column->insertWidget(column->count() - 1, sGroupBox6);

    page->installEventFilter(this);
    dialog.editor().plugTab(E::kSvg, *this);

    // The page's own browse and edit in place of the shared ones.
    QObject::disconnect(shared_.browse, &QToolButton::clicked, &dialog, nullptr);
    connect(shared_.browse, &QToolButton::clicked, this, &SvgPage::browseClicked);
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("bt_svgEdit"));
    // With no slot named, this drops every clicked connection from the button to the dialog, but
    // only those already made. Any left over would run beside the page's own handler on the same
    // click.
    QObject::disconnect(edit, &QPushButton::clicked, &dialog, nullptr);
    connect(edit, &QPushButton::clicked, this, [this] {
        // The cast gives null for a missing form or one of another class, and the click then does
        // nothing.
        if (auto* form = dynamic_cast<TSvgMapProp*>(DialogRegistry::startupFormOf("TSvgMapProp")))
            form->showFrom(dialog_);
    });

    connect(bt_svgAdd, &QToolButton::clicked, this, &SvgPage::addClicked);
    connect(shared_.list, &QListWidget::itemClicked, this, [this] {
        if (!bound())
            return;
        showCoords();
        setSetCommands(true);
    });
    connect(shared_.system, &QComboBox::currentIndexChanged, this, [this] {
        if (bound())
            showCoords();
    });
    connect(shared_.clear, &QPushButton::clicked, this, [this] {
        if (bound())
            load();
    });
    // textChanged also fires for setText(), so filling_ tells typing from the refresh in
    // showCoords(). Without it, showing a scale would set that scale on the drawing.
    connect(tf_svgScale, &QLineEdit::textChanged, this, [this] {
        if (bound() && !filling_)
            tab_.setScale(selectedRow(), bytesOf(tf_svgScale));
    });
    for (QCheckBox* box : flags)
        connect(box, &QCheckBox::clicked, this, [this] {
            if (!bound())
                return;
            // Clicking one box sends the state of all nine, so the tab gets the complete set each
            // time.
            std::array<bool, 9> boxes{};
            for (int kind = 0; kind < 9; ++kind)
                boxes[kind] = flags[kind]->isChecked();
            tab_.setIgnore(boxes);
        });
    // Corner fields 0 and 1 are the lower left and 2 and 3 the upper right, read as typed, along
    // with the coordinate system they are shown in.
    connect(bt_svgOffsetLL, &QPushButton::clicked, this, [this] {
        runOnFields([this](int row, int system) {
            tab_.offsetLowerLeft(row, system, bytesOf(shared_.corners[0]), bytesOf(shared_.corners[1]));
        });
    });
    connect(bt_svgOffsetUR, &QPushButton::clicked, this, [this] {
        runOnFields([this](int row, int system) {
            tab_.offsetUpperRight(row, system, bytesOf(shared_.corners[2]), bytesOf(shared_.corners[3]));
        });
    });
    connect(bt_svgResize, &QPushButton::clicked, this, [this] {
        runOnFields([this](int row, int) { tab_.resize(row, bytesOf(tf_svg_w), bytesOf(tf_svg_h)); });
    });
    // Stretch and prune take no row, so they do not depend on a selected line. Unlike the commands
    // above, they leave the selection as it is.
    connect(bt_svgStretch, &QPushButton::clicked, this, [this] {
        if (!bound())
            return;
        tab_.stretch();
        showCoords();
        repaint();
    });
    connect(bt_svgPrune, &QPushButton::clicked, this, [this] {
        if (!bound())
            return;
        tab_.prune();
        showCoords();
        repaint();
    });
    connect(bt_svgBound, &QPushButton::clicked, this, [this] {
        if (!bound())
            return;
        tab_.resizeTerrain();
        repaint();
    });
    connect(bt_svgDel, &QToolButton::clicked, this, [this] {
        // Without a selected line the row is -1 and nothing is removed.
        if (!bound() || selectedRow() < 0)
            return;
        tab_.remove(selectedRow());
        reload_();
    });
}

// The tab loads first because the boxes are filled from its ignore flags. setChecked() does not
// emit clicked, so filling them does not call setIgnore().
void SvgPage::load()
{
    tab_.load();
    for (int kind = 0; kind < 9; ++kind)
        flags[kind]->setChecked(tab_.ignore[kind]);
    showCoords();
}

bool SvgPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shared_.page) {
        // The offset and resize buttons start disabled at each showing and are enabled by a click
        // on a line. A press that reaches the page itself disables them again and drops the
        // selection.
        if (event->type() == QEvent::Show)
            setSetCommands(false);
        else if (event->type() == QEvent::MouseButtonPress && bound())
            showNoSet();
    }
    return QObject::eventFilter(watched, event);
}

// The list row of the first selected line, or -1 when none is selected; callers pass that -1 on to
// the tab or test for it.
int SvgPage::selectedRow() const
{
    const QList<QListWidgetItem*> selected = shared_.list->selectedItems();
    return selected.isEmpty() ? -1 : shared_.list->row(selected.front());
}

// Overwrites whatever was typed in the corner, size and scale fields, so a command that needs
// those texts must read them before this runs.
void SvgPage::showCoords()
{
    const int system = shared_.system->currentIndex();
    const std::array<std::string, 4> corners = dialog_.editor().cornerTexts(E::kSvg, system);
    for (int field = 0; field < 4; ++field)
        shared_.corners[field]->setText(fromLatin1(corners[field].c_str()));
    const std::array<std::string, 2> sizes = tab_.sizeTexts(system);
    tf_svg_w->setText(fromLatin1(sizes[0].c_str()));
    tf_svg_h->setText(fromLatin1(sizes[1].c_str()));
    filling_ = true;
    tf_svgScale->setText(fromLatin1(tab_.scaleText().c_str()));
    filling_ = false;
}

// The choice is dropped in the editor and in the list, and only then are the texts fetched, so
// they no longer describe the line that was selected.
void SvgPage::showNoSet()
{
    dialog_.editor().clickLine(E::kSvg, -1, {});
    shared_.list->clearSelection();
    showCoords();
    setSetCommands(false);
}

void SvgPage::setSetCommands(bool enabled)
{
    for (QPushButton* button : {bt_svgOffsetLL, bt_svgOffsetUR, bt_svgResize})
        button->setEnabled(enabled);
}

// The row and the system are read before the command and the selection is cleared after it. The
// command also reads its text fields before showCoords() replaces them, so this order must hold.
void SvgPage::runOnFields(const std::function<void(int row, int system)>& command)
{
    if (!bound())
        return;
    command(selectedRow(), shared_.system->currentIndex());
    dialog_.editor().clickLine(E::kSvg, -1, {});
    shared_.list->clearSelection();
    showCoords();
    repaint();
}

void SvgPage::browseClicked()
{
    if (!bound())
        return;
    FileQuery query;
    query.folder = dialog_.editor().browseFolder(E::kSvg);
    query.filter = E::kPageInfo[E::kSvg].filter;
    const std::string chosen = chooseFile(query);
    // The binding is tested a second time because it may have gone while the chooser was open.
    if (chosen.empty() || !bound())
        return;
    // A vgm file is opened at once and the dialog reloaded. Any other file only goes into the
    // field, and waits there until Add asks for its projection.
    if (isExtension(chosen.c_str(), "vgm")) {
        dialog_.editor().openFile(E::kSvg, chosen);
        reload_();
        return;
    }
    shared_.file->setText(fromLatin1(chosen.c_str()));
    bt_svgAdd->setEnabled(true);
}

void SvgPage::addClicked()
{
    // Copied before the question and the reload, so that later changes to the field cannot alter
    // the path being added.
    const std::string path = bytesOf(shared_.file);
    auto* ask = dynamic_cast<TAskProjection*>(DialogRegistry::startupFormOf("TAskProjection"));
    if (!bound() || path.empty() || !ask)
        return;
    ask->open(0, AskProjection::kUnknown);
    // The scenario may have gone while the projection was being asked for.
    if (!bound())
        return;
    const bool added = tab_.add(path, ask->projection());
    if (added)
        shared_.file->clear();
    // Runs whether or not the drawing was added. The path is put back only after it, since a
    // reload may rewrite the field.
    reload_();
    // A drawing that could not be read stays in the field.
    if (!added)
        shared_.file->setText(fromLatin1(path.c_str()));
    bt_svgAdd->setEnabled(false);
}
