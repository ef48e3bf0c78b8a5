#include "editors/behaviour/forms/TBehavProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "app/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/TDefinitionSlctDlg.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TModelSlctDlg.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "BehavProp";
constexpr int kShownCheck = 111;
constexpr int kValuesCheck = 134;

// The types of model definitions and their texts; their dialogs are those of the type.
constexpr struct {
    int type;
    const char* text;
} kModelKinds[] = {{18, "Component"}, {105, "Simulink"}, {106, "GL-Studio"}, {40, "DataModel"}};

const char* modelText(const BaseObj* definition)
{
    for (const auto& kind : kModelKinds)
        if (definition && definition->type == kind.type)
            return kind.text;
    return "Model";
}

bool isModelDefinition(const BaseObj& definition)
{
    for (const auto& kind : kModelKinds)
        if (definition.type == kind.type)
            return true;
    return false;
}

bool holds(const GfxObjList& list, const BaseObj* behaviour)
{
    for (BaseObj* member : list)
        if (member == behaviour)
            return true;
    return false;
}

bool attachedTo(const EntRep* entity, const BaseObj* behaviour)
{
    return holds(entity->logics, behaviour) || holds(entity->knowledge, behaviour) || holds(entity->models, behaviour);
}

bool anyAttached(const DArray<EntRep>* entities, const BaseObj* behaviour)
{
    if (entities)
        for (EntRep* entity : *entities)
            if (attachedTo(entity, behaviour))
                return true;
    return false;
}

QToolButton* imageButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap image)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(image));
    return button;
}

TExtendEdit* editorPage(FormRows& rows, QTabWidget* pages, const char* page, const char* name)
{
    QWidget* sheet = rows.page(pages, page);
    auto editor = rows.named(new TExtendEdit(sheet), name);
    (new QVBoxLayout(sheet))->addWidget(editor);
    return editor;
}

} // namespace

int TBehavProp::rememberedPage = -1;

TBehavProp::TBehavProp(QWidget* parent) : BehaviourDialog(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    buildSettings(rows, rows.page(PageCtrl, "Settings"));
    buildHelp(rows, rows.page(PageCtrl, "Help"));
    updateTimer.setObjectName(QStringLiteral("updateTimer"));
    updateTimer.setInterval(kTimerMs);
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        SettingCtrlChange();
        if (page == 2)
            HelpCtrlPagesChange(HelpCtrlPages->currentIndex());
    });
    connect(SettingCtrl, &QTabWidget::currentChanged, this, &TBehavProp::SettingCtrlChange);
    connect(HelpCtrlPages, &QTabWidget::currentChanged, this, &TBehavProp::HelpCtrlPagesChange);
    connect(bt_seeObj, &QPushButton::clicked, this, &TBehavProp::bt_seeObjClick);
    connect(changeObj, &QPushButton::clicked, this, &TBehavProp::changeObjClick);
    connect(bt_groupOut, &QToolButton::clicked, this, [this] {
        if (BhvRep* attached = behaviour()) {
            attached->leaveGroup();
            fill();
        }
    });
    connect(bt_epoint, &QPushButton::clicked, this, [this] {
        if (isBound())
            openPoint(*object_, kEntryPoint);
    });
    connect(bt_xpoint, &QPushButton::clicked, this, [this] {
        if (isBound())
            openPoint(*object_, kExitPoint);
    });
    connect(bt_StartReact, &QPushButton::clicked, this, [this] {
        if (BhvRep* attached = behaviour()) {
            editReaction(attached->reaction);
            showThrowCaption(lb_StartReact, bt_StartReact, attached->reaction, Flavour::kPlain);
        }
    });
    connect(bt_EndReact, &QPushButton::clicked, this, [this] {
        if (BhvRep* attached = behaviour(); attached && attached->exitLink) {
            editReaction(attached->exitLink->reaction);
            showThrowCaption(lb_EndReact, bt_EndReact, attached->exitLink->reaction, Flavour::kPlain);
        }
    });
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
    keepColour(bt_color);
    connect(bt_start, &QToolButton::clicked, this, &TBehavProp::bt_startClick);
    connect(bt_freeze, &QToolButton::clicked, this, &TBehavProp::bt_freezeClick);
    connect(bt_stop, &QToolButton::clicked, this, &TBehavProp::bt_stopClick);
    connect(bt_end, &QToolButton::clicked, this, &TBehavProp::bt_endClick);
    connect(bt_update, &QToolButton::clicked, this, &TBehavProp::bt_updateClick);
    connect(cb_autoUpdate, &QCheckBox::clicked, this, &TBehavProp::cb_autoUpdateClick);
    connect(&updateTimer, &QTimer::timeout, this, &TBehavProp::updateTimerTimer);
}

void TBehavProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Type = rows.row(grid, "Label2", new QLineEdit, "tf_Type");
    tf_Type->setReadOnly(true);
    tf_Target = rows.row(grid, "Label3", new QLineEdit, "tf_Target");
    tf_Target->setReadOnly(true);
    changeObj = rows.captioned(new QPushButton(page), "changeObj");
    bt_seeObj = rows.captioned(new QPushButton(page), "bt_seeObj");
    grid->addWidget(changeObj, grid->rowCount() - 1, 2);
    grid->addWidget(bt_seeObj, grid->rowCount() - 1, 3);
    lb_Group = rows.captioned(new QLabel(page), "lb_Group");
    tf_Group = rows.named(new QLineEdit(page), "tf_Group");
    tf_Group->setReadOnly(true);
    bt_groupOut = imageButton(rows, page, "bt_groupOut", QStyle::SP_ArrowUp);
    const int groupRow = grid->rowCount();
    grid->addWidget(lb_Group, groupRow, 0);
    grid->addWidget(tf_Group, groupRow, 1);
    grid->addWidget(bt_groupOut, groupRow, 2);
    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    grid->addWidget(bt_epoint, groupRow + 1, 0);
    grid->addWidget(bt_xpoint, groupRow + 1, 1);

    bx_whenStarting = rows.group("bx_whenStarting", page);
    auto starting = new QHBoxLayout(bx_whenStarting);
    starting->addWidget(lb_StartReact = rows.captioned(new QLabel(bx_whenStarting), "lb_StartReact"));
    starting->addWidget(bt_StartReact = rows.captioned(new QPushButton(bx_whenStarting), "bt_StartReact"));
    grid->addWidget(bx_whenStarting, grid->rowCount(), 0, 1, 4);

    bx_whenEnding = rows.group("bx_whenEnding", page);
    auto ending = new QHBoxLayout(bx_whenEnding);
    ending->addWidget(lb_EndReact = rows.captioned(new QLabel(bx_whenEnding), "lb_EndReact"));
    ending->addWidget(bt_EndReact = rows.captioned(new QPushButton(bx_whenEnding), "bt_EndReact"));
    ending->addWidget(lb_AtEnd = rows.captioned(new QLabel(bx_whenEnding), "lb_AtEnd"));
    ending->addWidget(cb_AtEnd = rows.named(new QComboBox(bx_whenEnding), "cb_AtEnd"));
    addLegChoices(cb_AtEnd, {kConnect, kDone, kQuit, kNothing});
    grid->addWidget(bx_whenEnding, grid->rowCount(), 0, 1, 4);

    gb_options = rows.group("gb_options", page);
    auto options = new QHBoxLayout(gb_options);
    options->addWidget(cb_disabled = rows.hinted(rows.captioned(new QCheckBox(gb_options), "cb_disabled")));
    options->addWidget(cb_idle = rows.hinted(rows.captioned(new QCheckBox(gb_options), "cb_idle")));
    options->addWidget(bt_color = rows.captioned(new ColorButton(gb_options), "bt_color"));
    grid->addWidget(gb_options, grid->rowCount(), 0, 1, 4);

    gb_runtime = rows.group("gb_runtime", page);
    auto runtime = new QHBoxLayout(gb_runtime);
    runtime->addWidget(bt_start = imageButton(rows, gb_runtime, "bt_start", QStyle::SP_MediaPlay));
    runtime->addWidget(bt_freeze = imageButton(rows, gb_runtime, "bt_freeze", QStyle::SP_MediaPause));
    runtime->addWidget(bt_stop = imageButton(rows, gb_runtime, "bt_stop", QStyle::SP_MediaStop));
    runtime->addWidget(bt_end = imageButton(rows, gb_runtime, "bt_end", QStyle::SP_MediaSkipForward));
    grid->addWidget(gb_runtime, grid->rowCount(), 0, 1, 4);
}

