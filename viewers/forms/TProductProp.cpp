/*
 * Edits a viewer that is either hosted or standalone, together with its configuration file, which
 * is shown as one tab per section and one table row per setting. onActivate reads the
 * configuration and builds the tabs, fillValues lists the settings of the tab in curTab, and
 * vl_valuesSetEditText puts each accepted edit straight into the configuration in memory. That
 * reaches the disk through writeConfig, called by the save button or after the question in
 * askAboutEdits, which then clears the configuration. The flag filling_ keeps the form's own
 * changes to tabs and cells from being taken for the user's. Triton and SilverLining differ in the
 * data they pass to the shared constructor.
 */
#include "viewers/forms/TProductProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <string>
#include <strings.h>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "viewers/ViewerProducts.h"
#include "viewers/forms/ModulesPage.h"

namespace {

constexpr const char* kHosted = "OpenScengraph";
constexpr int kValueColumn = 1;

// Letter case does not matter, so "YES" in the file gets the same pick list as "yes".
bool isYesOrNo(const std::string& value)
{
    return strcasecmp(value.c_str(), "yes") == 0 || strcasecmp(value.c_str(), "no") == 0;
}

// The path field's hint: the file name of its path.
void hintFileName(QWidget* field, const char* path)
{
    field->setToolTip(fromLatin1(fileOfPath(path)));
}

} // namespace

TProductProp::TProductProp(QWidget* parent, const Twin& twin)
    : TViewerHeaderProp(parent,
                        {twin.section, twin.helpContext, nullptr, true, "Source Files (*.cpp);;All Files (*)",
                         "C/C++ Files (*.cpp *.c);;Header Files (*.h);;Config Files (*.config);;All Files (*)"},
                        {"Label2", false, "Header", true})
{
    FormRows rows(this, twin.section);
    Setting->setObjectName(QStringLiteral("General"));
    PageCtrl->setTabText(PageCtrl->indexOf(Setting), rows.label("General"));
    Source->setObjectName(QStringLiteral("Sources"));
    PageCtrl->setTabText(PageCtrl->indexOf(Source), rows.label("Sources"));
    Label1->setObjectName(QStringLiteral("lb_src"));
    // The header's label keeps the text of Label2.
    lb_hdr->setObjectName(QStringLiteral("lb_hdr"));
    buildGeneral();
    // cb_skybox stays null for a twin without a sky box. copyIn and storeOptions use that as their
    // test before casting to VwrTriton, so the box may be made only for a Triton viewer.
    if (twin.skyBox) {
        cb_skybox = rows.check(optionsGrid, "cb_skybox");
        connect(cb_skybox, &QCheckBox::clicked, this, &TProductProp::cb_enabledClick);
    }
    buildConfiguration();
    // The callback asks for product() when it is called, not now, so it works on whichever viewer
    // the form holds at that moment. The page goes in at the position of Help and so stands just
    // before it.
    Modules = new ModulesPage(this, {twin.section, kind().folder, twin.moduleFilter, [this] { product()->setDefaultModules(); }});
    insertPage(PageCtrl->indexOf(Help), Modules, "Modules");
}

void TProductProp::buildGeneral()
{
    FormRows rows(this, kind().section);
    lb_type = rows.label("lb_type", GroupBox1);
    cb_type = rows.named(new QComboBox(GroupBox1), "cb_type");
    cb_type->setEditable(true);
    cb_type->addItem(QString::fromLatin1(kHosted));
    const FileRow config = addFileRow("lb_cfg", "tf_cfg", kConfigFilter, "bt_saveCfg", QStyle::SP_DialogSaveButton);
    lb_cfg = config.label;
    tf_cfg = config.field;
    bt_saveCfg = config.button;
    filesGrid->addWidget(lb_type, 3, 0);
    filesGrid->addWidget(cb_type, 3, 1);
    // The box is editable, so both signals are needed: one reports a change of the selected item,
    // the other a change of the typed text.
    connect(cb_type, &QComboBox::currentIndexChanged, this, &TProductProp::cb_typeChange);
    connect(cb_type, &QComboBox::editTextChanged, this, &TProductProp::cb_typeChange);
    connect(bt_saveCfg, &QToolButton::clicked, this, &TProductProp::bt_saveCfgClick);
    connect(tf_cfg, &FileEdit::afterDialog, this, &TProductProp::tf_cfgAfterDialog);
}

