/*
 * Lets the user edit one flight plan through an FPlanEditor, which holds the texts, flags and rows
 * while the controls only mirror them. A command copies the controls into the editor's box with
 * takeBox, runs on the editor, then refills the controls with showBox and, where rows can change,
 * showList. The constructor builds the controls first and connects them last, since the
 * connections use the stored pointers. The close paths end in closeEvent, which lets the editor go
 * of its plan; closes asked for in the middle of other work are queued.
 */
#include "navigation/flightplan/forms/TFPlanProp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/forms/BoundDialog.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/forms/FlightPointList.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavEnroute.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "FPlanProp";
constexpr const char* kCaption = "Flight-Plan Property Window";
constexpr int kPlansRoot = 1054; // the flight plans' node of the environment tree

QString text(const std::string& value)
{
    return fromLatin1(value.c_str());
}

std::string textOf(const QLineEdit* field)
{
    return toLatin1(field->text()).toStdString();
}

// Signals are held back because tf_speed's textChanged calls takeBox. During showBox that would
// read controls not yet refilled, such as tf_alt, and put their old texts over the new ones in the
// editor's box.
void setText(QLineEdit* field, const std::string& value)
{
    const QSignalBlocker quiet(field);
    field->setText(text(value));
}

QLineEdit* readOnly(QLineEdit* field)
{
    field->setReadOnly(true);
    return field;
}

// A combo box that takes typed text, shown with no entry chosen.
QComboBox* choiceBox()
{
    auto* box = new QComboBox;
    box->setEditable(true);
    return box;
}

// The entries of a box, the chosen one (-1 none) and the box's text.
void showEntries(QComboBox* box, const std::vector<FPlanBox::Ident>& entries, int index, const std::string& shown)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const FPlanBox::Ident& entry : entries)
        box->addItem(text(entry.text));
    // The order matters: in an editable box, choosing an index replaces the edit text, and -1
    // empties it. The text is therefore set last, so an ident typed by hand stays visible even
    // when no entry is chosen.
    box->setCurrentIndex(index);
    box->setEditText(text(shown));
}

void showChoice(QComboBox* box, const FPlanBox::Choice& choice)
{
    showEntries(box, choice.entries, choice.index, choice.text);
    box->setEnabled(choice.enabled);
}

// The item windows edit the navigation section's database only.
RNavRep* sectionOf(const FPlanEditor::NavItem& item)
{
    RNavRep& section = database().navigation.rnav;
    // The record's database is compared by address. A record of another database gives null, which
    // the callers hand on in place of the section.
    return item.database == &section ? &section : nullptr;
}

// A file dialog of the flight-plan files; the writers ask before replacing a file.
FileQuery planFileQuery(const char* filter, const char* proposed)
{
    FileQuery query;
    // A proposed name decides the direction: export passes the plan's name and gets a save dialog,
    // import passes null and gets an open dialog.
    query.save = proposed != nullptr;
    query.folder = FPlanEditor::filesFolder();
    query.filter = filter;
    // A null pointer becomes an empty text here, since a string may not be made from null.
    query.proposed = proposed ? proposed : "";
    query.askOverwrite = false;
    return query;
}

} // namespace

// The header, the list and the edition group must all exist before the two connect methods run, as
// those take the control pointers by value. Texts set while building, such as the filter's 100,
// come before the connections and so start no command.
TFPlanProp::TFPlanProp(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader(rows));

    lv_list = rows.named(makeFlightPointList(this), "lv_list");
    layout->addWidget(lv_list, 1);
    layout->addWidget(buildEdition(rows));

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok, bt_cancel}));
    resize(900, 640);
    connectCommands();
    connectReference();
    // Lets the editor open a record's window itself, and choose whether it is modal. The callback
    // holds this window's pointer, which stays valid because the editor is a member of the window.
    dialog.openNavItem = [this](const FPlanEditor::NavItem& item, bool modal) { openNavItem(item, modal); };
}

// The plan's pointer back to its window is cleared only if it still names this one, so a plan that
// another window has taken over keeps its new window.
TFPlanProp::~TFPlanProp()
{
    if (FlightPlan* plan = dialog.plan(); plan && plan->win == this)
        plan->win = nullptr;
}