void TBehavProp::buildSettings(FormRows& rows, QWidget* page)
{
    SettingCtrl = rows.named(new QTabWidget(page), "SettingCtrl");
    (new QVBoxLayout(page))->addWidget(SettingCtrl);
    QWidget* values = rows.page(SettingCtrl, "Values");
    auto grid = new QGridLayout(values);
    tf_infos = rows.named(new QLineEdit(values), "tf_infos");
    tf_infos->setReadOnly(true);
    grid->addWidget(tf_infos, 0, 0, 1, 4);
    lb_codeWarn1 = rows.captioned(new QLabel(values), "lb_codeWarn1");
    lb_codeWarn2 = rows.captioned(new QLabel(values), "lb_codeWarn2");
    for (QLabel* warning : {lb_codeWarn1, lb_codeWarn2})
        warning->setAutoFillBackground(true);
    grid->addWidget(lb_codeWarn1, 1, 0);
    grid->addWidget(lb_codeWarn2, 2, 0);
    bt_update = imageButton(rows, values, "bt_update", QStyle::SP_BrowserReload);
    lb_askSim = rows.captioned(new QLabel(values), "lb_askSim");
    cb_autoUpdate = rows.hinted(rows.captioned(new QCheckBox(values), "cb_autoUpdate"));
    bt_rebuild = rows.captioned(new QPushButton(values), "bt_rebuild");
    grid->addWidget(bt_update, 3, 0);
    grid->addWidget(lb_askSim, 3, 1);
    grid->addWidget(cb_autoUpdate, 3, 2);
    grid->addWidget(bt_rebuild, 3, 3);
    InitCode = editorPage(rows, SettingCtrl, "Code", "InitCode");
    InitCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    markRawBytes(InitCode);
}

void TBehavProp::buildHelp(FormRows& rows, QWidget* page)
{
    HelpCtrlPages = rows.named(new QTabWidget(page), "HelpCtrlPages");
    (new QVBoxLayout(page))->addWidget(HelpCtrlPages);
    Define = editorPage(rows, HelpCtrlPages, "Definitions", "Define");
    Declare = editorPage(rows, HelpCtrlPages, "Declarations", "Declare");
    HelpDef = editorPage(rows, HelpCtrlPages, "HelpSheet", "HelpDef");
    HelpDef->autoColoring(false);
    for (TExtendEdit* shown : {Define, Declare}) {
        shown->setReadOnly(true);
        markRawBytes(shown);
    }
    for (TExtendEdit* editor : {Declare, Define, InitCode})
        editor->setCompletion(true);
}

BhvRep* TBehavProp::behaviour() const
{
    return isBound() ? static_cast<BhvRep*>(object_) : nullptr;
}

bool TBehavProp::isModel() const
{
    return behaviour()->isKindOf(BaseBhv::kModelKind);
}

bool TBehavProp::accepts(const BaseObj& object) const
{
    auto attached = dynamic_cast<const BhvRep*>(&object);
    return attached && (attached->isKindOf(BaseBhv::kLogicKind) || attached->isKindOf(BaseBhv::kKnowledgeKind)
                        || attached->isKindOf(BaseBhv::kModelKind));
}

bool TBehavProp::alive() const
{
    Database& db = database();
    if (anyAttached(&db.catalog, object_))
        return true;
    for (ScnRep* scenario : db.scenarios)
        if (attachedTo(&scenario->player, object_) || anyAttached(&scenario->entities, object_)
            || anyAttached(&scenario->runtimePlayers, object_) || anyAttached(scenario->catalog, object_))
            return true;
    return false;
}

void TBehavProp::done(int result)
{
    updateTimer.stop();
    cb_autoUpdate->setChecked(false);
    BehaviourDialog::done(result);
}

