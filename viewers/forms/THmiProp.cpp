/*
 * Edits the database's HMI on three pages: settings, the panels with their windows and sprites,
 * and the runtime code. Showing the dialog picks up the HMI and copies it in; apply stores the
 * settings, names and code, while the list commands change the HMI at once. The lists fill in a
 * chain, panels, then windows, then sprites, around panel_, window_ and sprite_. These point at
 * objects held by the HMI, so they must be cleared or set anew whenever such an object goes. The
 * last function registers this dialog and the window dialog as startup forms.
 */
#include "viewers/forms/THmiProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "interop/forms/NetDialogs.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "viewers/HmiTemplates.h"
#include "viewers/forms/THmiWinProp.h"

namespace {

constexpr int kHelpContext = 2992;
constexpr const char* kSection = "HmiProp";
constexpr const char* kFilter = "HMI File (*.hmi)";
// Seconds between draws, entry for entry with the texts of cb_Freq: index 3 is "10 Hz" and 0.1. A
// change to one list needs the same change in the other.
constexpr float kPeriods[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 15.0f, 0.1f, 0.2f, 1.0f};

int numberOf(const QLineEdit* box)
{
    return leadingDecimal(toLatin1(box->text()).constData());
}

void showNumber(QLineEdit* box, int value)
{
    box->setText(QString::number(value));
}

std::string sharedFolder()
{
    return std::string(getDataDir()) + "/shared";
}

// The item holds a bare void pointer with no type to check, so T must be the class stored in that
// list: HmiPanel, HmiWindow or Sprite. A null item gives null.
template <class T>
T* itemObject(const QListWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void addItem(QListWidget* list, const QString& text, void* object)
{
    // Building the item with the list as its parent appends it and makes the list its owner. The
    // object is merely pointed to, so the list has to be filled again once the object is deleted.
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, QVariant::fromValue(object));
}

// The label a row gave the control.
QLabel* rowLabel(const QWidget* control)
{
    // Looks through the whole window, because the label and its control need not share a parent; a
    // control that is no label's buddy gives null.
    for (QLabel* caption : control->window()->findChildren<QLabel*>())
        if (caption->buddy() == control)
            return caption;
    return nullptr;
}

QString panelText(const HmiPanel& panel)
{
    char text[160];
    // A long name is cut to fit the buffer, and the text stays terminated.
    std::snprintf(text, sizeof text, "%d: %s win(%d) spt(%d)", panel.id, panel.name,
                  static_cast<int>(panel.windows.size()), static_cast<int>(panel.sprites.size()));
    return fromLatin1(text);
}

QString windowText(const HmiWindow& window)
{
    char text[160];
    // Window 2 named "Radar" with three sprites reads "2: Radar spt(3) disabled" when it is
    // disabled.
    std::snprintf(text, sizeof text, "%d: %s spt(%d) %s", window.id, window.name,
                  static_cast<int>(window.sprites.size()), window.disabled ? "disabled" : "");
    return fromLatin1(text);
}

QString spriteText(const Sprite& sprite)
{
    char text[200];
    // A sprite without a manager gets empty brackets.
    std::snprintf(text, sizeof text, "%d: %s [%s]", sprite.drawOrder, sprite.name,
                  sprite.manager ? sprite.manager->name : "");
    return fromLatin1(text);
}

} // namespace

THmiProp::THmiProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildSettings(PageCtrl);
    buildPanels(PageCtrl);
    buildRuntime(PageCtrl);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    // Has to follow the three builders and the buttons above, since it connects the controls they
    // create.
    connectControls();
}