QWidget* TFPlanProp::buildHeader(FormRows& rows)
{
    auto* head = new QWidget(this);
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(0, 0, 0, 0);
    tf_name = rows.named(new QLineEdit(head), "tf_name");
    // The limit applies to text set by code as well as to typed text, so the name okClick reads
    // back never exceeds 79 characters.
    tf_name->setMaxLength(79);
    tf_name->setStyleSheet(QStringLiteral("background-color: #fffbe6;"));
    cb_visible = rows.hinted(rows.captioned(new QCheckBox(head), "cb_visible"));
    bt_color = rows.captioned(new ColorButton(head), "bt_color");
    bt_import = rows.captioned(new QPushButton(head), "bt_import");
    bt_export = rows.captioned(new QPushButton(head), "bt_export");
    cb_wizard = rows.captioned(new QCheckBox(head), "cb_wizard");
    bt_clearAll = rows.captioned(new QPushButton(head), "bt_clearAll");
    bt_refresh = rows.captioned(new QPushButton(head), "bt_refresh");
    line->addWidget(tf_name, 1);
    for (QWidget* control : std::initializer_list<QWidget*>{cb_visible, bt_color, bt_import, bt_export, cb_wizard,
                                                            bt_clearAll, bt_refresh})
        line->addWidget(control);
    return head;
}

// Lays out three columns: the reference boxes with their buttons, the values of the point, and the
// commands with the terminator group below them.
QGroupBox* TFPlanProp::buildEdition(FormRows& rows)
{
    Edition = rows.group("Edition", this);
    auto* columns = new QHBoxLayout(Edition);
    auto* reference = new QGridLayout;
    auto* values = new QGridLayout;
    columns->addLayout(reference);
    columns->addLayout(values);

    cb_type = rows.row(reference, "lb_type", new QComboBox, "cb_type");
    // The entries keep the table's order, because takeBox and showBox exchange the type with the
    // editor as an index into this list.
    for (const char* entry : FPlanEditor::kTypeEntries)
        cb_type->addItem(QString::fromLatin1(entry));
    cb_ident = rows.row(reference, "lb_ident", choiceBox(), "cb_ident");
    bt_seeIdent = rows.captioned(new QPushButton(Edition), "bt_seeIdent");
    // The row helper has just added the ident row, so rowCount() - 1 is that row and the button
    // lands beside its box in column 2.
    reference->addWidget(bt_seeIdent, reference->rowCount() - 1, 2);
    cb_runway = rows.row(reference, "lb_runway", choiceBox(), "cb_runway");
    bt_seeRunway = rows.captioned(new QPushButton(Edition), "bt_seeRunway");
    reference->addWidget(bt_seeRunway, reference->rowCount() - 1, 2);
    cb_procedure = choiceBox();
    lb_procedure = rows.label("lb_procedure", Edition);
    // This row is laid by hand to keep the label's pointer, as showBox changes its text. The label
    // is added at rowCount(), which makes the grid grow; the box and the button then use
    // rowCount() - 1. With 4 rows before, the label goes to row 4, the count becomes 5, and the
    // others go to row 4 too.
    reference->addWidget(lb_procedure, reference->rowCount(), 0);
    reference->addWidget(rows.named(cb_procedure, "cb_procedure"), reference->rowCount() - 1, 1);
    bt_seeProcedure = rows.captioned(new QPushButton(Edition), "bt_seeProcedure");
    reference->addWidget(bt_seeProcedure, reference->rowCount() - 1, 2);
    cb_via = rows.row(reference, "lb_via", choiceBox(), "cb_via");
    // The starting 100 reaches the editor through takeBox. showBox never writes this field, so the
    // user's filter stays while points and types change.
    tf_filter = rows.row(reference, "lb_filterDist", new QLineEdit(QStringLiteral("100")), "tf_filter", "lb_filter");
    tf_desc = rows.row(reference, "lb_desc", new QLineEdit, "tf_desc");
    tf_remark = rows.row(reference, "lb_remark", new QLineEdit, "tf_remark");

    tf_freq = rows.hinted(rows.row(values, "lb_freq", new QLineEdit, "tf_freq"));
    // Track, distance and time are read-only for the user, yet takeBox still carries their texts
    // back to the editor. Latitude and longitude below only travel from the editor to the window.
    tf_track = rows.hinted(readOnly(rows.row(values, "lb_track", new QLineEdit, "tf_track")));
    tf_speed = rows.hinted(rows.row(values, "lb_speed", new QLineEdit, "tf_speed"));
    tf_alt = rows.hinted(rows.row(values, "lb_alt", new QLineEdit, "tf_alt"));
    tf_dist = rows.hinted(readOnly(rows.row(values, "lb_dist", new QLineEdit, "tf_dist")));
    tf_eta = rows.hinted(readOnly(rows.row(values, "lb_eta", new QLineEdit, "tf_eta")));
    tf_lat = readOnly(rows.row(values, "lb_lat", new QLineEdit, "tf_lat"));
    tf_lon = readOnly(rows.row(values, "lb_lon", new QLineEdit, "tf_lon"));
    cb_overfly = rows.check(values, "cb_overfly");

    auto* commands = new QVBoxLayout;
    columns->addLayout(commands);
    bt_add = rows.captioned(new QPushButton(Edition), "bt_add");
    bt_update = rows.captioned(new QPushButton(Edition), "bt_update");
    bt_up = rows.hinted(rows.named(new QPushButton(QStringLiteral("Up"), Edition), "bt_up"));
    bt_down = rows.hinted(rows.named(new QPushButton(QStringLiteral("Down"), Edition), "bt_down"));
    bt_clear = rows.captioned(new QPushButton(Edition), "bt_clear");
    bt_del = rows.named(new QPushButton(QStringLiteral("Delete"), Edition), "bt_del");
    for (QPushButton* command : {bt_add, bt_update, bt_up, bt_down, bt_clear, bt_del})
        commands->addWidget(command);
    PathTerminator = buildTerminator(rows, Edition);
    commands->addWidget(PathTerminator);
    commands->addStretch();
    return Edition;
}