void TBehavProp::prepare()
{
    BhvRep* attached = behaviour();
    if (!attached->isDisabled())
        database().validation.checkModel(kShownCheck, attached, nullptr);
    bx_whenStarting->setVisible(!isModel());
    bx_whenEnding->setVisible(!isModel());
    cb_idle->setEnabled(isModel());
    if (UsrInterface* sets = attached->userInterface) {
        sets->build(attached->definition);
        sets->update(attached->definition);
        sets->reset();
    }
    fillClassList();
}

void TBehavProp::fill()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    tf_Name->setText(fromLatin1(attached->name));
    tf_Target->setText(fromLatin1(attached->definition ? attached->definition->name : "???"));
    const bool grouped = attached->isInGroup();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Group, tf_Group, bt_groupOut})
        control->setEnabled(grouped);
    tf_Group->setText(grouped ? fromLatin1(attached->parentGroup->name) : QString());
    if (attached->isNew)
        nameFirst(tf_Name);
    else
        PageCtrl->setCurrentIndex(1);
    HelpDef->set(attached->description());
    fillDefinition();
    const bool model = isModel();
    lb_AtEnd->setEnabled(!model);
    cb_AtEnd->setEnabled(!model);
    if (!model && attached->exitLink)
        showLegChoice(cb_AtEnd, *attached->exitLink);
    InitCode->set(attached->getCode1());
    cb_disabled->setChecked(attached->isDisabled());
    cb_disabledClick(cb_disabled);
    cb_idle->setChecked(attached->inactiveAtStart != 0);
    bt_epoint->setEnabled(attached->getPoint(kEntryPoint) != nullptr);
    bt_xpoint->setEnabled(attached->getPoint(kExitPoint) != nullptr);
    if (!model) {
        showThrowCaption(lb_StartReact, bt_StartReact, attached->reaction, Flavour::kPlain);
        if (attached->exitLink)
            showThrowCaption(lb_EndReact, bt_EndReact, attached->exitLink->reaction, Flavour::kPlain);
    }
    bt_color->setColor(static_cast<int>(attached->colour));
    showRuntimeControls();
    fillValues();
}

void TBehavProp::fillDefinition()
{
    BhvRep* attached = behaviour();
    BaseObj* definition = attached->definition;
    Define->set(nullptr);
    Declare->set(nullptr);
    if (!isModel()) {
        tf_Type->setText(fromLatin1(attached->isKindOf(BaseBhv::kLogicKind) ? "Logic" : "Knowledge"));
        if (definition)
            Define->set(definition->description());
        return;
    }
    tf_Type->setText(fromLatin1(modelText(definition)));
    if (!definition)
        return;
    auto model = dynamic_cast<DModRep*>(definition);
    if (model && model->libType == DModRep::kExternal) {
        Define->set(getHeaderTag("DEFINITION", model->header));
        Declare->set(getHeaderTag("CLASS", model->header));
    } else {
        Define->set(definition->getCode3());
        Declare->set(definition->getCode0());
    }
}

void TBehavProp::setEditorContexts()
{
    for (TExtendEdit* editor : {Declare, Define, InitCode})
        editor->setContextWithClass("Qx_Behavior", nullptr);
}

void TBehavProp::shown()
{
    BhvRep* attached = behaviour();
    if (!attached->definition)
        bt_seeObjClick();
    char caption[400];
    std::snprintf(caption, sizeof caption, "%s Behavior [%s] %s - %d", attached->entity ? attached->entity->name : "",
                  attached->name, wording().getText(kLabelWord, "LexicalList", "lb_properties"), attached->id);
    setWindowTitle(fromLatin1(caption));
    if (openOnValues_) {
        PageCtrl->setCurrentIndex(1);
        SettingCtrl->setCurrentIndex(0);
        openOnValues_ = false;
    }
    for (QLabel* warning : {lb_codeWarn1, lb_codeWarn2}) {
        QPalette red = warning->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        red.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
        warning->setPalette(red);
    }
    showRunState();
    bt_seeObj->setEnabled(true);
    SettingCtrlChange();
    HelpDef->repaint();
    tf_infos->clear();
    tf_infos->setToolTip(QString());
}

bool TBehavProp::codeMightModify() const
{
    const char* code = strRemoveChar(strNoComment(behaviour()->getCode1(), false), '\n');
    return code && *code;
}