QWidget* THmiProp::buildSettings(QTabWidget* pages)
{
    FormRows rows(this, kSection);
    QWidget* page = rows.page(pages, "Settings");
    auto* layout = new QGridLayout(page);
    QGroupBox* area = rows.group("gb_area", page);
    auto* areaGrid = new QGridLayout(area);
    tf_width = rows.row(areaGrid, "lb_width", new QLineEdit, "tf_width");
    tf_height = rows.row(areaGrid, "lb_height", new QLineEdit, "tf_height");
    cb_canzoom = rows.check(areaGrid, "cb_canzoom");
    cb_grid = rows.check(areaGrid, "cb_grid");
    tf_gsize = rows.row(areaGrid, "lb_gsize", new QLineEdit, "tf_gsize");
    cb_disabled = rows.check(areaGrid, "cb_disabled");
    layout->addWidget(area, 0, 0);

    QGroupBox* runtime = rows.group("gb_runtime", page);
    auto* runtimeGrid = new QGridLayout(runtime);
    tf_wwidth = rows.row(runtimeGrid, "lb_wwidth", new QLineEdit, "tf_wwidth");
    tf_wheight = rows.row(runtimeGrid, "lb_wheight", new QLineEdit, "tf_wheight");
    tf_rtwX = rows.row(runtimeGrid, "lb_rtwX", new QLineEdit, "tf_rtwX");
    tf_rtwY = rows.row(runtimeGrid, "lb_rtwY", new QLineEdit, "tf_rtwY");
    tf_wname = rows.row(runtimeGrid, "lb_wname", new QLineEdit, "tf_wname");
    cb_autowin = rows.check(runtimeGrid, "cb_autowin");
    cb_resizable = rows.check(runtimeGrid, "cb_resizable");
    cb_fullscreen = rows.check(runtimeGrid, "cb_fullscreen");
    cb_borderless = rows.check(runtimeGrid, "cb_borderless");
    cb_alwaystop = rows.check(runtimeGrid, "cb_alwaystop");
    tf_dskX = rows.row(runtimeGrid, "lb_dskX", new QLineEdit, "tf_dskX");
    tf_dskY = rows.row(runtimeGrid, "lb_dskY", new QLineEdit, "tf_dskY");
    // Spans two rows, beside the area group above and the engine group below.
    layout->addWidget(runtime, 0, 1, 2, 1);

    QGroupBox* engine = rows.group("gb_engine", page);
    auto* engineGrid = new QGridLayout(engine);
    cb_RunAt = rows.check(engineGrid, "cb_RunAt");
    cb_Freq = rows.named(new QComboBox(engine), "cb_Freq");
    // The position of an entry is what apply stores as rateIndex and uses to look up kPeriods, so
    // the order matters and the text does not.
    for (const char* rate : {"60 Hz", "30 Hz", "15 Hz", "10 Hz", "5 Hz", "1 Hz"})
        cb_Freq->addItem(fromLatin1(rate));
    // Shown while no entry is current, which is how copyIn presents a stored index outside the
    // list.
    cb_Freq->setPlaceholderText(QStringLiteral("Choose..."));
    engineGrid->addWidget(cb_Freq, engineGrid->rowCount(), 0, 1, 2);
    cb_fixedFreq = rows.check(engineGrid, "cb_fixedFreq");
    cb_fixedFreq->setChecked(true);
    layout->addWidget(engine, 1, 0);

    bt_import = rows.captioned(new QPushButton(page), "bt_import");
    bt_export = rows.captioned(new QPushButton(page), "bt_export");
    auto* files = new QHBoxLayout;
    files->addWidget(bt_import);
    files->addWidget(bt_export);
    files->addStretch();
    layout->addLayout(files, 2, 0, 1, 2);
    return page;
}

