/*
 * Edits one HMI window through a modal dialog. One start-up form serves every call: open() points
 * it at a window, copyIn() fills the controls, and the window itself stays untouched until OK runs
 * copyOut(). That method checks the texts and numbers first and writes afterwards, so a refused
 * value leaves the window as it was and the dialog open. The check box handlers only keep
 * dependent boxes in step on screen; their result reaches the window through copyOut() too.
 */
#include "viewers/forms/THmiWinProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "interop/forms/NetDialogs.h"
#include "viewers/HmiPanel.h"

namespace {

constexpr int kHelpContext = 8795;
constexpr const char* kSection = "HmiWinProp";

} // namespace

THmiWinProp::THmiWinProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    setWindowTitle(QStringLiteral("HMI Window Properties"));
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* settings = rows.page(PageCtrl, "Settings");
    auto* grid = new QGridLayout(settings);
    cb_disabled = rows.check(grid, "cb_disabled");
    tf_name = rows.row(grid, "lb_name", new QLineEdit, "tf_name");
    tf_x = rows.row(grid, "lb_x", new QLineEdit, "tf_x");
    tf_y = rows.row(grid, "lb_y", new QLineEdit, "tf_y");
    tf_width = rows.row(grid, "lb_width", new QLineEdit, "tf_width");
    tf_height = rows.row(grid, "lb_height", new QLineEdit, "tf_height");
    cb_modal = rows.check(grid, "cb_modal");
    cb_resizable = rows.check(grid, "cb_resizable");
    cb_borderless = rows.check(grid, "cb_borderless");
    cb_alwaysTop = rows.check(grid, "cb_alwaysTop");
    cb_titleBar = rows.check(grid, "cb_titleBar");
    cb_moveable = rows.check(grid, "cb_moveable");
    bt_tbColor = rows.captioned(new ColorButton(settings), "bt_tbColor");
    bt_bkgColor = rows.captioned(new ColorButton(settings), "bt_bkgColor");
    // rowCount() is the first row below those already filled, so each colour button goes under the
    // previous row, across both columns.
    grid->addWidget(bt_tbColor, grid->rowCount(), 0, 1, 2);
    grid->addWidget(bt_bkgColor, grid->rowCount(), 0, 1, 2);
    // The empty row after the last one takes the spare height, which keeps the filled rows
    // together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    QWidget* codePage = rows.page(PageCtrl, "Code");
    Code = rows.named(new TExtendEdit(codePage), "Code");
    Code->setCompletion(true);
    (new QVBoxLayout(codePage))->addWidget(Code);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    btn_OK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {btn_OK, btn_Cancel}));

    connect(btn_OK, &QPushButton::clicked, this, &THmiWinProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, &THmiWinProp::btn_HelpClick);
    connect(cb_modal, &QCheckBox::clicked, this, &THmiWinProp::cb_modalClick);
    connect(cb_titleBar, &QCheckBox::clicked, this, &THmiWinProp::cb_titleBarClick);
    // The page is recognised by its widget rather than by a tab number, so the editor still gets
    // the focus if tabs are added or reordered.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        if (PageCtrl->widget(page) == Code->parentWidget())
            Code->setFocus();
    });
}

// The visibility test matters because the form is shared: a second call while it is showing would
// swap window_ and the control contents under the running dialog. A lookup that yields no
// THmiWinProp also ends here, since the cast then gives null.
void THmiWinProp::open(HmiWindow* window)
{
    auto* form = dynamic_cast<THmiWinProp*>(DialogRegistry::startupFormOf("THmiWinProp"));
    if (!form || !window || form->isVisible())
        return;
    form->window_ = window;
    form->copyIn();
    runModal(*form);
    // The form outlives this call, so the pointer is dropped at once; btn_OKClick() tests it
    // before storing.
    form->window_ = nullptr;
}