void TProductProp::buildConfiguration()
{
    FormRows rows(this, kind().section);
    Configuration = insertPage(1, "Configuration");
    TabCtrl = rows.named(new QTabBar(Configuration), "TabCtrl");
    vl_values = rows.named(new QTableWidget(0, 2, Configuration), "vl_values");
    vl_values->setHorizontalHeaderLabels({rows.label("Property"), rows.label("Value")});
    vl_values->horizontalHeader()->setStretchLastSection(true);
    vl_values->verticalHeader()->hide();
    // Without mouse tracking, cellEntered comes only while a button is held down, and the
    // description would not follow the pointer.
    vl_values->setMouseTracking(true);
    mm_desc = rows.named(new QPlainTextEdit(Configuration), "mm_desc");
    mm_desc->setReadOnly(true);
    auto* layout = new QVBoxLayout(Configuration);
    layout->addWidget(TabCtrl);
    auto* split = new QHBoxLayout;
    split->addWidget(vl_values, 2);
    split->addWidget(mm_desc, 1);
    layout->addLayout(split);
    connect(TabCtrl, &QTabBar::currentChanged, this, &TProductProp::TabCtrlChange);
    connect(vl_values, &QTableWidget::cellEntered, this, &TProductProp::vl_valuesMouseMove);
    // itemChanged also fires when fillValues inserts its items, hence the test of filling_. The
    // key column holds no editable text and is passed over.
    connect(vl_values, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kValueColumn)
            vl_valuesSetEditText(item->row(), item->text());
    });
}

// A null object() passes through the cast as null, so callers that can run without a viewer test
// object() before they use the result.
VwrProduct* TProductProp::product() const
{
    return static_cast<VwrProduct*>(object());
}

char* TProductProp::headerFile()
{
    return product()->headerFile;
}

void TProductProp::onActivate()
{
    // The tabs are built from configs, so the file has to be read first.
    if (object()) {
        product()->readConfig();
        fillTabs();
    }
    TViewerHeaderProp::onActivate();
}

void TProductProp::copyIn()
{
    if (!object())
        return;
    VwrProduct* viewer = product();
    // Mode 0 selects the one listed item. Another mode selects nothing, which leaves the box's
    // text empty and makes cb_typeChange treat the viewer as standalone.
    cb_type->setCurrentIndex(viewer->mode == 0 ? 0 : -1);
    tf_cfg->setText(fromLatin1(viewer->configFile));
    fillValues();
    if (cb_skybox)
        cb_skybox->setChecked(static_cast<VwrTriton*>(viewer)->skyBox != 0);
    TViewerHeaderProp::copyIn();
    hintFileName(tf_hdr, viewer->headerFile);
    hintFileName(tf_src, viewer->sourceFile);
    hintFileName(tf_cfg, viewer->configFile);
    // Called directly because the box signals only when its selection or text changes; filling the
    // form again with the same type would otherwise leave the controls as they were. It comes
    // after the paths are filled in, since a hosted viewer's header and source fields are to end
    // up empty.
    cb_typeChange();
    Modules->fill();
}