// Each value sits in a strip of its own so that showTerm can enable or disable a whole row through
// the field's parent. The entries of both combo boxes keep their tables' order, since the editor
// knows the choices by index.
QGroupBox* TFPlanProp::buildTerminator(FormRows& rows, QWidget* parent)
{
    QGroupBox* group = rows.group("PathTerminator", parent);
    auto* fields = new QVBoxLayout(group);
    cb_term = rows.named(new QComboBox(group), "cb_term");
    for (const char* entry : FPlanTerm::kEntries)
        cb_term->addItem(QString::fromLatin1(entry));
    fields->addWidget(cb_term);
    tf_t1 = termRow(rows, fields, "lb_t1", "tf_t1", "ut_t1");
    tf_t2 = termRow(rows, fields, "lb_t2", "tf_t2", "ut_t2");
    tf_t3 = termRow(rows, fields, "lb_t3", "tf_t3", "ut_t3");
    tf_t4 = termRow(rows, fields, "lb_t4", "tf_t4", "ut_t4");
    tf_la = termRow(rows, fields, "lb_la", "tf_la", nullptr);
    tf_lo = termRow(rows, fields, "lb_lo", "tf_lo", nullptr);
    auto* strip = new QWidget(group);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    cb_wy = rows.row(grid, "lb_wy", new QComboBox, "cb_wy");
    for (const char* way : FPlanTerm::kWays)
        cb_wy->addItem(QString::fromLatin1(way));
    fields->addWidget(strip);
    return group;
}

// The strip starts without a parent and is adopted when the group's layout takes it. The field
// becomes a child of the strip through the strip's grid, which is what makes field->parentWidget()
// the strip in showTerm. The unit is null for the two position rows.
QLineEdit* TFPlanProp::termRow(FormRows& rows, QLayout* group, const char* label, const char* name, const char* unit)
{
    auto* strip = new QWidget;
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    QLineEdit* field = rows.hinted(rows.row(grid, label, new QLineEdit, name, unit));
    group->addWidget(strip);
    return field;
}

