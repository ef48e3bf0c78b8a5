/*
 * Edits the wireframe display settings and a surface effect placed by a click on the map. The
 * state lives in editor_; the controls only mirror it, through showFields and readFields. Check
 * boxes and the slider pass each change to editor_ at once, while the effect's type, altitude and
 * radius wait until readFields collects them. Since showFields overwrites those inputs,
 * activation, the Apply button and a finished pick call readFields before it.
 */
#include "editors/terrain/forms/TWireFrameProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "editors/terrain/forms/PointPick.h"
#include "editors/terrain/forms/SurfaceEffectPage.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "WireFrameProp";
// Values of the shared workspace.mapPick.state: this dialog tests for the first and writes the
// second.
constexpr int kPickUnderWay = 2;
constexpr int kPickWithdrawn = 3;

// Without this, Enter in the altitude or radius field could click a button, as Qt makes dialog
// buttons auto-default.
QPushButton* plain(QPushButton* button)
{
    button->setAutoDefault(false);
    return button;
}

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

} // namespace

TWireFrameProp::TWireFrameProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");

    QWidget* settings = rows.page(PageControl1, "TabSheet1");
    auto settingsGrid = new QGridLayout(settings);
    cb_wfTex = rows.check(settingsGrid, "cb_wfTex");
    cb_wfAutoLod = rows.check(settingsGrid, "cb_wfAutoLod");
    tb_wfLod = rows.named(new QSlider(Qt::Horizontal, settings), "tb_wfLod");
    tb_wfLod->setRange(1, 10);
    tb_wfLod->setPageStep(1);
    tb_wfLod->setValue(5);
    auto lodRow = new QHBoxLayout;
    lodRow->addWidget(rows.label("Label1", settings));
    lodRow->addWidget(tb_wfLod);
    lodRow->addWidget(rows.label("Label8", settings));
    settingsGrid->addLayout(lodRow, settingsGrid->rowCount(), 0, 1, 3);
    // rowCount() has grown by the slider's row, so the stretch falls on an empty row below it and
    // holds the controls at the top.
    settingsGrid->setRowStretch(settingsGrid->rowCount(), 1);

    // Sets the effect page's control pointers, which the connections and showFields below rely on.
    makeSurfaceEffectPage(rows, PageControl1,
                          {cb_seType, tf_seAlt, tf_seArea, sb_xymanual, lb_seLat, lb_seLon, bt_seApply});

    bt_ok = plain(rows.captioned(new QPushButton(this), "bt_ok"));
    btn_Save = plain(rows.captioned(new QPushButton(this), "btn_Save"));
    btn_Cancel = plain(rows.captioned(new QPushButton(this), "btn_Cancel"));
    btn_Help = plain(rows.captioned(new QPushButton(this), "btn_Help"));
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {bt_ok, btn_Save, btn_Cancel}));

    connect(cb_wfTex, &QCheckBox::clicked, this, [this](bool checked) {
        editor_.hideRaster(checked);
        showFields();
    });
    connect(cb_wfAutoLod, &QCheckBox::clicked, this, [this](bool checked) {
        editor_.setAutoLod(checked);
        showFields();
    });
    // Unlike clicked, valueChanged also fires when code moves the slider, which is why showFields
    // blocks its signals.
    connect(tb_wfLod, &QSlider::valueChanged, this, [this](int level) {
        editor_.setLod(level);
        showFields();
    });
    connect(sb_xymanual, &QToolButton::clicked, this, &TWireFrameProp::sb_xymanualClick);
    connect(bt_seApply, &QPushButton::clicked, this, [this] {
        readFields();
        editor_.applyEffect();
        showFields();
    });
    connect(bt_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Save, &QPushButton::clicked, this, [this] {
        // A failed save leaves the dialog open.
        if (editor_.save())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        editor_.cancel();
        reject();
    });
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(WireFrameEditor::kHelpContext);
    });
    showFields();
}

void TWireFrameProp::showFields()
{
    const WireFrameFields& shown = editor_.fields;
    // Without the blocker setValue would call setLod and showFields again. It also protects the
    // stored level: the slider runs from 1 to 10, so a lod of 12 would show as 10, and that 10
    // must not be written back.
    const QSignalBlocker bar(tb_wfLod);
    cb_wfTex->setChecked(shown.hideRaster);
    cb_wfAutoLod->setChecked(shown.autoLod);
    tb_wfLod->setEnabled(shown.lodEnabled);
    tb_wfLod->setValue(shown.lod);
    cb_seType->setCurrentIndex(shown.effectType);
    tf_seAlt->setText(fromLatin1(shown.effectAltitude.c_str()));
    tf_seArea->setText(fromLatin1(shown.effectRadius.c_str()));
    lb_seLat->setText(fromLatin1(shown.latitude.c_str()));
    lb_seLon->setText(fromLatin1(shown.longitude.c_str()));
    bt_seApply->setEnabled(shown.applyEnabled);
}

// The remaining fields need no reading, since their own handlers keep editor_ up to date.
void TWireFrameProp::readFields()
{
    WireFrameFields& read = editor_.fields;
    read.effectType = cb_seType->currentIndex();
    read.effectAltitude = bytesOf(tf_seAlt);
    read.effectRadius = bytesOf(tf_seArea);
}

void TWireFrameProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; the dialog then stays where the user put it. The cast gives null when there is no
    // main window, and centring is skipped.
    if (auto* main = dynamic_cast<QWidget*>(MainApp); main && !event->spontaneous())
        move(main->geometry().center() - rect().center());
    activation_.shown();
    onActivate();
}

void TWireFrameProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (activation_.changed(*this, *event))
        onActivate();
}

// Runs on showing and on each change that activation_ reports. Reading first keeps half-typed
// effect values through the refresh.
void TWireFrameProp::onActivate()
{
    readFields();
    editor_.activate();
    showFields();
}

// accept and reject both end here, so a pick this dialog started cannot outlast it, however it is
// closed.
void TWireFrameProp::done(int result)
{
    withdrawPointPick(this);
    QDialog::done(result);
}

void TWireFrameProp::sb_xymanualClick()
{
    MapPick& pick = workspace.mapPick;
    // A second press during a pick calls it off: the cursor returns to the arrow and the state is
    // marked withdrawn, with no new pick begun.
    if (pick.state == kPickUnderWay) {
        if (MainApp)
            MainApp->setMapCursor(Qt::ArrowCursor);
        pick.state = kPickWithdrawn;
        return;
    }
    readFields();
    startFormPick(*this, kPickRequester);
}

// The typed altitude and radius are read first, or the final showFields would replace them with
// old values. The editor takes the position before the pick is ended.
void TWireFrameProp::positionPicked()
{
    readFields();
    editor_.positionPicked();
    endFormPick(*this);
    showFields();
}

// Registers the dialog by name as a start-up form, to be made as a child of owner.
void addWireFrameDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TWireFrameProp", DialogRegistry::childForm<TWireFrameProp>(owner));
}
