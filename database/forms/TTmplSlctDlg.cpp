#include "database/forms/TTmplSlctDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Files.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/MainHooks.h"
#include "database/TemplateLists.h"

namespace {

constexpr int kHelpContext = 242;
constexpr int kScenario = 17;
constexpr int kEntity = 14;
constexpr int kCatalogEntity = 63;
constexpr const char* kBlankEntry = "No Template - Blank";
constexpr const char* kSeparator = "--------------------------------";
constexpr const char* kSeparatorMark = "-----";
constexpr int kFirstName = 2;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

// A bounded copy: a longer text is cut to the field.
template <std::size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::size_t length = std::min(std::strlen(text), N - 1);
    std::memcpy(field, text, length);
    field[length] = 0;
}

// A template name the window can hold as its selection and name its files after.
bool acceptable(const char* name)
{
    return isTemplateName(name) && std::strlen(name) < TTmplSlctDlg::kSelectedSize;
}

} // namespace

TTmplSlctDlg::TTmplSlctDlg(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "TmplSlctDlg");
    gb = rows.group("gb", this);
    lb_list = rows.named(new QListWidget(gb), "lb_list");
    auto list = new QVBoxLayout(gb);
    list->addWidget(lb_list);
    lb_name = rows.label("lb_name", this);
    tf_name = rows.named(new QLineEdit(this), "tf_name");
    tf_name->setMaxLength(kTypedSize - 1);
    lb_name->setBuddy(tf_name);
    bt_del = rows.hinted(rows.named(new QToolButton(this), "bt_del"));
    bt_del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    bt_ok->setDefault(true);

    auto name = new QHBoxLayout;
    name->addWidget(lb_name);
    name->addWidget(tf_name, 1);
    name->addWidget(bt_del);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_help);
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb, 1);
    layout->addLayout(name);
    layout->addLayout(buttons);

    connect(lb_list, &QListWidget::itemSelectionChanged, this, &TTmplSlctDlg::onSelect);
    connect(lb_list, &QListWidget::itemDoubleClicked, this, &TTmplSlctDlg::bt_okClick);
    connect(bt_ok, &QPushButton::clicked, this, &TTmplSlctDlg::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TTmplSlctDlg::reject);
    connect(bt_del, &QToolButton::clicked, this, &TTmplSlctDlg::bt_delClick);
    connect(bt_help, &QPushButton::clicked, this, &TTmplSlctDlg::bt_helpClick);
}

void TTmplSlctDlg::reset()
{
    const char* name = database().templateName;
    dbTemplate = name[0] ? name : nullptr;
    loadMode = 1;
    nameHidden = 0;
    selectedTemplate[0] = 0;
    typedName[0] = 0;
    bt_cancel->setEnabled(true);
}

void TTmplSlctDlg::setObject(Base* target)
{
    object = target;
    if (object)
        copyText(typedName, object->name);
}

int TTmplSlctDlg::execute(const char* text)
{
    setWindowTitle(fromLatin1(text) + u' ' + lexical("lb_template"));
    return runModal(*this);
}

int TTmplSlctDlg::nameChanged() const
{
    return typedName[0] && (!object || std::strcmp(object->name, typedName) != 0);
}

TTmplSlctDlg::Kind TTmplSlctDlg::kind() const
{
    if (!object)
        return Kind::Database;
    if (object->type == kScenario)
        return Kind::Scenario;
    if (object->type == kEntity || object->type == kCatalogEntity)
        return Kind::Entity;
    return Kind::Other;
}

void TTmplSlctDlg::loadList(Kind listKind)
{
    if (listKind == Kind::Database)
        loadDatabaseTemplates();
    else if (listKind == Kind::Scenario)
        loadScenarioTemplates(dbTemplate);
    else if (listKind == Kind::Entity)
        loadEntityTemplates(dbTemplate);
}

void TTmplSlctDlg::saveList(Kind listKind)
{
    if (listKind == Kind::Scenario)
        saveScenarioTemplates(dbTemplate);
    else if (listKind == Kind::Entity)
        saveEntityTemplates(dbTemplate);
    else
        saveDatabaseTemplates();
}

void TTmplSlctDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onActivate();
}

void TTmplSlctDlg::onActivate()
{
    static constexpr const char* kTitles[] = {"lb_databaseTemplateList", "lb_scenarioTemplateList",
                                              "lb_entityTemplateList"};
    Kind listKind = kind();
    if (listKind != Kind::Other) {
        gb->setTitle(lexical(kTitles[static_cast<int>(listKind)]));
        loadList(listKind);
    }
    setWindowTitle(gb->title());

    const QSignalBlocker quiet(lb_list);
    lb_list->clear();
    lb_list->addItem(fromLatin1(kBlankEntry));
    lb_list->addItem(fromLatin1(kSeparator));
    int preselected = -1;
    FArray<char>& names = templateNames();
    for (int i = 0; i < names.nbElem(); ++i) {
        lb_list->addItem(fromLatin1(names[i]));
        bool match = object ? std::strcmp(names[i], object->name) == 0
                            : hasDbTemplate() ? std::strcmp(names[i], dbTemplate) == 0
                                              : strSame(names[i], "Basic");
        if (match)
            preselected = i + kFirstName;
    }
    if (preselected < 1)
        preselected = hasDbTemplate() && names.nbElem() > 0 ? kFirstName : 0;
    lb_list->setCurrentRow(preselected);
    onSelect();

    lb_name->setVisible(!nameHidden);
    tf_name->setVisible(!nameHidden);
    if (loadMode) {
        tf_name->setText(fromLatin1(typedName));
        bt_ok->setText(lexical("lb_load"));
        bt_cancel->setText(lexical("lb_cancel"));
    } else {
        tf_name->setText(fromLatin1(selectedTemplate));
        bt_ok->setText(lexical("lb_save"));
        bt_cancel->setText(lexical("lb_close"));
    }
    bt_ok->setEnabled(!lb_list->selectedItems().isEmpty());
    bt_del->setEnabled(true);
}

