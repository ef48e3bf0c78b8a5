/*
 * Connects the OpenFlight and wire-frame pages of the layers dialog to their tabs, which hold the
 * values. Each view adds its controls to an existing page, shares the page's list with the dialog,
 * and plugs itself into the editor for load and store. Loading marks the list's lines with the
 * identity of their items, and a later click hands both row and identity to the tab. Programmatic
 * slider changes are made with signals blocked, so that they do not come back as moves by the
 * user.
 */
#include "editors/terrain/forms/ModelPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/terrain/forms/TOpenFltHdr.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "editors/terrain/forms/VectorPages.h"

namespace {

using E = LayersEditor;

constexpr const char* kHeaderClass = "TOpenFltHdr";

const void* identityOf(const QListWidgetItem* item)
{
    // The pointer is kept as an integer in the line's user data. A line that was never marked
    // gives null.
    return reinterpret_cast<const void*>(item->data(Qt::UserRole).value<quintptr>());
}

// Each line carries the identity of its item, so that a line never reaches another item.
template <class Tab>
void markLines(QListWidget* list, const Tab& tab)
{
    // setData makes the list emit itemChanged; blocked here, so marking does not look like an edit
    // to whoever listens. The list must already hold its lines, in the same order as the tab's
    // rows.
    const QSignalBlocker quiet(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(tab.identityOf(row))));
}

QLineEdit* readOnly(FormRows& rows, QWidget* parent, const char* name)
{
    auto* field = rows.named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    return field;
}

} // namespace