void TFPlanProp::connectCommands()
{
    // The commands that take no argument and can change the rows share one path: each button runs
    // its editor method through run.
    const std::pair<QPushButton*, void (FPlanEditor::*)()> commands[] = {
        {bt_add, &FPlanEditor::add},         {bt_update, &FPlanEditor::update}, {bt_del, &FPlanEditor::remove},
        {bt_up, &FPlanEditor::moveUp},       {bt_down, &FPlanEditor::moveDown}, {bt_clear, &FPlanEditor::clear},
        {bt_clearAll, &FPlanEditor::clearAll}, {bt_refresh, &FPlanEditor::refresh},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = command] { run(command); });
    // This second connection is called after the one made in the loop, since slots run in the
    // order they were connected. The focus thus returns to the list once the point has moved.
    connect(bt_up, &QPushButton::clicked, lv_list, qOverload<>(&QWidget::setFocus));
    connect(bt_down, &QPushButton::clicked, lv_list, qOverload<>(&QWidget::setFocus));
    connect(cb_wizard, &QCheckBox::clicked, this, [this] { run(&FPlanEditor::wizard); });
    // The clicked signal comes from the user and not from setChecked, so showEvent can set the box
    // without sending the value back to the editor.
    connect(cb_visible, &QCheckBox::clicked, this, [this](bool checked) { dialog.setVisible(checked); });
    connect(bt_color, &ColorButton::colorChosen, this,
            [this](int colour) { dialog.setColour(static_cast<std::uint32_t>(colour)); });
    // Only the time field is refilled while the speed is typed. A full showBox would set tf_speed
    // again as well and throw the cursor to the end of the text at each key.
    connect(tf_speed, &QLineEdit::textChanged, this, [this] {
        takeBox();
        dialog.duration();
        setText(tf_eta, dialog.box.eta);
    });
    // The controls are not taken first: the texts of the row now selected replace whatever was
    // typed. With nothing selected the editor is told so, and the box shows what it then holds.
    connect(lv_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> picked = lv_list->selectedItems();
        if (picked.isEmpty())
            dialog.unselectRow();
        else
            dialog.selectRow(lv_list->indexOfTopLevelItem(picked.front()));
        showBox();
    });
    connect(bt_ok, &QPushButton::clicked, this, &TFPlanProp::okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FPlanEditor::kHelpContext);
    });
}

void TFPlanProp::connectReference()
{
    // The activated signal is sent for a user's pick, even of the entry already chosen, but not
    // when code sets the index. showBox can therefore refill the boxes without starting these
    // commands again.
    connect(cb_type, qOverload<int>(&QComboBox::activated), this, [this] { choose([this] { dialog.typeClick(false); }); });
    // A new filter text runs the same command as a pick of the type; choose has by then copied the
    // filter into the editor.
    connect(tf_filter, &QLineEdit::textChanged, this, [this] { choose([this] { dialog.typeClick(false); }); });
    connect(cb_ident, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { choose([this, index] { dialog.identClick(index); }); });
    connect(cb_term, qOverload<int>(&QComboBox::activated), this, [this] { choose([this] { dialog.termClick(); }); });
    connect(bt_seeIdent, &QPushButton::clicked, this, [this] {
        // An item without a record means there is nothing to show, and no window opens. The runway
        // and procedure buttons follow the same rule.
        if (const FPlanEditor::NavItem item = dialog.seeIdent(); item.record)
            openNavItem(item, false);
    });
    const std::pair<QComboBox*, void (FPlanEditor::*)(int)> choices[] = {
        {cb_runway, &FPlanEditor::runwayClick},
        {cb_procedure, &FPlanEditor::procedureClick},
        {cb_via, &FPlanEditor::viaChange},
    };
    // These three commands take the index of the picked entry, so they are kept apart from the
    // ident, whose box is always shown with index -1.
    for (const auto& [box, command] : choices)
        connect(box, qOverload<int>(&QComboBox::activated), this,
                [this, command = command](int index) { choose([this, command, index] { (dialog.*command)(index); }); });
    connect(bt_seeRunway, &QPushButton::clicked, this, [this] {
        if (const FPlanEditor::NavItem item = dialog.seeRunway(); item.record)
            openNavItem(item, false);
    });
    connect(bt_seeProcedure, &QPushButton::clicked, this, [this] {
        if (const FPlanEditor::NavItem item = dialog.seeProcedure(); item.record)
            TRNavEnroute::openOn(this, sectionOf(item), item.kind, item.record);
    });
    connect(bt_export, &QPushButton::clicked, this, &TFPlanProp::exportClick);
    connect(bt_import, &QPushButton::clicked, this, &TFPlanProp::importClick);
}