void TTmplSlctDlg::onSelect()
{
    QList<QListWidgetItem*> chosen = lb_list->selectedItems();
    QByteArray text = chosen.isEmpty() ? QByteArray() : toLatin1(chosen.first()->text());
    bool usable = !std::strstr(text.constData(), kSeparatorMark)
                  && text.size() < static_cast<qsizetype>(kSelectedSize);
    copyText(selectedTemplate, usable ? text.constData() : "");
    bt_ok->setEnabled(usable);
    bt_del->setEnabled(usable);
    copyText(typedName, selectedTemplate);
    tf_name->setText(fromLatin1(typedName));
}

void TTmplSlctDlg::bt_okClick()
{
    if (!bt_ok->isEnabled() || !acceptLatin1Texts(this))
        return;
    copyText(typedName, toLatin1(tf_name->text()).constData());
    strReplaceChar(' ', '_', typedName);
    if (!loadMode && !nameHidden && !saveTyped())
        return;
    if (loadMode && selectedTemplate[0])
        loadSelected();
    result = 1;
    accept();
}

bool TTmplSlctDlg::saveTyped()
{
    Kind listKind = kind() == Kind::Other ? Kind::Database : kind();
    bool refused = !acceptable(typedName)
                   || (listKind == Kind::Database && strFind(typedName, "Blank", false));
    if (refused)
        return true;
    if (hasTemplate(typedName)) {
        if (TQuestionDlg::AskQuestion("", "Overwrite existing Template", nullptr) != 1)
            return false;
        writeTemplate(listKind);
        return true;
    }
    if (writeTemplate(listKind)) {
        addTemplateName(typedName);
        saveList(listKind);
    }
    return true;
}

bool TTmplSlctDlg::writeTemplate(Kind listKind)
{
    if (listKind == Kind::Scenario)
        return static_cast<ScnRep*>(object)->writeTemplate(typedName);
    if (listKind == Kind::Entity)
        return static_cast<EntRep*>(object)->writeTemplate(typedName);
    return database().saveTemplate(typedName);
}

void TTmplSlctDlg::loadSelected()
{
    Kind listKind = kind();
    if (listKind == Kind::Database) {
        database().createFromTemplate(selectedTemplate);
        return;
    }
    int formerId = object->id;
    std::string formerName = object->name;
    if (listKind == Kind::Scenario)
        static_cast<ScnRep*>(object)->readTemplate(selectedTemplate);
    else if (listKind == Kind::Entity)
        static_cast<EntRep*>(object)->readTemplate(selectedTemplate);
    object->id = formerId;
    object->rename(formerName.c_str(), 0);
    object->refresh();
}

void TTmplSlctDlg::reject()
{
    selectedTemplate[0] = 0;
    result = -1;
    QDialog::reject();
}

void TTmplSlctDlg::bt_delClick()
{
    Kind listKind = kind();
    if (listKind == Kind::Database)
        deleteDatabaseTemplate();
    else if (listKind != Kind::Other)
        deleteObjectTemplate(listKind);
}

void TTmplSlctDlg::deleteDatabaseTemplate()
{
    if (!selectedTemplate[0] || !hasTemplate(selectedTemplate))
        return;
    std::string name = selectedTemplate;
    TQuestionDlg::withCancel = 1;
    TQuestionDlg::setButtons("Clear", "Delete", nullptr);
    int answer = TQuestionDlg::AskQuestion(name.c_str(),
                                           "Clear (from database) or \nDelete (from Disk) selected Template", nullptr);
    if (answer == -1)
        return;
    char* current = database().templateName;
    if (answer == 0) {
        removeTemplateName(name.c_str());
        std::string folder = isTemplateName(name.c_str()) ? templateFolder(name.c_str()) : "";
        if (!folder.empty())
            removeDir(folder.c_str());
        if (std::strcmp(current, name.c_str()) == 0)
            current[0] = 0;
        saveDatabaseTemplates();
    } else {
        current[0] = 0;
    }
    if (!current[0])
        dbTemplate = nullptr;
    if (MainApp)
        MainApp->setCaption();
    onActivate();
}

void TTmplSlctDlg::deleteObjectTemplate(Kind listKind)
{
    bool scenario = listKind == Kind::Scenario;
    std::string question = std::string("Delete <") + typedName + (scenario ? "> Scenario Template" : "> Entity Template");
    if (TQuestionDlg::AskQuestion(object->name, question.c_str(), nullptr) == 1) {
        removeTemplateName(typedName);
        std::string file = templateItemFile(dbTemplate, scenario ? "Scn_" : "Ent_", typedName);
        if (!file.empty())
            deleteFile(file.c_str());
        saveList(listKind);
    }
    onActivate();
}

void TTmplSlctDlg::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}
