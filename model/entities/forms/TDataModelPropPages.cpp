// The data model dialog's controls: the General page, the code pages and their buttons.

#include "model/entities/forms/TDataModelProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/entities/DModRep.h"

namespace {

const char* const kUnitTypes[] = {"Local", "External", "Read-Only"};

QPushButton* hintedButton(FormRows& rows, QWidget* parent, const char* name)
{
    return rows.hinted(rows.captioned(new QPushButton(parent), name));
}

// A row of buttons under the page's editor.
void addPageButtons(TExtendEdit* editor, std::initializer_list<QWidget*> controls)
{
    auto row = new QHBoxLayout;
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    static_cast<QVBoxLayout*>(editor->parentWidget()->layout())->addLayout(row);
}

} // namespace

void TDataModelProp::build()
{
    FormRows rows(this, kind_.section);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, kind_.pages[0]));
    buildCodePages(rows);
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    connectControls();
}

void TDataModelProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Model = rows.row(grid, "Label3", new QLineEdit, "tf_Model");
    tf_Model->setReadOnly(true);
    grid->addWidget(buildLinks(rows, page), grid->rowCount(), 0, 1, 2);
    auto unitAndOptions = new QHBoxLayout;
    unitAndOptions->addWidget(buildUnit(rows, page));
    unitAndOptions->addWidget(buildOptions(rows, page));
    if (QWidget* own = ownGroup(rows, page))
        unitAndOptions->addWidget(own);
    grid->addLayout(unitAndOptions, grid->rowCount(), 0, 1, 2);

    gp_UsedBy = rows.group("gp_UsedBy", page);
    auto used = new QHBoxLayout(gp_UsedBy);
    lb_UsedBy = rows.named(new QListWidget(gp_UsedBy), "lb_UsedBy");
    lb_UsedBy->setSelectionMode(QAbstractItemView::MultiSelection);
    pb_DelUB = toolButton(rows, gp_UsedBy, "pb_DelUB", QStyle::SP_TrashIcon);
    used->addWidget(lb_UsedBy);
    used->addWidget(pb_DelUB, 0, Qt::AlignTop);
    grid->addWidget(gp_UsedBy, grid->rowCount(), 0, 1, 2);
}

QWidget* TDataModelProp::buildLinks(FormRows& rows, QWidget* page)
{
    auto links = new QWidget(page);
    auto layout = new QHBoxLayout(links);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox* available = rows.group("gb_sellogk", links);
    auto availableLayout = new QHBoxLayout(available);
    lb_available = rows.named(new QListWidget(available), "lb_available");
    lb_available->setSortingEnabled(true);
    pb_inhSet = toolButton(rows, available, "pb_inhSet", QStyle::SP_ArrowRight);
    pb_setUsing = toolButton(rows, available, "pb_setUsing", QStyle::SP_ArrowForward);
    auto arrows = new QVBoxLayout;
    arrows->addWidget(pb_inhSet);
    arrows->addWidget(pb_setUsing);
    arrows->addStretch();
    availableLayout->addWidget(lb_available);
    availableLayout->addLayout(arrows);
    layout->addWidget(available);

    auto right = new QVBoxLayout;
    QGroupBox* inherit = rows.group("GroupBox4", links);
    auto inheritLayout = new QHBoxLayout(inherit);
    tf_inherit = rows.named(new QLineEdit(inherit), "tf_inherit");
    tf_inherit->setReadOnly(true);
    pb_inhDel = toolButton(rows, inherit, "pb_inhDel", QStyle::SP_TrashIcon);
    inheritLayout->addWidget(tf_inherit);
    inheritLayout->addWidget(pb_inhDel);
    right->addWidget(inherit);

    QGroupBox* inheritedBy = rows.group("GroupBox2", links);
    lb_isBy = rows.named(new QListWidget(inheritedBy), "lb_isBy");
    (new QVBoxLayout(inheritedBy))->addWidget(lb_isBy);
    right->addWidget(inheritedBy);

    QGroupBox* using_ = rows.group("GroupBox3", links);
    auto usingLayout = new QHBoxLayout(using_);
    lb_useList = rows.named(new QListWidget(using_), "lb_useList");
    pb_delUsing = toolButton(rows, using_, "pb_delUsing", QStyle::SP_TrashIcon);
    usingLayout->addWidget(lb_useList);
    usingLayout->addWidget(pb_delUsing, 0, Qt::AlignTop);
    right->addWidget(using_);
    layout->addLayout(right);
    return links;
}

QWidget* TDataModelProp::buildUnit(FormRows& rows, QWidget* page)
{
    QGroupBox* unit = rows.group("GroupBox5", page);
    auto grid = new QGridLayout(unit);
    cb_libType = rows.row(grid, "Label4", new QComboBox, "cb_libType");
    for (int type = 0; type < kind_.unitTypes; ++type)
        cb_libType->addItem(fromLatin1(kUnitTypes[type]), type);
    tf_hdrName = rows.hinted(rows.row(grid, "Label5", new QLineEdit, "tf_hdrName"));
    tf_libName = rows.hinted(rows.row(grid, "Label6", new QLineEdit, "tf_libName"));
    bt_select = toolButton(rows, unit, "bt_select", QStyle::SP_DirOpenIcon);
    bt_reload = toolButton(rows, unit, "bt_reload", QStyle::SP_BrowserReload);
    auto tools = new QHBoxLayout;
    tools->addWidget(bt_select);
    tools->addWidget(bt_reload);
    tools->addStretch();
    grid->addLayout(tools, grid->rowCount(), 0, 1, 2);
    return unit;
}