QWidget* THmiProp::buildPanels(QTabWidget* pages)
{
    FormRows rows(this, kSection);
    QWidget* page = rows.page(pages, "Panels");
    auto* grid = new QGridLayout(page);
    // Builds one column of the page: the list, an optional name box and a row of buttons. The new
    // widgets are written into the members through the references and addresses passed in, so
    // these members are unset until the call for their column has run.
    auto column = [&](int at, QListWidget*& list, const char* listName, QLineEdit*& name, const char* nameName,
                      std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
        list = rows.named(new QListWidget(page), listName);
        grid->addWidget(list, 0, at);
        if (nameName) {
            name = rows.named(new QLineEdit(page), nameName);
            grid->addWidget(name, 1, at);
        }
        auto* row = new QHBoxLayout;
        for (const auto& [button, buttonName] : buttons) {
            *button = rows.captioned(new QPushButton(page), buttonName);
            row->addWidget(*button);
        }
        grid->addLayout(row, 2, at);
    };
    column(0, lb_panels, "lb_panels", tf_pName, "tf_pName",
           {{&bt_panelDesc, "bt_panelDesc"}, {&bt_panelDel, "bt_panelDel"}, {&bt_delAllPanels, "bt_delAllPanels"}});
    column(1, lb_windows, "lb_windows", tf_pwName, "tf_pwName",
           {{&bt_windowDesc, "bt_windowDesc"}, {&bt_windowDel, "bt_windowDel"}, {&bt_delAllWindows, "bt_delAllWindows"}});
    // The reference parameter needs a variable to bind to; with a null name for the box it is not
    // written.
    QLineEdit* none = nullptr;
    column(2, lb_sprites, "lb_sprites", none, nullptr,
           {{&bt_spriteProp, "bt_spriteProp"}, {&bt_spriteDel, "bt_spriteDel"}, {&bt_backward, "bt_backward"},
            {&bt_forward, "bt_forward"}, {&bt_delAllSprites, "bt_delAllSprites"}});
    // Several sprites can be picked at once for deletion or for a move to a window.
    lb_sprites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bt_move2win = rows.captioned(new QPushButton(page), "bt_move2win");
    cb_windows = rows.named(new QComboBox(page), "cb_windows");
    // Having no current entry is a real choice here: bt_move2winClick then moves the sprites to
    // the panel itself.
    cb_windows->setPlaceholderText(QStringLiteral("Main Panel"));
    auto* move = new QHBoxLayout;
    move->addWidget(bt_move2win);
    move->addWidget(cb_windows);
    grid->addLayout(move, 3, 2);
    return page;
}

QWidget* THmiProp::buildRuntime(QTabWidget* pages)
{
    FormRows rows(this, kSection);
    QWidget* page = rows.page(pages, "Runtime");
    auto* layout = new QVBoxLayout(page);
    auto* codes = rows.named(new QTabWidget(page), "RuntimeCodes");
    WinCode = rows.named(new TExtendEdit(rows.page(codes, "WinPanel")), "WinCode");
    HudCode = rows.named(new TExtendEdit(rows.page(codes, "HudPanel")), "HudCode");
    // The parent of each editor is the tab page made for it above, and the layout makes the editor
    // fill that page.
    for (TExtendEdit* code : {WinCode, HudCode})
        (new QVBoxLayout(code->parentWidget()))->addWidget(code);
    layout->addWidget(codes);
    return page;
}

