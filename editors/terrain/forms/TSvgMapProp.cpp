/*
 * Builds a small tool window that stays on top and passes each click to a SvgMapEditor, together
 * with the offset or scale text and the ticks as they stand at that moment. The list is filled
 * anew at each activation, and its row order is what links a tick to a set in the editor. The
 * window can move under another dialog and back; a flag marks such moves so that they don't count
 * as a fresh opening. Each way of closing ends in done(), which tells the editor, so saving and
 * cancelling must happen before close().
 */
#include "editors/terrain/forms/TSvgMapProp.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/TAskProjection.h"

namespace {

constexpr const char* kSection = "SvgMapProp";

// The "Infos" page's labels, top to bottom.
constexpr const char* kCountNames[9][2] = {
    {"lb_polygon", "tf_polygon"}, {"lb_polyline", "tf_polyline"}, {"lb_rectangle", "tf_rectangle"},
    {"lb_circle", "tf_circle"},   {"lb_ellipse", "tf_ellipse"},   {"lb_line", "tf_line"},
    {"lb_image", "tf_image"},     {"lb_path", "tf_path"},         {"lb_text", "tf_text"},
};

// Push buttons in a QDialog are auto-default, so Enter in the offset or scale field would press
// one of them. Switching that off prevents it.
QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto* button = rows.captioned(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

// These buttons show an icon and no caption, so the hint is the only text that explains them. The
// icon comes from the parent's style and follows the platform's look.
QToolButton* padButton(FormRows& rows, const char* name, QWidget* parent, QStyle::StandardPixmap icon)
{
    auto* button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

} // namespace

TSvgMapProp::TSvgMapProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    sTabSheet1 = rows.page(PageCtrl, "sTabSheet1");

    GroupBox6 = rows.group("GroupBox6", TabSheet1);
    svgList = rows.named(new QListWidget(GroupBox6), "svgList");
    (new QVBoxLayout(GroupBox6))->addWidget(svgList);

    // Two crosses in one three-column grid: rows 1 to 3 hold the arrows around the offset field,
    // rows 5 to 7 the size buttons around the scale field, each field in the middle cell.
    auto* pads = new QGridLayout;
    Label1 = rows.label("Label1", TabSheet1);
    tf_offset = rows.hinted(rows.named(new QLineEdit(QStringLiteral("10"), TabSheet1), "tf_offset"));
    bt_offsetUp = padButton(rows, "bt_offsetUp", TabSheet1, QStyle::SP_ArrowUp);
    bt_offsetDown = padButton(rows, "bt_offsetDown", TabSheet1, QStyle::SP_ArrowDown);
    bt_offsetLeft = padButton(rows, "bt_offsetLeft", TabSheet1, QStyle::SP_ArrowLeft);
    bt_offsetRight = padButton(rows, "bt_offsetRight", TabSheet1, QStyle::SP_ArrowRight);
    pads->addWidget(Label1, 0, 0, 1, 3);
    pads->addWidget(bt_offsetUp, 1, 1);
    pads->addWidget(bt_offsetLeft, 2, 0);
    pads->addWidget(tf_offset, 2, 1);
    pads->addWidget(bt_offsetRight, 2, 2);
    pads->addWidget(bt_offsetDown, 3, 1);
    sLabel1 = rows.label("sLabel1", TabSheet1);
    tf_scale = rows.hinted(rows.named(new QLineEdit(QStringLiteral("1.0"), TabSheet1), "tf_scale"));
    bt_heightUp = padButton(rows, "bt_heightUp", TabSheet1, QStyle::SP_TitleBarShadeButton);
    bt_heightDown = padButton(rows, "bt_heightDown", TabSheet1, QStyle::SP_TitleBarUnshadeButton);
    bt_widthUp = padButton(rows, "bt_widthUp", TabSheet1, QStyle::SP_MediaSeekForward);
    bt_widthDown = padButton(rows, "bt_widthDown", TabSheet1, QStyle::SP_MediaSeekBackward);
    pads->addWidget(sLabel1, 4, 0, 1, 3);
    pads->addWidget(bt_heightUp, 5, 1);
    pads->addWidget(bt_widthDown, 6, 0);
    pads->addWidget(tf_scale, 6, 1);
    pads->addWidget(bt_widthUp, 6, 2);
    pads->addWidget(bt_heightDown, 7, 1);
    // The empty row 8 takes up spare height, so the two crosses stay together at the top.
    pads->setRowStretch(8, 1);
    auto* general = new QHBoxLayout(TabSheet1);
    general->addWidget(GroupBox6, 1);
    general->addLayout(pads);

    auto* infos = new QGridLayout(sTabSheet1);
    // Nine lines here, in kCountNames, in counts and in the result of infos(): all four share one
    // order and length. The buttons below start at grid row 9 for the same reason.
    for (int line = 0; line < 9; ++line) {
        infos->addWidget(rows.label(kCountNames[line][0], sTabSheet1), line, 0);
        counts[line] = rows.label(kCountNames[line][1], sTabSheet1);
        infos->addWidget(counts[line], line, 1);
    }
    bt_optimize = plainButton(rows, "bt_optimize", sTabSheet1);
    bt_pruneTerrain = plainButton(rows, "bt_pruneTerrain", sTabSheet1);
    infos->addWidget(bt_optimize, 9, 0, 1, 2);
    infos->addWidget(bt_pruneTerrain, 10, 0, 1, 2);

    bt_ok = plainButton(rows, "bt_ok", this);
    btn_Save = plainButton(rows, "btn_Save", this);
    btn_Cancel = plainButton(rows, "btn_Cancel", this);
    btn_Help = plainButton(rows, "btn_Help", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    for (QPushButton* button : {bt_ok, btn_Save, btn_Cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);

    // Lets eventFilter() see the mouse leave the offset field.
    tf_offset->installEventFilter(this);
    connect(svgList, &QListWidget::itemClicked, this, &TSvgMapProp::svgListClick);
    const std::pair<QToolButton*, SvgMapEditor::Shift> shifts[] = {{bt_offsetUp, SvgMapEditor::kUp},
                                                                  {bt_offsetDown, SvgMapEditor::kDown},
                                                                  {bt_offsetLeft, SvgMapEditor::kLeft},
                                                                  {bt_offsetRight, SvgMapEditor::kRight}};
    // The direction is copied into the lambda, because the local array is gone by the time a
    // button is clicked.
    for (const auto& [button, direction] : shifts)
        connect(button, &QToolButton::clicked, this, [this, shift = direction] { shiftClick(shift); });
    const std::pair<QToolButton*, SvgMapEditor::Rescale> rescales[] = {{bt_heightUp, SvgMapEditor::kHeightUp},
                                                                      {bt_heightDown, SvgMapEditor::kHeightDown},
                                                                      {bt_widthUp, SvgMapEditor::kWidthUp},
                                                                      {bt_widthDown, SvgMapEditor::kWidthDown}};
    for (const auto& [button, which] : rescales)
        connect(button, &QToolButton::clicked, this, [this, rescale = which] { rescaleClick(rescale); });
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TSvgMapProp::PageCtrlChange);
    connect(bt_optimize, &QPushButton::clicked, this, &TSvgMapProp::bt_optimizeClick);
    connect(bt_pruneTerrain, &QPushButton::clicked, this, &TSvgMapProp::bt_pruneTerrainClick);
    // OK calls neither save() nor cancel(); it only closes.
    connect(bt_ok, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_Save, &QPushButton::clicked, this, &TSvgMapProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TSvgMapProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(SvgMapEditor::kHelpContext);
    });
    // Puts texts in the count labels at once, before the first change of page.
    PageCtrlChange();
}

// Moves under the opener only if that is visible and not already the parent, so a second call
// doesn't overwrite home_ with the opener itself. The return trip is connected once for each move.
void TSvgMapProp::showFrom(QDialog& opener)
{
    if (opener.isVisible() && parentWidget() != &opener) {
        home_ = parentWidget();
        moving_ = true;
        // The flags are passed again because setParent() with a parent alone would reset them, and
        // the form would become part of the opener's surface instead of a window.
        setParent(&opener, windowFlags());
        moving_ = false;
        connect(&opener, &QDialog::finished, this, &TSvgMapProp::comeHome, Qt::SingleShotConnection);
    }
    DialogRegistry::showForm("TSvgMapProp");
}

// Does nothing if the former parent has been destroyed, as home_ is then null.
void TSvgMapProp::comeHome()
{
    if (!home_)
        return;
    // Read before setParent(), which hides the window.
    const bool shown = isVisible();
    // The flag has to cover show() as well: without it showEvent() would centre the window again
    // and refill the list, ticking every row and losing the user's choice.
    moving_ = true;
    setParent(home_, windowFlags());
    if (shown)
        show();
    moving_ = false;
}

void TSvgMapProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activation_.shown();
    if (moving_)
        return;
    // Centres the window on its owner. An owner of 1000 by 800 at (100, 50) has its centre at
    // (599, 449); a window of 400 by 300 has its own at (199, 149), so it moves to (400, 300).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    onActivate();
}