void TBehavProp::store()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    attached->rename(toLatin1(tf_Name->text()).constData(), 1);
    if (!isModel() && attached->exitLink)
        storeLegChoice(cb_AtEnd, *attached->exitLink, "Cannot connect from the Property window!");
    attached->setCode1(InitCode->code().constData());
    attached->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    attached->disabled = cb_disabled->isChecked() ? 1 : 0;
    attached->inactiveAtStart = cb_idle->isChecked() ? 1 : 0;
    storeValues();
    attached->colour = static_cast<uint32_t>(bt_color->color());
    attached->isNew = 0;
}

int TBehavProp::checkValues()
{
    BhvRep* attached = behaviour();
    if (const char* error = attached->userInterface ? attached->userInterface->errorText() : nullptr) {
        TErrorDlg::ShowError("Value Error!", error, 1);
        return 1;
    }
    const char* message = nullptr;
    if (isModel() && !simulationActive() && !cb_disabled->isChecked()
        && database().validation.checkModel(kValuesCheck, attached, &message)) {
        TErrorDlg::ShowError("Value Error!", message ? message : "", 1);
        return 1;
    }
    return 0;
}

void TBehavProp::btn_OKClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    if (simulationActive())
        return runtimeOK();
    designOK();
}

void TBehavProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    if (simulationActive())
        return runtimeApply();
    designApply();
}

void TBehavProp::designOK()
{
    store();
    if (checkValues())
        return;
    commitValues();
    accept();
}

void TBehavProp::designApply()
{
    store();
    if (checkValues())
        return;
    fill();
    commitValues();
}

void TBehavProp::commitValues()
{
    BhvRep* attached = behaviour();
    if (attached->userInterface)
        attached->userInterface->commit();
    if (!cb_disabled->isChecked() && attached->entity)
        attached->entity->registerValidation();
    if (MainApp)
        MainApp->repaintAll();
}

BaseObj* TBehavProp::chooseDefinition()
{
    BhvRep* attached = behaviour();
    if (isModel())
        return TModelSlctDlg::execute();
    const bool logic = attached->isKindOf(BaseBhv::kLogicKind);
    GfxObjList& definitions = logic ? database().logics.members : database().knowledges.members;
    std::unique_ptr<TDefinitionSlctDlg> selector;
    if (logic)
        selector = std::make_unique<TLogkSlctDlg>(this);
    else
        selector = std::make_unique<TKnowSlctDlg>(this);
    const int chosen = selector->execute();
    return chosen >= 0 && chosen < definitions.nbElem() ? definitions[chosen] : nullptr;
}

void TBehavProp::bt_seeObjClick()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    BaseObj* definition = attached->definition;
    const char* word = isModel() ? "Model" : attached->isKindOf(BaseBhv::kLogicKind) ? "Logic" : "Knowledge";
    if (isModel())
        currentAttachment = definition;
    else if (attached->isKindOf(BaseBhv::kLogicKind))
        currentLogic = static_cast<LogkRep*>(definition);
    else
        currentKnow = definition;
    if (definition) {
        if (!isModel() || isModelDefinition(*definition))
            DialogRegistry::openDialog(definition);
        return;
    }
    if (repositoryMode) {
        char text[80];
        std::snprintf(text, sizeof text, "Cannot show the %s\nin Repository mode!", word);
        TWarningDlg::ShowWarning("", text, 1);
        return;
    }
    if (BaseObj* chosen = chooseDefinition()) {
        attached->refresh(chosen);
        fill();
    }
}

void TBehavProp::changeObjClick()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    BaseObj* chosen = chooseDefinition();
    if (!chosen)
        return;
    if (attached->definition)
        attached->forget(attached->definition);
    attached->refresh(chosen);
    fill();
}

void TBehavProp::showValues()
{
    openOnValues_ = true;
    runModal(*this);
}

void TBehavProp::HelpCtrlPagesChange(int page)
{
    if (page == 0)
        Define->refocus();
    else if (page == 1)
        Declare->refocus();
    else
        HelpDef->repaint();
}

void TBehavProp::fillClassList() {}

void TBehavProp::fillValues()
{
    if (UsrInterface* sets = behaviour()->userInterface)
        sets->updated = 0;
}

void TBehavProp::storeValues() {}