QWidget* TDataModelProp::buildOptions(FormRows& rows, QWidget* page)
{
    QGroupBox* options = rows.group("GroupBox6", page);
    auto grid = new QGridLayout(options);
    cb_disabled = rows.check(grid, "cb_disabled");
    cb_modOnly = rows.check(grid, "cb_modOnly");
    cb_instance = rows.check(grid, "cb_instance");
    cb_locked = rows.check(grid, "cb_locked");
    bt_color = rows.captioned(new ColorButton(options), "bt_color");
    bt_export = rows.captioned(new QPushButton(options), "bt_export");
    bt_import = rows.captioned(new QPushButton(options), "bt_import");
    bt_makelib = hintedButton(rows, options, "bt_makelib");
    bt_makelib->setEnabled(false);
    for (QWidget* button : std::initializer_list<QWidget*>{bt_color, bt_export, bt_import, bt_makelib})
        grid->addWidget(button, grid->rowCount(), 0);
    return options;
}

void TDataModelProp::buildCodePages(FormRows& rows)
{
    const struct {
        TExtendEdit*& editor;
        const char* name;
    } editors[] = {{IncDef, "IncDef"},     {VarDef, "VarDef"},       {InlineDef, "InlineDef"},
                   {InitCode, "InitCode"}, {ReactCode, "ReactCode"}, {SrcCode, "SrcCode"}};
    int page = 1;
    for (const auto& code : editors)
        code.editor = addPageEditor(rows, PageCtrl, kind_.pages[page++], code.name);
    ownEditor_ = addOwnPage(rows);
    const char* help = nullptr;
    for (const char* name : kind_.pages)
        help = name ? name : help;
    HelpDef = addPageEditor(rows, PageCtrl, help, "HelpDef");
    for (TExtendEdit* editor : codeEditors()) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }

    QWidget* declarations = VarDef->parentWidget();
    addPageButtons(VarDef, {hintedButton(rows, declarations, "bt_seeUsrData"),
                            bt_getInline = hintedButton(rows, declarations, "bt_getInline"),
                            hintedButton(rows, declarations, "bt_seeUpdate"),
                            hintedButton(rows, declarations, kind_.defaultsButton)});
    addPageButtons(InitCode, {bt_defValues = hintedButton(rows, InitCode->parentWidget(), "bt_defValues")});
    QWidget* reaction = ReactCode->parentWidget();
    addPageButtons(ReactCode, {cb_acceptPackets = rows.captioned(new QCheckBox(reaction), "cb_acceptPackets"),
                               cb_acceptEvents = rows.captioned(new QCheckBox(reaction), "cb_acceptEvents")});
    addPageButtons(HelpDef, {btn_Doc = hintedButton(rows, HelpDef->parentWidget(), "btn_Doc")});
}

std::vector<TExtendEdit*> TDataModelProp::codeEditors() const
{
    std::vector<TExtendEdit*> editors{IncDef, VarDef, InlineDef, InitCode, ReactCode, SrcCode};
    if (ownEditor_)
        editors.push_back(ownEditor_);
    return editors;
}

void TDataModelProp::connectControls()
{
    connect(cb_libType, &QComboBox::activated, this, &TDataModelProp::cb_libTypeChange);
    connect(pb_inhSet, &QToolButton::clicked, this, &TDataModelProp::pb_inhSetClick);
    connect(pb_inhDel, &QToolButton::clicked, this, &TDataModelProp::pb_inhDelClick);
    connect(pb_setUsing, &QToolButton::clicked, this, [this] { changeUses(lb_available, &DModRep::addUse); });
    connect(pb_delUsing, &QToolButton::clicked, this, [this] { changeUses(lb_useList, &DModRep::removeUse); });
    connect(lb_available, &QListWidget::itemSelectionChanged, this, &TDataModelProp::lb_availableClick);
    connect(pb_DelUB, &QToolButton::clicked, this, &TDataModelProp::pb_DelUBClick);
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
    connect(cb_acceptEvents, &QCheckBox::clicked, this, &TDataModelProp::cb_acceptEventsClick);
    connect(cb_acceptPackets, &QCheckBox::clicked, this, &TDataModelProp::cb_acceptEventsClick);
    connect(cb_locked, &QCheckBox::clicked, this, &TDataModelProp::cb_lockedClick);
    keepColour(bt_color);
    connect(bt_export, &QPushButton::clicked, this, &TDataModelProp::bt_exportClick);
    connect(bt_import, &QPushButton::clicked, this, &TDataModelProp::bt_importClick);
    connect(bt_makelib, &QPushButton::clicked, this, &TDataModelProp::bt_makelibClick);
    connect(bt_select, &QToolButton::clicked, this, &TDataModelProp::bt_selectClick);
    connect(bt_reload, &QToolButton::clicked, this, &TDataModelProp::bt_reloadClick);
    connect(bt_defValues, &QPushButton::clicked, this, &TDataModelProp::bt_defValuesClick);
    connect(btn_Doc, &QPushButton::clicked, this, &TDataModelProp::btn_DocClick);
    const struct {
        const char* button;
        int pass;
    } previews[] = {{"bt_seeUsrData", 60}, {"bt_getInline", 58}, {"bt_seeUpdate", 75}, {kind_.defaultsButton, 77}};
    for (const auto& preview : previews)
        if (auto* button = findChild<QPushButton*>(fromLatin1(preview.button)))
            connect(button, &QPushButton::clicked, this, [this, pass = preview.pass] { previewClick(pass); });
}