// The list belongs to the dialog, and this view only listens to it. The dialog is also the QObject
// parent and deletes the view.
OpenFltPageView::OpenFltPageView(FormRows& rows, TTLayersProp& dialog)
    : QObject(&dialog), list_(dialog.controls(E::kOpenFlight).list), tab_(dialog.editor())
{
    QWidget* page = dialog.controls(E::kOpenFlight).page;
    cb_opfSelectable = rows.captioned(new QCheckBox(page), "cb_opfSelectable");
    cb_opfMoveable = rows.captioned(new QCheckBox(page), "cb_opfMoveable");
    bt_opfHdr = rows.captioned(new QPushButton(page), "bt_opfHdr");
    bt_opfHdr->setAutoDefault(false);
    tf_opf_width = readOnly(rows, page, "tf_opf_width");
    tf_opf_height = readOnly(rows, page, "tf_opf_height");
    addPageRow(dialog, E::kOpenFlight, {cb_opfSelectable, cb_opfMoveable, bt_opfHdr});
    addPageRow(dialog, E::kOpenFlight,
               {rows.label("lb_opf_width", page), tf_opf_width, rows.label("lb_opf_widthUnit", page),
                rows.label("lb_opf_height", page), tf_opf_height, rows.label("lb_opf_heightUnit", page)});

    // A click on a line makes the header button usable again after bt_opfHdrClick has disabled it
    // for want of a selection.
    connect(list_, &QListWidget::itemClicked, this, [this] {
        bt_opfHdr->setEnabled(true);
        showSize();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &OpenFltPageView::bt_opfHdrClick);
    connect(bt_opfHdr, &QPushButton::clicked, this, &OpenFltPageView::bt_opfHdrClick);
    connect(dialog.controls(E::kOpenFlight).clear, &QPushButton::clicked, this, &OpenFltPageView::showSize);
    dialog.editor().plugTab(E::kOpenFlight, *this);
}

void OpenFltPageView::load()
{
    // Done on every load, so that the lines carry the identities of the present items and not
    // earlier ones.
    markLines(list_, tab_);
    tab_.load();
    cb_opfSelectable->setChecked(tab_.selectable);
    cb_opfMoveable->setChecked(tab_.movable);
    showSize();
}

void OpenFltPageView::store()
{
    // The ticks go to the tab before it stores, or the old values would be written.
    tab_.selectable = cb_opfSelectable->isChecked();
    tab_.movable = cb_opfMoveable->isChecked();
    tab_.store();
}

void OpenFltPageView::showSize()
{
    // The tab works out the texts first; the two fields then only show them.
    tab_.showSize();
    tf_opf_width->setText(fromLatin1(tab_.width.c_str()));
    tf_opf_height->setText(fromLatin1(tab_.height.c_str()));
}

void OpenFltPageView::bt_opfHdrClick()
{
    const QListWidgetItem* first = nullptr;
    // selectedItems promises no order, so the topmost line is searched for: with rows 4 and 2
    // selected, row 2 is taken.
    for (const QListWidgetItem* item : list_->selectedItems())
        if (!first || list_->row(item) < list_->row(first))
            first = item;
    if (!first) {
        bt_opfHdr->setEnabled(false);
        return;
    }
    // The row alone could mean another item once the items have changed, so the identity marked at
    // load goes with it.
    const OpenFltLayer* record = tab_.record(list_->row(first), identityOf(first));
    // The cast gives null when there is no such form or it has another class; without a form or a
    // record the click has no effect.
    auto* header = dynamic_cast<TOpenFltHdr*>(DialogRegistry::startupFormOf(kHeaderClass));
    if (record && header)
        header->setObject(*record);
}

WireFramePageView::WireFramePageView(FormRows& rows, TTLayersProp& dialog)
    : QObject(&dialog), dialog_(dialog), list_(dialog.controls(E::kWireFrame).list), tab_(dialog.editor())
{
    QWidget* page = dialog.controls(E::kWireFrame).page;
    tf_wfTex = readOnly(rows, page, "tf_wfTex");
    cb_wfTex = rows.captioned(new QCheckBox(page), "cb_wfTex");
    addPageRow(dialog, E::kWireFrame, {rows.label("lb_wfTex", page), tf_wfTex, cb_wfTex});

    rg_wfMode = rows.group("rg_wfMode", page);
    auto modeColumn = new QVBoxLayout(rg_wfMode);
    modeGroup_ = new QButtonGroup(this);
    // An exclusive group would not let its ticked button be unticked, and showFields has to clear
    // both when the mode is neither 0 nor 1. A click therefore does not untick the other button;
    // showFields does that.
    modeGroup_->setExclusive(false);
    const char* modeTexts[2] = {"WireMesh", "Quad-Tree"};
    for (int item = 0; item < 2; ++item) {
        modes[item] = new QRadioButton(fromLatin1(modeTexts[item]), rg_wfMode);
        modes[item]->setObjectName(QStringLiteral("rg_wfMode%1").arg(item));
        modeColumn->addWidget(modes[item]);
        // The index is the button's id and also the mode number that showFields compares with.
        modeGroup_->addButton(modes[item], item);
    }
    lb_wpixels = rows.label("lb_wpixels", page);
    tf_wpixels = rows.named(new QLineEdit(page), "tf_wpixels");
    ut_wpixels = rows.label("ut_wpixels", page);
    addPageRow(dialog, E::kWireFrame, {rg_wfMode, lb_wpixels, tf_wpixels, ut_wpixels});

    auto lod = new QWidget(page);
    auto grid = new QGridLayout(lod);
    lb_wfLod = rows.label("lb_wfLod", lod);
    lb_wfMin = rows.label("lb_wfMin", lod);
    lb_wfMax = rows.label("lb_wfMax", lod);
    tb_wfLod = rows.named(new QSlider(Qt::Horizontal, lod), "tb_wfLod");
    tb_wfLod->setRange(1, 10);
    tb_wfLod->setPageStep(1);
    // Set before valueChanged is connected, so this starting value does not reach the tab.
    tb_wfLod->setValue(5);
    cb_wfAutoLod = rows.captioned(new QCheckBox(lod), "cb_wfAutoLod");
    grid->addWidget(lb_wfLod, 0, 0, 1, 3);
    grid->addWidget(lb_wfMin, 1, 0);
    grid->addWidget(tb_wfLod, 1, 1);
    grid->addWidget(lb_wfMax, 1, 2);
    grid->addWidget(cb_wfAutoLod, 2, 0, 1, 3);
    addPageRow(dialog, E::kWireFrame, {lod});

    connect(list_, &QListWidget::itemClicked, this, &WireFramePageView::chooseLine);
    // The click passes no mode on: the current line is chosen again, and showFields sets both
    // buttons to the mode the tab then holds. currentItem may be null, which chooseLine accepts.
    connect(modeGroup_, &QButtonGroup::buttonClicked, this, [this] { chooseLine(list_->currentItem()); });
    connect(cb_wfTex, &QCheckBox::clicked, this, [this](bool ticked) {
        if (dialog_.editor().terrain())
            tab_.hideTexture(ticked);
    });
    tf_wpixels->installEventFilter(this);
    connect(cb_wfAutoLod, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!dialog_.editor().terrain())
            return;
        tab_.autoLodClicked(ticked);
        // valueChanged also fires on setValue, so without the blocker showing the tab's position
        // would call moveLod as if the user had dragged the slider.
        const QSignalBlocker quiet(tb_wfLod);
        tb_wfLod->setValue(tab_.fields.lodPosition);
        showLodEnabled();
    });
    connect(tb_wfLod, &QSlider::valueChanged, this, [this](int position) {
        if (dialog_.editor().terrain())
            tab_.moveLod(position);
    });
    connect(dialog.controls(E::kWireFrame).clear, &QPushButton::clicked, this, [this] {
        if (!dialog_.editor().terrain())
            return;
        // The tab drops to its cleared state before the fields are shown from it.
        tab_.cleared();
        showFields();
    });
    dialog.editor().plugTab(E::kWireFrame, *this);
}