// Offers the plan's own name as the file name. An empty path means that no file was chosen;
// otherwise the chosen filter entry goes along with the path to the editor.
void TFPlanProp::exportClick()
{
    FlightPlan* plan = dialog.plan();
    if (!plan)
        return;
    const FileAnswer answer = chooseFileAndFilter(planFileQuery(FPlanEditor::kExportFilter, plan->name));
    if (!answer.path.empty())
        dialog.exportPlan(answer.path, answer.filterEntry);
}

void TFPlanProp::importClick()
{
    if (!dialog.plan())
        return;
    const FileAnswer answer = chooseFileAndFilter(planFileQuery(FPlanEditor::kImportFilter, nullptr));
    if (answer.path.empty())
        return;
    dialog.importPlan(answer.path, answer.filterEntry);
    // The name is set here because showBox does not cover it. Without this line okClick would put
    // the old name back over the imported one.
    setText(tf_name, dialog.name);
    // The cast gives null both when there is no main window and when it is of another type; the
    // tree is then left alone.
    if (auto* main = dynamic_cast<TMainApp*>(MainApp)) {
        // The plan read has a fresh id: its node is made again, not kept for its name.
        if (QTreeWidgetItem* plans = main->designTree->env.findEnvRoot(kPlansRoot))
            qDeleteAll(plans->takeChildren());
        // Runs after the old nodes are gone. takeChildren hands those nodes to the caller, so they
        // are detached and deleted before the tree is filled again.
        main->designTree->populateRNav(true);
        main->designTree->treeDirtyFlags[DesignTree::kRNav] = 1;
    }
    showList();
    showBox();
}

// For picks that change the box but not the rows: unlike run, it leaves the list as it is, and
// without a plan it does nothing instead of closing. The picked entry is already in the control
// when takeBox reads it, and showBox then shows what the command made of it.
void TFPlanProp::choose(const std::function<void()>& command)
{
    if (!dialog.plan())
        return;
    takeBox();
    command();
    showBox();
}

// The see buttons ask for a window that is not modal; a modal one comes from the editor's
// callback. The modal window is made here and registered with the main window before it opens.
void TFPlanProp::openNavItem(const FPlanEditor::NavItem& item, bool modal)
{
    RNavRep* rep = sectionOf(item);
    if (!modal) {
        TRNavItemProp::openItem(this, rep, item.kind, item.record);
        return;
    }
    auto* window = new TRNavItemProp(this);
    if (MainApp)
        MainApp->registerOwnedDialog(window);
    window->openModal(rep, item.kind, item.record);
}

void TFPlanProp::newNavItemAt(FlightPlan* plan, double lat, double lon)
{
    // The typed type and ident must reach the editor first, since the new record is made from
    // them.
    takeBox();
    dialog.newNavItemAt(plan, lat, lon);
    if (!isVisible())
        show();
    // A window that was already visible gets no showEvent, so the box is filled here in either
    // case.
    showBox();
    raise();
    activateWindow();
}

void TFPlanProp::openItem(Base* object)
{
    if (!dialog.openItem(object))
        return;
    setWindowTitle(QString::fromLatin1(kCaption));
    show();
    if (auto* point = dynamic_cast<FlightPoint*>(object)) {
        // The point is selected only after show(), because showing a hidden window runs showEvent,
        // which starts the editor and fills the list by itself.
        dialog.selectPoint(point);
        showList();
        showBox();
    }
}