void THmiProp::connectControls()
{
    // One table ties the buttons to their handlers; a handler may serve two of them, as
    // bt_delAllWindowsClick does.
    const std::pair<QPushButton*, void (THmiProp::*)()> buttons[] = {
        {btn_OK, &THmiProp::btn_OKClick},
        {btn_Apply, &THmiProp::btn_ApplyClick},
        {btn_Help, &THmiProp::btn_HelpClick},
        {bt_spriteProp, &THmiProp::bt_spritePropClick},
        {bt_spriteDel, &THmiProp::bt_spriteDelClick},
        {bt_backward, &THmiProp::bt_backwardClick},
        {bt_forward, &THmiProp::bt_forwardClick},
        {bt_delAllSprites, &THmiProp::bt_delAllSpritesClick},
        {bt_move2win, &THmiProp::bt_move2winClick},
        {bt_windowDesc, &THmiProp::bt_windowDescClick},
        {bt_windowDel, &THmiProp::bt_windowDelClick},
        {bt_delAllWindows, &THmiProp::bt_delAllWindowsClick},
        {bt_delAllPanels, &THmiProp::bt_delAllWindowsClick},
        {bt_import, &THmiProp::bt_importClick},
        {bt_export, &THmiProp::bt_exportClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    const std::pair<QCheckBox*, void (THmiProp::*)()> boxes[] = {
        {cb_autowin, &THmiProp::cb_autowinClick},
        {cb_borderless, &THmiProp::cb_borderlessClick},
        {cb_fullscreen, &THmiProp::cb_fullscreenClick},
        {cb_RunAt, &THmiProp::cb_RunAtClick},
    };
    // The clicked signal does not follow setChecked, so code that sets a box has to call the
    // handler itself if it wants the effect, as copyIn does for cb_autowin.
    for (const auto& [box, handler] : boxes)
        connect(box, &QCheckBox::clicked, this, handler);
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { showDisabledColour(cb_disabled); });
    connect(lb_panels, &QListWidget::itemClicked, this, &THmiProp::lb_panelsClick);
    connect(lb_windows, &QListWidget::itemClicked, this, &THmiProp::lb_windowsClick);
    // Unlike itemClicked, this signal also follows the keyboard and selections made by code.
    connect(lb_sprites, &QListWidget::itemSelectionChanged, this, &THmiProp::lb_spritesClick);
    connect(lb_sprites, &QListWidget::itemDoubleClicked, this, &THmiProp::bt_spritePropClick);
}

// ---------------------------------------------------------------------------------------
// Show, Apply, OK

void THmiProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Taken anew at each show; until the first one hmi_ is not set, which is why some handlers
    // test it.
    hmi_ = &database().hmi;
    // Sorted before copyIn so that the lists show the sorted order.
    hmi_->sortByOrder();
    setWindowTitle(QStringLiteral("HMI Property Window"));
    copyIn();
}

void THmiProp::hideEvent(QHideEvent* event)
{
    // A hide before the first show has no HMI to update.
    if (hmi_)
        hmi_->updateSprites();
    QDialog::hideEvent(event);
}

void THmiProp::copyIn()
{
    const HmiSprites& h = *hmi_;
    // Held for the whole function, while the controls are set from the HMI and not by the user.
    QuietControls quiet(this);
    showNumber(tf_width, h.width);
    showNumber(tf_height, h.height);
    cb_canzoom->setChecked(h.canZoom != 0);
    cb_grid->setChecked(database().grid.show != 0);
    showNumber(tf_gsize, database().grid.step);
    cb_disabled->setChecked(h.disabled != 0);
    showNumber(tf_wwidth, h.frameWidth);
    showNumber(tf_wheight, h.frameHeight);
    showNumber(tf_rtwX, h.x);
    showNumber(tf_rtwY, h.y);
    tf_wname->setText(fromLatin1(h.title));
    const std::pair<QCheckBox*, int> flags[] = {{cb_autowin, h.automatic}, {cb_resizable, h.resizable},
                                                {cb_fullscreen, h.fullScreen}, {cb_borderless, h.borderless},
                                                {cb_alwaystop, h.alwaysOnTop}, {cb_RunAt, h.cycleAt}};
    for (const auto& [box, flag] : flags)
        box->setChecked(flag != 0);
    showNumber(tf_dskX, h.anchorX);
    showNumber(tf_dskY, h.anchorY);
    // An index outside the six entries, 0 to 5, becomes -1, which leaves the box without a choice.
    cb_Freq->setCurrentIndex(h.rateIndex >= 0 && h.rateIndex < cb_Freq->count() ? h.rateIndex : -1);
    WinCode->set(h.winSelector.text);
    HudCode->set(h.hudSelector.text);
    // Sets the state of the size boxes, as setChecked above does not run the handler. With the box
    // checked and sprites present it also fits the HMI's frame anew, so just showing the dialog
    // can change the frame.
    cb_autowinClick();
    showDisabledColour(cb_disabled);
    fillLists();
}

