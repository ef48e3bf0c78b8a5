/*
 * Edits one watcher in a tabbed dialog. The constructor builds the controls, fill copies the node
 * into them and store copies them back; both return at once while no node is bound. The rate
 * controls get the node in fill and write to it themselves when store calls them, so a node has to
 * be filled before it is stored.
 */
#include "editors/behaviour/forms/TWatchProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/behaviour/WatchRep.h"

namespace {

constexpr const char* kSection = "WatchProp";
constexpr int kHelpId = 6770;

// The number a text starts with, 0 without one: "12px" is 12.
int32_t leadingNumber(const QString& text)
{
    const long value = std::strtol(toLatin1(text.trimmed()).constData(), nullptr, 10);
    // A value beyond 32 bits is held at the limit instead of wrapping: 3000000000 becomes
    // 2147483647.
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

int TWatchProp::rememberedPage = -1;

TWatchProp::TWatchProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    // The label is made inside rows.row, so it is looked up by its name here; fillName needs it
    // along with the field.
    lb_Group = general->findChild<QLabel*>(QStringLiteral("lb_Group"));
    buildRuntime(rows, grid);

    QGroupBox* code = rows.group("GroupBox2", general);
    SrcCode = rows.named(new TExtendEdit(code), "SrcCode");
    (new QVBoxLayout(code))->addWidget(SrcCode);
    // rowCount() is one past the last row, so the groups stack in the order they are added: run
    // time, code, settings.
    grid->addWidget(code, grid->rowCount(), 0, 1, 2);
    markRawBytes(SrcCode);
    SrcCode->setCompletion(true);
    buildSettings(rows, grid);

    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // clicked comes from the user and not from setChecked, so fill has to call the same handler
    // itself.
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
}

void TWatchProp::buildRuntime(FormRows& rows, QGridLayout* grid)
{
    QGroupBox* runtime = rows.group("GroupBox1", grid->parentWidget());
    auto line = new QHBoxLayout(runtime);
    rate = new RateControls(rows, runtime);
    cb_disabled = rows.captioned(new QCheckBox(runtime), "cb_disabled");
    // The list type is spelled out because the pointers have different classes, from which no
    // common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{rate->cb_RunAt, rate->cb_Freq, rate->cb_fixedFreq, cb_disabled})
        line->addWidget(control);
    grid->addWidget(runtime, grid->rowCount(), 0, 1, 2);
}

void TWatchProp::buildSettings(FormRows& rows, QGridLayout* grid)
{
    QGroupBox* settings = rows.group("GroupBox3", grid->parentWidget());
    auto settingsGrid = new QGridLayout(settings);
    cb_DMode = rows.row(settingsGrid, "Label3", new QComboBox, "cb_DMode");
    // The item's index is the stored display mode: Lamp is 0. Inserting an item before it would
    // change what existing nodes show.
    cb_DMode->addItem(QStringLiteral("Lamp"));
    tf_Size = rows.row(settingsGrid, "Radius", new QLineEdit, "tf_Size");
    bt_On = rows.captioned(new ColorButton(settings), "bt_On");
    bt_Off = rows.captioned(new ColorButton(settings), "bt_Off");
    // Read once, since adding the first button raises the count and a second call would put the
    // other button one row lower.
    const int buttons = settingsGrid->rowCount();
    settingsGrid->addWidget(bt_On, buttons, 0);
    settingsGrid->addWidget(bt_Off, buttons, 1);
    grid->addWidget(settings, grid->rowCount(), 0, 1, 2);
}

WatchRep* TWatchProp::watcher() const
{
    // The cast is unchecked: it relies on the bound object being of the type that editedType()
    // returns.
    return static_cast<WatchRep*>(object_);
}

int TWatchProp::editedType() const
{
    return WatchRep::kType;
}

void TWatchProp::setEditorContexts()
{
    SrcCode->setContextWithClass(logicClass().c_str(), "Qx_Watcher");
}

void TWatchProp::fill()
{
    if (!isBound())
        return;
    WatchRep& node = *watcher();
    fillName(tf_Name, tf_Group, lb_Group);
    SrcCode->clear();
    SrcCode->set(node.getCode2());
    tf_Size->setText(QString::number(node.size));
    cb_DMode->setCurrentIndex(node.displayMode);
    bt_On->setColor(node.onColour);
    bt_Off->setColor(node.offColour);
    cb_disabled->setChecked(node.disabled != 0);
    cb_disabledClick(cb_disabled);
    rate->bind(&node);
    rate->fill();
    HelpDef->clear();
    HelpDef->set(node.description());
    enableForLogic();
}

void TWatchProp::store()
{
    if (!isBound())
        return;
    WatchRep& node = *watcher();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    node.setCode2(SrcCode->code().constData());
    node.displayMode = cb_DMode->currentIndex();
    node.onColour = bt_On->color();
    node.offColour = bt_Off->color();
    rate->store();
    // A field that is empty or starts with a letter stores a size of 0.
    node.size = leadingNumber(tf_Size->text());
    node.disabled = cb_disabled->isChecked() ? 1 : 0;
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.isNew = 0;
}