void TProductProp::cb_typeChange()
{
    // findText matches the whole text with its letter case, so only the exact item text gives 0.
    // Other text gives -1, and storeOptions saves the same result as the mode.
    const bool hosted = cb_type->findText(cb_type->currentText()) == 0;
    for (QWidget* control : std::initializer_list<QWidget*>{lb_hdr, tf_hdr, bt_saveHdr, Label1, tf_src, bt_saveSrc})
        control->setEnabled(!hosted);
    // Clearing the fields also affects what is stored: storeEdited copies the empty text over the
    // old path unless the editor holds modified text.
    if (hosted) {
        tf_src->clear();
        tf_hdr->clear();
    }
}

void TProductProp::fillTabs()
{
    // Removing and adding tabs makes the bar emit currentChanged. The flag stops TabCtrlChange
    // from refilling the table for each intermediate tab; the table itself is left to a later
    // fillValues.
    filling_ = true;
    while (TabCtrl->count() > 0)
        TabCtrl->removeTab(0);
    for (const auto& section : product()->configs)
        TabCtrl->addTab(fromLatin1(section->name.c_str()));
    curTab = 0;
    TabCtrl->setCurrentIndex(0);
    // The bar's height follows its tabs, also on a hidden page.
    TabCtrl->updateGeometry();
    filling_ = false;
}

void TProductProp::TabCtrlChange(int index)
{
    if (filling_)
        return;
    curTab = index;
    fillValues();
}

void TProductProp::fillValues()
{
    filling_ = true;
    vl_values->setRowCount(0);
    mm_desc->clear();
    const ConfigSections& sections = product()->configs;
    // With no sections, or an index outside them, the table and the description just stay empty.
    if (curTab >= 0 && curTab < static_cast<int>(sections.size())) {
        for (const auto& item : sections[curTab]->items)
            for (const auto& setting : item->values) {
                const int row = vl_values->rowCount();
                vl_values->insertRow(row);
                auto* key = new QTableWidgetItem(fromLatin1(setting->key.c_str()));
                key->setFlags(key->flags() & ~Qt::ItemIsEditable);
                // The row keeps a bare pointer to a setting that configs owns. Once configs is
                // read again or cleared, the rows must be filled anew before their pointers are
                // used.
                key->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(setting.get())));
                vl_values->setItem(row, 0, key);
                vl_values->setItem(row, kValueColumn, new QTableWidgetItem(fromLatin1(setting->value.c_str())));
                if (!isYesOrNo(setting->value))
                    continue;
                // The pick list covers the value cell. textActivated fires only on the user's
                // choice, so setting the index here stores nothing. The captured row stays right
                // because rows are only appended in order or removed all together.
                auto* pick = new QComboBox(vl_values);
                pick->addItems({QStringLiteral("yes"), QStringLiteral("no")});
                pick->setCurrentIndex(strcasecmp(setting->value.c_str(), "yes") == 0 ? 0 : 1);
                connect(pick, &QComboBox::textActivated, this, [this, row](const QString& text) {
                    vl_valuesSetEditText(row, text);
                });
                vl_values->setCellWidget(row, kValueColumn, pick);
            }
        cfgModified = 0;
    }
    filling_ = false;
}

void TProductProp::vl_valuesSetEditText(int row, const QString& text)
{
    QTableWidgetItem* key = vl_values->item(row, 0);
    if (!key)
        return;
    auto* setting = static_cast<ConfigValue*>(key->data(Qt::UserRole).value<void*>());
    // The file holds one byte per character. Text outside Latin-1 is refused before anything is
    // stored, so the setting keeps its old value.
    if (!isLatin1(text)) {
        TErrorDlg::ShowError("", "The value holds a character the configuration file cannot keep.", 1);
        return;
    }
    const std::string typed = toLatin1(text).toStdString();
    // An edit that leaves the value the same must not set cfgModified, or the close would ask
    // about a file nobody changed.
    if (strcasecmp(typed.c_str(), setting->value.c_str()) == 0)
        return;
    setting->value = typed;
    cfgModified = 1;
}