void TFPlanProp::objectReleased()
{
    // dialog.close() can lead back here while the plan is being let go. The flag, set by
    // closeEvent, keeps that from asking for a second close.
    if (closing_)
        return;
    // The close is queued so that the caller finishes releasing the object first. Qt drops the
    // queued call if this window is destroyed before it runs.
    QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
}

void TFPlanProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the window over its parent, or over the main window if it has none. For an owner at
    // 100,100 of 1000 by 800 the centre is 599,499; a window of 900 by 640 has its own centre at
    // 449,319, so it moves to 150,180.
    if (QWidget* owner = parentWidget() ? parentWidget() : dynamic_cast<QWidget*>(MainApp))
        move(owner->geometry().center() - rect().center());
    // When the editor cannot start on the attached object, the controls stay unfilled and the
    // close waits until the show event has been handled.
    if (!dialog.show(currentAttachment, this)) {
        QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
        return;
    }
    setText(tf_name, dialog.name);
    cb_visible->setChecked(dialog.visible);
    bt_color->setColor(static_cast<int>(dialog.colour));
    showList();
    showBox();
}

void TFPlanProp::closeEvent(QCloseEvent* event)
{
    // The flag covers just the editor's close, the time in which objectReleased may be called for
    // the plan being let go.
    closing_ = true;
    dialog.close();
    closing_ = false;
    QDialog::closeEvent(event);
}

// Keeps a fixed order: controls to editor, command, list, box. The box comes last because
// selecting a row in showList can run the selection handler, which works on the editor's box.
void TFPlanProp::run(void (FPlanEditor::*command)())
{
    if (!dialog.plan()) {
        close();
        return;
    }
    takeBox();
    (dialog.*command)();
    showList();
    showBox();
}

void TFPlanProp::okClick()
{
    // The name is not part of takeBox, so this is where a typed name reaches the editor.
    dialog.name = textOf(tf_name);
    const FPlanEditor::Closing closing = dialog.ok();
    // The editor can refuse to finish; the window then stays open with the typed texts in place.
    if (!closing.closes)
        return;
    close();
    // The drop is posted to the application, not to this window, so it still runs if the window is
    // gone by then. It comes after the close and works on a copy of the closing data.
    if (closing.list)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [closing] { FPlanEditor::drop(closing); }, Qt::QueuedConnection);
}

// Reads the controls into the editor without checking them; a combo box with nothing chosen gives
// index -1. For runway, procedure and via only the text is taken: their entries, index and enabled
// flag remain the editor's.
void TFPlanProp::takeBox()
{
    FPlanBox& box = dialog.box;
    box.typeIndex = cb_type->currentIndex();
    box.ident = toLatin1(cb_ident->currentText()).toStdString();
    box.desc = textOf(tf_desc);
    box.freq = textOf(tf_freq);
    box.track = textOf(tf_track);
    box.speed = textOf(tf_speed);
    box.alt = textOf(tf_alt);
    box.dist = textOf(tf_dist);
    box.eta = textOf(tf_eta);
    box.remark = textOf(tf_remark);
    box.runway.text = toLatin1(cb_runway->currentText()).toStdString();
    box.procedure.text = toLatin1(cb_procedure->currentText()).toStdString();
    box.via.text = toLatin1(cb_via->currentText()).toStdString();
    box.overfly = cb_overfly->isChecked();
    dialog.filter = textOf(tf_filter);
    FPlanTerm& term = box.term;
    term.index = cb_term->currentIndex();
    term.way = cb_wy->currentIndex();
    // The texts are filled by position, in the order length, agl, radius, altitude, latitude,
    // longitude. showTerm reads them back by name, so a change of order here would swap values
    // between fields.
    term.texts = {textOf(tf_t1), textOf(tf_t2), textOf(tf_t3), textOf(tf_t4), textOf(tf_la), textOf(tf_lo)};
}

void TFPlanProp::showList()
{
    fillFlightPointList(*lv_list, dialog.rows);
    // An index outside the list gives null, and no row is selected. Selecting a row sends
    // itemSelectionChanged, so the editor's selectRow can run from here.
    if (QTreeWidgetItem* shown = lv_list->topLevelItem(dialog.highlighted))
        shown->setSelected(true);
}