void THmiWinProp::copyIn()
{
    const HmiWindow& w = *window_;
    tf_name->setText(fromLatin1(w.name));
    tf_x->setText(QString::number(w.x));
    tf_y->setText(QString::number(w.y));
    tf_width->setText(QString::number(w.width));
    tf_height->setText(QString::number(w.height));
    // Any non-zero flag shows as ticked, and copyOut() writes back 1 or 0, so a stored 2 becomes 1
    // after OK.
    const std::pair<QCheckBox*, int> flags[] = {{cb_disabled, w.disabled}, {cb_modal, w.modal},
                                                {cb_resizable, w.resizable}, {cb_borderless, w.borderless},
                                                {cb_alwaysTop, w.alwaysOnTop}, {cb_titleBar, w.titleBar},
                                                {cb_moveable, w.moveable}};
    for (const auto& [box, flag] : flags)
        box->setChecked(flag != 0);
    bt_tbColor->setColor(w.titleBarColour);
    bt_bkgColor->setColor(w.background);
    Code->set(w.callback.text);
    // The context comes from the stored name, not from the name box: a window named "main" gives
    // "main_Hmi", and a name typed in the dialog has no effect on it until the next copyIn().
    Code->setContextWithClass((std::string(w.name) + "_Hmi").c_str(), "Qx_Hmi");
}

// Works in two stages, and their order is what makes a false result harmless: all four numbers are
// gathered in a local array before the first write to the window. Any new check belongs above the
// first store.
bool THmiWinProp::copyOut()
{
    if (!acceptLatin1Texts(this))
        return false;
    QLineEdit* const boxes[] = {tf_x, tf_y, tf_width, tf_height};
    long long values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The bounds are those of int16_t, so 40000 as a width is refused. The loop stops at the
        // first bad field, reports it by its row caption and puts the cursor there.
        if (!leadingNumber(boxes[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), values[i])) {
            const QByteArray field = toLatin1(rowCaption(boxes[i]));
            TErrorDlg::ShowError("HMI Window Properties",
                                 (field.toStdString() + ": the value must lie within -32768 and 32767.").c_str(), 1);
            boxes[i]->setFocus();
            return false;
        }
    }
    HmiWindow& w = *window_;
    storeBoxText(w.name, tf_name, kSection);
    w.setRect(values[0], values[1], values[2], values[3]);
    w.modal = cb_modal->isChecked() ? 1 : 0;
    w.borderless = cb_borderless->isChecked() ? 1 : 0;
    w.resizable = cb_resizable->isChecked() ? 1 : 0;
    w.moveable = cb_moveable->isChecked() ? 1 : 0;
    w.alwaysOnTop = cb_alwaysTop->isChecked() ? 1 : 0;
    w.disabled = cb_disabled->isChecked() ? 1 : 0;
    w.titleBar = cb_titleBar->isChecked() ? 1 : 0;
    w.titleBarColour = bt_tbColor->color();
    w.background = bt_bkgColor->color();
    w.callback.set(Code->code().constData(), nullptr);
    return true;
}

// accept() is reached only when everything was stored; otherwise the dialog stays open for the
// user to correct the field.
void THmiWinProp::btn_OKClick()
{
    if (window_ && copyOut())
        accept();
}

void THmiWinProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

// Unlocking only enables the boxes again and leaves their ticks alone. Ticking cb_modal, for
// example, ticks and greys the title bar and always-on-top boxes; unticking it makes both usable
// but still ticked.
void lockBoxes(bool locked, bool state, std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes) {
        if (locked)
            box->setChecked(state);
        box->setEnabled(!locked);
    }
}

void THmiWinProp::cb_modalClick()
{
    lockBoxes(cb_modal->isChecked(), true, {cb_titleBar, cb_alwaysTop});
}

// A window without a title bar cannot be marked moveable here: the tick is cleared before the box
// is greyed. Ticking the title bar again enables the box but does not bring the old tick back.
void THmiWinProp::cb_titleBarClick()
{
    if (!cb_titleBar->isChecked())
        cb_moveable->setChecked(false);
    cb_moveable->setEnabled(cb_titleBar->isChecked());
}