bool THmiProp::apply()
{
    // The texts are tested before anything is stored, so a refusal leaves the HMI as it was.
    if (!hmi_ || !acceptLatin1Texts(this))
        return false;
    HmiSprites& h = *hmi_;
    storeBoxText(h.title, tf_wname, kSection);
    h.setArea(float(numberOf(tf_width)), float(numberOf(tf_height)));
    h.setAnchor(numberOf(tf_dskX), numberOf(tf_dskY));
    h.setFrame(numberOf(tf_rtwX), numberOf(tf_rtwY), numberOf(tf_wwidth), numberOf(tf_wheight));
    database().grid.step = numberOf(tf_gsize);
    h.automatic = cb_autowin->isChecked() ? 1 : 0;
    h.disabled = cb_disabled->isChecked() ? 1 : 0;
    h.canZoom = cb_canzoom->isChecked() ? 1 : 0;
    database().grid.show = cb_grid->isChecked() ? 1 : 0;
    h.resizable = cb_resizable->isChecked() ? 1 : 0;
    h.fullScreen = cb_fullscreen->isChecked() ? 1 : 0;
    h.borderless = cb_borderless->isChecked() ? 1 : 0;
    h.alwaysOnTop = cb_alwaystop->isChecked() ? 1 : 0;
    // Without zooming the view goes back to scale 1, or it would stay at a zoom the user could no
    // longer change.
    if (!h.canZoom)
        h.setZoom(1.0f);
    h.cycleAt = cb_RunAt->isChecked() ? 1 : 0;
    h.rateIndex = cb_Freq->currentIndex();
    cb_RunAtClick();
    storeCode({WinCode, &h.winSelector, kHmiWinSelector});
    storeCode({HudCode, &h.hudSelector, kHmiHudSelector});
    // With no choice the index is -1 and drawPeriod keeps its value; index 1, "30 Hz", sets it to
    // a thirtieth of a second.
    if (h.rateIndex >= 0 && h.rateIndex < static_cast<int>(std::size(kPeriods)))
        h.drawPeriod = kPeriods[h.rateIndex];
    // The names must be stored before fillLists below, which clears both boxes and fills them from
    // the objects.
    if (panel_)
        storeBoxText(panel_->name, tf_pName, kSection);
    if (window_)
        storeBoxText(window_->name, tf_pwName, kSection);
    fillLists();
    if (MainApp)
        MainApp->repaintAll();
    return true;
}

void THmiProp::btn_ApplyClick()
{
    if (apply() && MainApp)
        MainApp->refreshAll();
}

void THmiProp::btn_OKClick()
{
    // After a refusal the dialog stays open with the user's entries.
    if (!apply())
        return;
    if (MainApp)
        MainApp->refreshAll();
    // Closing hides the dialog, so hideEvent still updates the sprites.
    close();
}

void THmiProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

// ---------------------------------------------------------------------------------------
// Check boxes

void THmiProp::cb_autowinClick()
{
    // The automatic size needs sprites to measure; with none the two size boxes stay open for
    // typing even when the box is checked.
    const bool automatic = cb_autowin->isChecked() && hmi_ && hmi_->countSprites() > 0;
    for (QLineEdit* box : {tf_wwidth, tf_wheight}) {
        box->setEnabled(!automatic);
        if (QLabel* label = rowLabel(box))
            label->setEnabled(!automatic);
    }
    if (!hmi_)
        return;
    if (automatic) {
        int first = 0, second = 0, third = 0, fourth = 0;
        hmi_->bounds(first, second, third, fourth);
        // The first and fourth bounds give the corner, and the differences give the size. Bounds
        // of 10, 90, 110 and 20 make a frame at 10, 20 that is 100 wide and 70 high.
        hmi_->setFrame(first, fourth, third - first, second - fourth);
        hmi_->centre();
    }
    // Written from the HMI in both cases, so a size typed but not applied is replaced by the
    // stored one.
    showNumber(tf_wwidth, hmi_->frameWidth);
    showNumber(tf_wheight, hmi_->frameHeight);
}