void TFPlanProp::showBox()
{
    const FPlanBox& box = dialog.box;
    {
        const QSignalBlocker quiet(cb_type);
        cb_type->setCurrentIndex(box.typeIndex);
    }
    // The ident is shown as text with index -1, so a typed ident that matches no entry is kept as
    // it is.
    showEntries(cb_ident, box.idents, -1, box.ident);
    showChoice(cb_runway, box.runway);
    showChoice(cb_procedure, box.procedure);
    showChoice(cb_via, box.via);
    // The box needs both flags while its label follows the first alone: with identEnabled true and
    // referenceEnabled false, the label stays active over a disabled box.
    cb_ident->setEnabled(box.identEnabled && box.referenceEnabled);
    if (QWidget* label = findChild<QLabel*>(QStringLiteral("lb_ident")))
        label->setEnabled(box.identEnabled);
    setText(tf_desc, box.desc);
    setText(tf_freq, box.freq);
    setText(tf_track, box.track);
    setText(tf_dist, box.dist);
    setText(tf_speed, box.speed);
    setText(tf_eta, box.eta);
    setText(tf_alt, box.alt);
    setText(tf_lat, box.lat);
    setText(tf_lon, box.lon);
    setText(tf_remark, box.remark);
    cb_overfly->setChecked(box.overfly);
    for (QWidget* leg : std::initializer_list<QWidget*>{tf_track, tf_dist, tf_eta})
        leg->setEnabled(box.legsEnabled);
    cb_type->setEnabled(box.referenceEnabled);
    lb_procedure->setText(text(box.procedureLabel));
    bt_add->setEnabled(box.addEnabled);
    bt_update->setEnabled(box.updateEnabled);
    bt_del->setEnabled(box.deleteEnabled);
    bt_ok->setEnabled(dialog.okEnabled);
    showTerm();
}

void TFPlanProp::showTerm()
{
    const FPlanTerm& term = dialog.box.term;
    {
        const QSignalBlocker quiet(cb_term);
        cb_term->setCurrentIndex(term.index);
    }
    cb_term->setEnabled(dialog.termEnabled && dialog.box.referenceEnabled);
    // Pairs each field with its text and the flag that enables it; latitude and longitude share
    // one flag. The texts are held by pointer, which is valid because the term belongs to the
    // editor and outlives the loop.
    const std::pair<QLineEdit*, std::pair<const std::string*, bool>> fields[] = {
        {tf_t1, {&term.texts.len, term.lengthOn}},  {tf_t2, {&term.texts.agl, term.angleOn}},
        {tf_t3, {&term.texts.rad, term.radiusOn}},  {tf_t4, {&term.texts.alt, term.altitudeOn}},
        {tf_la, {&term.texts.lat, term.positionOn}}, {tf_lo, {&term.texts.lon, term.positionOn}},
    };
    for (const auto& [field, value] : fields) {
        setText(field, *value.first);
        // The strip is switched rather than the field, so the label and the unit turn grey with
        // it.
        field->parentWidget()->setEnabled(value.second);
    }
    cb_wy->setCurrentIndex(term.way);
    cb_wy->parentWidget()->setEnabled(term.wayOn);
    tf_track->setReadOnly(true);
}

void addFlightPlanDialog(QWidget* owner)
{
    DialogRegistry::addForm("TFPlanProp", [] { return new TFPlanProp; });
    DialogRegistry::addStartupForm("TFPlanProp", DialogRegistry::childForm<TFPlanProp>(owner));
    DialogRegistry::setOpener("TFPlanProp", [](QWidget& window, BWin& object) {
        static_cast<TFPlanProp&>(window).openItem(dynamic_cast<Base*>(&object));
    });
    // A point is represented by its plan, so opening a plan and then one of its points leads to
    // the same window. A point without a plan, or another object, stands for itself.
    DialogRegistry::setWindowHolder("TFPlanProp", [](BWin& object) -> BWin* {
        auto* point = dynamic_cast<FlightPoint*>(&object);
        return point && point->plan ? point->plan : &object;
    });
}