bool WireFramePageView::eventFilter(QObject* watched, QEvent* event)
{
    // At the key's release the field already contains the typed character, so the tab gets the
    // complete text. The event is passed on afterwards, and the field handles it as usual.
    if (watched == tf_wpixels && event->type() == QEvent::KeyRelease && dialog_.editor().terrain())
        tab_.typePixels(toLatin1(tf_wpixels->text()).toStdString());
    return QObject::eventFilter(watched, event);
}

void WireFramePageView::load()
{
    markLines(list_, tab_);
    tab_.load();
    showFields();
}

void WireFramePageView::store()
{
    // Only the level of detail is read from the widgets here; the texture tick and the pixel text
    // reach the tab while the user clicks and types.
    tab_.fields.autoLod = cb_wfAutoLod->isChecked();
    tab_.fields.lodPosition = tb_wfLod->value();
    tab_.store();
}

void WireFramePageView::chooseLine(const QListWidgetItem* item)
{
    if (!dialog_.editor().terrain())
        return;
    // No line is passed on as row -1 with a null identity, so the tab is told of an empty choice
    // too.
    if (item)
        tab_.choose(list_->row(item), identityOf(item));
    else
        tab_.choose(-1, nullptr);
    showFields();
}

void WireFramePageView::showFields()
{
    const WireFrameTabFields& shown = tab_.fields;
    tf_wfTex->setText(fromLatin1(shown.texture.c_str()));
    cb_wfTex->setEnabled(shown.frameEnabled);
    cb_wfTex->setChecked(shown.textureHidden);
    rg_wfMode->setEnabled(shown.modeEnabled);
    // Any mode other than 0 and 1 leaves both buttons unticked.
    for (int item = 0; item < 2; ++item)
        modes[item]->setChecked(item == shown.mode);
    for (QWidget* pixels : {static_cast<QWidget*>(lb_wpixels), static_cast<QWidget*>(tf_wpixels),
                            static_cast<QWidget*>(ut_wpixels)})
        pixels->setEnabled(shown.pixelsEnabled);
    tf_wpixels->setText(fromLatin1(shown.pixels.c_str()));
    cb_wfAutoLod->setEnabled(shown.frameEnabled);
    cb_wfAutoLod->setChecked(shown.autoLod);
    {
        // The braces end the blocking right after setValue, so later moves of the slider are heard
        // again.
        const QSignalBlocker quiet(tb_wfLod);
        tb_wfLod->setValue(shown.lodPosition);
    }
    showLodEnabled();
}

void WireFramePageView::showLodEnabled()
{
    // Reads the check box and not the tab's field, so showFields must set the tick before it calls
    // this. Automatic detail disables the slider and its labels.
    const bool manual = !cb_wfAutoLod->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(lb_wfMin), static_cast<QWidget*>(lb_wfMax),
                             static_cast<QWidget*>(tb_wfLod), static_cast<QWidget*>(lb_wfLod)})
        control->setEnabled(manual);
}