void THmiProp::cb_borderlessClick()
{
    if (cb_borderless->isChecked())
        cb_resizable->setChecked(false);
    // Clearing the borderless box opens this one again but does not restore its check, and it
    // stays closed while full screen is on.
    cb_resizable->setEnabled(!cb_borderless->isChecked() && !cb_fullscreen->isChecked());
}

void THmiProp::cb_fullscreenClick()
{
    lockBoxes(cb_fullscreen->isChecked(), false, {cb_resizable, cb_borderless});
}

void THmiProp::cb_RunAtClick()
{
    // The rate can be chosen only while the run-at box is checked.
    cb_Freq->setEnabled(cb_RunAt->isChecked());
}

// ---------------------------------------------------------------------------------------
// Lists

void THmiProp::fillLists()
{
    QuietControls quiet(this);
    tf_pName->clear();
    lb_panels->clear();
    HmiSprites& h = *hmi_;
    // currentPanel is used as an index, and a value outside the panels, such as -1, means that
    // none is current. panel_ is therefore derived from the HMI here, and callers may leave it
    // null.
    panel_ = h.currentPanel >= 0 && h.currentPanel < static_cast<int>(h.panels.size())
                 ? h.panels[static_cast<size_t>(h.currentPanel)].get()
                 : nullptr;
    for (const auto& panel : h.panels) {
        addItem(lb_panels, panelText(*panel), panel.get());
        if (panel.get() == panel_) {
            // The item just added is the last one, hence count minus one.
            lb_panels->item(lb_panels->count() - 1)->setSelected(true);
            tf_pName->setText(fromLatin1(panel->name));
        }
    }
    // The windows depend on panel_, so they are filled after it is known.
    fillWindows();
}

void THmiProp::fillWindows()
{
    QuietControls quiet(this);
    tf_pwName->clear();
    lb_windows->clear();
    cb_windows->clear();
    // Without a current panel both the list and the combo box stay empty.
    if (panel_) {
        for (const auto& window : panel_->windows) {
            addItem(lb_windows, windowText(*window), window.get());
            // The combo box takes the windows in the panel's order, so an entry's index is the
            // window's position; bt_move2winClick relies on this.
            cb_windows->addItem(fromLatin1(window->name), QVariant::fromValue(static_cast<void*>(window.get())));
            // Compares addresses only, so a window_ left from another panel matches nothing, but
            // one whose window was deleted must already be null.
            if (window.get() == window_) {
                lb_windows->item(lb_windows->count() - 1)->setSelected(true);
                tf_pwName->setText(fromLatin1(window->name));
            }
        }
    }
    bt_windowDesc->setEnabled(window_ != nullptr);
    bt_windowDel->setEnabled(window_ != nullptr);
    // Back to no entry, so that a move goes to the panel itself unless a window is picked.
    cb_windows->setCurrentIndex(-1);
    fillSprites();
}

void THmiProp::fillSprites()
{
    QuietControls quiet(this);
    selectedSprites_ = 0;
    lb_sprites->clear();
    // Both stay disabled until lb_spritesClick finds a selection.
    bt_move2win->setEnabled(false);
    cb_windows->setEnabled(false);
    if (!hmi_->currentSprites)
        return;
    // The sprites come from the HMI's current list and not from panel_ or window_, so a handler
    // has to tell the HMI of its choice before the lists are filled.
    for (Sprite* sprite : *hmi_->currentSprites) {
        addItem(lb_sprites, spriteText(*sprite), sprite);
        // The sprite's own mark decides, so a selection held by the HMI survives the refill.
        if (sprite->selected) {
            lb_sprites->item(lb_sprites->count() - 1)->setSelected(true);
            ++selectedSprites_;
        }
    }
}