// activation_ decides which events count as an activation. Each one that does refills the list, so
// the ticks start again from all checked.
void TSvgMapProp::changeEvent(QEvent* event)
{
    if (activation_.changed(*this, *event))
        onActivate();
    QDialog::changeEvent(event);
}

// Replaces the offset text with its checked form when the mouse leaves the field. On the way to an
// arrow button the mouse crosses that edge, so shiftClick() then reads the checked text. The event
// is still passed on.
bool TSvgMapProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tf_offset && event->type() == QEvent::Leave)
        tf_offset->setText(fromLatin1(SvgMapEditor::checkedOffset(toLatin1(tf_offset->text()).toStdString()).c_str()));
    return QDialog::eventFilter(watched, event);
}

// close() on a visible dialog gets here through reject(). The editor is told first, before QDialog
// hides the window and emits finished.
void TSvgMapProp::done(int result)
{
    editor_.closed();
    QDialog::done(result);
}

void TSvgMapProp::onActivate()
{
    svgList->clear();
    for (const std::string& name : editor_.activate()) {
        // An item made with the list as its parent appends itself, so rows keep the order in which
        // activate() names them. checks() depends on that.
        auto* item = new QListWidgetItem(fromLatin1(name.c_str()), svgList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting the state from code emits no itemClicked, so svgListClick() doesn't run during
        // the fill.
        item->setCheckState(Qt::Checked);
    }
}

// One value per row, in row order: three rows with the second unticked give {true, false, true},
// and an empty list gives an empty vector.
std::vector<bool> TSvgMapProp::checks() const
{
    std::vector<bool> checked;
    for (int row = 0; row < svgList->count(); ++row)
        checked.push_back(svgList->item(row)->checkState() == Qt::Checked);
    return checked;
}

// itemClicked comes for a click anywhere on a row, not only on its box, so the full set of ticks
// is sent without working out what changed.
void TSvgMapProp::svgListClick()
{
    editor_.listClicked(checks());
}

void TSvgMapProp::shiftClick(SvgMapEditor::Shift direction)
{
    editor_.shift(direction, toLatin1(tf_offset->text()).toStdString(), checks());
}

// The scale is passed as typed; the check on leaving a field is installed for the offset alone.
void TSvgMapProp::rescaleClick(SvgMapEditor::Rescale which)
{
    editor_.rescale(which, toLatin1(tf_scale->text()).toStdString(), checks());
}

// Runs for a change to either page and is also called directly whenever the counts may have
// changed.
void TSvgMapProp::PageCtrlChange()
{
    const std::array<std::string, 9> texts = editor_.infos();
    for (int line = 0; line < 9; ++line)
        counts[line]->setText(fromLatin1(texts[line].c_str()));
}

void TSvgMapProp::bt_optimizeClick()
{
    editor_.optimize();
    // The page has not changed, so the counts must be refreshed by hand; pruning needs the same.
    PageCtrlChange();
}

void TSvgMapProp::bt_pruneTerrainClick()
{
    editor_.prune();
    PageCtrlChange();
}

// save() goes before close(), because closing calls editor_.closed().
void TSvgMapProp::btn_SaveClick()
{
    editor_.save();
    close();
}

// The editor has to undo the changes while it still has its backups, and closing drops them.
void TSvgMapProp::btn_CancelClick()
{
    editor_.cancel();
    close();
}

void addSvgMapDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TAskProjection", DialogRegistry::childForm<TAskProjection>(owner));
    // Made once: while the layers dialog is open the form is that dialog's child.
    auto made = std::make_shared<QPointer<TSvgMapProp>>();
    // The factory keeps its form behind a shared pointer, so copies of the factory agree on the
    // same one. The QPointer inside turns null if the form is destroyed, and the next request
    // makes another. Once the owner is gone no new form is made, and the result is null unless one
    // still exists.
    DialogRegistry::addStartupForm("TSvgMapProp", [owner = QPointer<QWidget>(owner), made]() -> QDialog* {
        if (!*made && owner)
            *made = new TSvgMapProp(owner);
        return made->data();
    });
}