void TProductProp::vl_valuesMouseMove(int row)
{
    mm_desc->clear();
    QTableWidgetItem* key = vl_values->item(row, 0);
    if (!key)
        return;
    const auto* setting = static_cast<const ConfigValue*>(key->data(Qt::UserRole).value<void*>());
    QString shown;
    // Two characters are dropped, so "# Wind speed" shows as "Wind speed". The minimum keeps the
    // pointer inside a shorter comment: a lone "#" becomes an empty line.
    for (const std::string& comment : setting->item->comments)
        shown += fromLatin1(comment.c_str() + std::min<size_t>(2, comment.size())) + u'\n';
    mm_desc->setPlainText(shown);
}

bool TProductProp::writeConfig()
{
    if (product()->writeConfig())
        return true;
    TErrorDlg::ShowError("Error", ("Cannot write the file " + std::string(product()->configFile)).c_str(), 1);
    return false;
}

void TProductProp::bt_saveCfgClick()
{
    if (!object())
        return;
    const QByteArray chosen = saveAs(product()->configFile);
    if (chosen.isEmpty())
        return;
    // The chosen path becomes the viewer's path before the write, because writeConfig takes its
    // target from there. When the write fails, cfgModified stays as it was, so askAboutEdits can
    // still offer to save.
    std::snprintf(product()->configFile, kViewerPathSize, "%s", chosen.constData());
    if (writeConfig())
        cfgModified = 0;
    tf_cfg->setText(fromLatin1(product()->configFile));
}

void TProductProp::tf_cfgAfterDialog()
{
    if (!object() || !acceptChosenPath(tf_cfg, product()->configFile))
        return;
    // copyIn sets the type box from the stored mode, so a type chosen but not yet stored has to be
    // saved first or it would jump back.
    product()->mode = cb_type->findText(cb_type->currentText());
    product()->readConfig();
    copyIn();
}

bool TProductProp::storeEdited(TExtendEdit* editor, QLineEdit* field, char* path)
{
    // An editor that was emptied does not count as edited, so its file is not overwritten with
    // nothing.
    if (!editor->document()->isEmpty() && editor->document()->isModified())
        return writeEditor(editor, path);
    copyLatin1(field->text(), path, kViewerPathSize);
    return true;
}

bool TProductProp::storeFiles()
{
    // The header's result is kept and tested last, so a failed header does not stop the source
    // from being stored, yet either failure is reported.
    const bool header = storeEdited(HdrDef, tf_hdr, product()->headerFile);
    return storeEdited(SrcCode, tf_src, product()->sourceFile) && header;
}

void TProductProp::storeOptions()
{
    VwrProduct* viewer = product();
    viewer->mode = cb_type->findText(cb_type->currentText());
    copyLatin1(tf_cfg->text(), viewer->configFile);
    if (cb_skybox)
        static_cast<VwrTriton*>(viewer)->skyBox = cb_skybox->isChecked() ? 1 : 0;
}

// The question has to come before clearConfig, since writeConfig needs the settings still in
// memory. A declined question drops the edits; the next onActivate reads the file again.
void TProductProp::askAboutEdits()
{
    TViewerHeaderProp::askAboutEdits();
    if (cfgModified && TQuestionDlg::AskQuestion("", "Save modified Config File", nullptr) == 1 && writeConfig())
        cfgModified = 0;
    product()->clearConfig();
}

TTritonProp::TTritonProp(QWidget* parent)
    : TProductProp(parent, {"TritonProp", 8259, true,
                            "C/C++ Files (*.cpp *.c);;Header Files (*.h);;OpenSceneGraph (*.ive *.osg *.flt);;All Files (*)"})
{
}

// Without a sky box, the casts to VwrTriton in the shared code are never reached for this viewer.
TSilverLiningProp::TSilverLiningProp(QWidget* parent)
    : TProductProp(parent, {"SilverLiningProp", 8362, false, "C/C++ Files (*.cpp *.c);;All Files (*)"})
{
}