void THmiProp::lb_panelsClick()
{
    // The old panel gives up its selected window before the pointer to it is dropped.
    if (panel_)
        panel_->selectWindow(-1);
    panel_ = nullptr;
    window_ = nullptr;
    sprite_ = nullptr;
    hmi_->unselectAll();
    const QList<QListWidgetItem*> chosen = lb_panels->selectedItems();
    if (HmiPanel* panel = chosen.isEmpty() ? nullptr : itemObject<HmiPanel>(chosen.front())) {
        hmi_->setCurrentPanel(panel->id);
        bt_panelDesc->setEnabled(true);
    }
    // Sets panel_ again from the HMI's current panel; this handler leaves it null on purpose of
    // that.
    fillLists();
}

void THmiProp::lb_windowsClick()
{
    window_ = nullptr;
    sprite_ = nullptr;
    if (!panel_)
        return;
    panel_->selectWindow(-1);
    hmi_->unselectAll();
    const QList<QListWidgetItem*> chosen = lb_windows->selectedItems();
    window_ = chosen.isEmpty() ? nullptr : itemObject<HmiWindow>(chosen.front());
    // selectWindow takes a position, not an id or a pointer, so the window is looked up first; -1
    // above stands for no window. A null window_ ends the loop at once.
    for (size_t i = 0; window_ && i < panel_->windows.size(); ++i)
        if (panel_->windows[i].get() == window_)
            panel_->selectWindow(static_cast<int>(i));
    fillWindows();
}

void THmiProp::lb_spritesClick()
{
    selectedSprites_ = 0;
    sprite_ = nullptr;
    // The marks are cleared first and then set again from the list, so the list decides which
    // sprites are selected.
    hmi_->unselectAll();
    const QList<QListWidgetItem*> chosen = lb_sprites->selectedItems();
    for (QListWidgetItem* item : chosen) {
        sprite_ = itemObject<Sprite>(item);
        sprite_->setSelected(1);
        ++selectedSprites_;
    }
    const bool any = selectedSprites_ > 0;
    for (QWidget* control : std::initializer_list<QWidget*>{bt_spriteDel, bt_move2win, cb_windows})
        control->setEnabled(any);
    const bool one = selectedSprites_ == 1;
    // With several sprites the HMI's marks and sprite_ are dropped, but the list keeps its
    // selection. Delete and move read the list items and so still reach them all.
    if (selectedSprites_ > 1) {
        sprite_ = nullptr;
        hmi_->unselectAll();
    }
    // Properties and reordering work on a single sprite.
    for (QPushButton* button : {bt_spriteProp, bt_backward, bt_forward})
        button->setEnabled(one);
}

// ---------------------------------------------------------------------------------------
// Commands

void THmiProp::repaintMain(bool windowTabs)
{
    if (!MainApp)
        return;
    // The tabs are rebuilt before the repaint; callers ask for this when windows may have come or
    // gone.
    if (windowTabs)
        MainApp->runCommand("fillViewTabs");
    MainApp->repaintAll();
}

void THmiProp::bt_spritePropClick()
{
    hmi_->showSpriteProperties();
}

void THmiProp::bt_spriteDelClick()
{
    // An answer other than 1 leaves everything as it is.
    if (TQuestionDlg::AskQuestion("", "Delete Selected Sprites", "") != 1)
        return;
    // The items point at deleted sprites from here until fillLists empties the list, so nothing
    // may read them in between.
    for (QListWidgetItem* item : lb_sprites->selectedItems())
        hmi_->deleteSprite(itemObject<Sprite>(item));
    sprite_ = nullptr;
    fillLists();
    for (QPushButton* button : {bt_spriteDel, bt_backward, bt_forward, bt_spriteProp})
        button->setEnabled(false);
    repaintMain(false);
}

void THmiProp::bt_backwardClick()
{
    // Null when no sprite or more than one is selected, so only a single one is moved.
    if (!sprite_)
        return;
    hmi_->moveBackward(sprite_);
    fillSprites();
    repaintMain(false);
}

void THmiProp::bt_forwardClick()
{
    if (!sprite_)
        return;
    hmi_->moveForward(sprite_);
    // The item texts begin with the draw order, so they are built anew after the move.
    fillSprites();
    repaintMain(false);
}

void THmiProp::bt_delAllSpritesClick()
{
    if (TQuestionDlg::AskQuestion("", "Delete all Sprites", "") != 1)
        return;
    hmi_->deleteAllSprites();
    sprite_ = nullptr;
    fillLists();
    repaintMain(false);
}

void THmiProp::bt_move2winClick()
{
    if (!panel_)
        return;
    const int chosen = cb_windows->currentIndex();
    // No current entry gives a null target, which stands for the panel itself.
    auto* target = chosen >= 0 ? static_cast<HmiWindow*>(cb_windows->itemData(chosen).value<void*>()) : nullptr;
    for (QListWidgetItem* item : lb_sprites->selectedItems()) {
        panel_->moveSprite(target, itemObject<Sprite>(item));
        // Tab 0 is the main panel and the windows follow, so the window at index 2 is on tab 3.
        hmi_->selectWindowTab(target ? chosen + 1 : 0);
    }
    fillLists();
}

void THmiProp::bt_windowDescClick()
{
    if (window_)
        THmiWinProp::open(window_);
    fillWindows();
}

void THmiProp::bt_windowDelClick()
{
    if (TQuestionDlg::AskQuestion("", "Delete Selected Window", "") != 1)
        return;
    if (window_) {
        hmi_->deleteWindow(window_);
        // The pointer is dead after the deletion and must be cleared before fillLists compares it
        // with the windows left.
        window_ = nullptr;
        fillLists();
    }
    bt_windowDel->setEnabled(false);
    bt_windowDesc->setEnabled(false);
    repaintMain(true);
}

// "Delete All" under the panels does the same: the selected panel's windows go, its panels stay.
void THmiProp::bt_delAllWindowsClick()
{
    if (TQuestionDlg::AskQuestion("", "Delete all Windows", "") != 1 || !panel_)
        return;
    // Takes the front window again and again, since deleteWindow shortens this very vector; an
    // iterator over it would not survive.
    while (!panel_->windows.empty())
        hmi_->deleteWindow(panel_->windows.front().get());
    window_ = nullptr;
    // fillLists finds the current panel again, so the panel stays selected if the HMI still has it
    // as current.
    panel_ = nullptr;
    fillLists();
    repaintMain(true);
}

// ---------------------------------------------------------------------------------------
// Files

void THmiProp::bt_importClick()
{
    FileQuery query;
    query.folder = sharedFolder();
    query.filter = kFilter;
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    const int merge = TQuestionDlg::AskQuestion("", "Merge with the current HMI ", nullptr) == 1 ? 1 : 0;
    // Dropped before the import, which may replace the objects they point to.
    panel_ = nullptr;
    window_ = nullptr;
    sprite_ = nullptr;
    if (hmi_->importHmi(path.c_str(), merge))
        TInformDlg::ShowInform("Import", "HMI imported successfully", 1);
    else
        TErrorDlg::ShowError("", "Cannot Import HMI!", 1);
    // Runs after a failure too, so the pages show whatever the HMI now holds.
    copyIn();
    repaintMain(true);
}

void THmiProp::bt_exportClick()
{
    FileQuery query;
    query.save = true;
    query.folder = sharedFolder();
    query.filter = kFilter;
    query.askOverwrite = false;
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    // Exports the HMI as stored, so entries not yet applied are not in the file.
    if (hmi_->exportHmi(path.c_str()))
        TInformDlg::ShowInform("Export", "HMI exported successfully", 1);
    else
        TErrorDlg::ShowError("", "Cannot Export HMI!", 1);
    repaintMain(false);
}

void addHmiDialogs(QWidget* mainWindow)
{
    DialogRegistry::addStartupForm("THmiProp", DialogRegistry::childForm<THmiProp>(mainWindow));
    DialogRegistry::addStartupForm("THmiWinProp", DialogRegistry::childForm<THmiWinProp>(mainWindow));
}
