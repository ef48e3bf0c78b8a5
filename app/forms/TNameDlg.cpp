/*
 * Runs a modal prompt for one line of text and leaves the outcome in public fields for the caller.
 * askName sets the prompt and caption, then askNewName sets the kind and enters the modal run.
 * showEvent resets the result to cancelled and fills in initialName, so initialName must be set
 * before either call. OK stores the text only after the Latin-1, length and uniqueness checks have
 * passed, the last two just for a nonzero kind.
 */
#include "app/forms/TNameDlg.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <string>

#include "core/NamedText.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/MainHooks.h"

namespace {

constexpr int kWidth = 366;
constexpr int kHeight = 81;
// The alpha byte is 0, which does not matter: a QColor built from a QRgb ignores it and is opaque.
constexpr QRgb kCream = 0xFFFBF0;
// QLineEdit's own limit.
constexpr int kUnboundedLength = 32767;

// The kinds whose names the dialog keeps unique.
enum Kind { kLogic = 1, kEntity = 14, kScenario = 17, kKnowledge = 28, kModel = 38, kGraph = 41,
            kPattern = 98, kSqlDb = 102 };

// N is deduced from the array, so a longer text is cut to N - 1 characters and the field is always
// terminated; null gives an empty text.
template <std::size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

bool hasEntityNamed(const char* name)
{
    if (!currentScenario)
        return false;
    // While the simulation runs or is paused these are the runtime players.
    for (EntRep* entity : currentScenario->players())
        if (std::strcmp(entity->name, name) == 0)
            return true;
    return false;
}

} // namespace

TNameDlg::TNameDlg(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "NameDlg");
    lb_name = rows.label("lb_name", this);
    tf_name = rows.named(new QLineEdit(this), "tf_name");
    tf_name->setMaxLength(kNameSize - 1);
    QPalette colours = tf_name->palette();
    colours.setColor(QPalette::Base, QColor(kCream));
    tf_name->setPalette(colours);
    lb_name->setBuddy(tf_name);
    lb_error = rows.named(new QLabel(this), "lb_error");
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lb_name, 0, 0);
    grid->addWidget(tf_name, 0, 1);
    grid->addWidget(bt_ok, 0, 2);
    grid->addWidget(lb_error, 1, 1);
    grid->addWidget(bt_cancel, 1, 2);
    resize(kWidth, kHeight);

    connect(bt_ok, &QPushButton::clicked, this, &TNameDlg::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TNameDlg::reject);
}

int TNameDlg::askName(const char* prompt, const char* caption, int type)
{
    lb_name->setText(fromLatin1(prompt ? prompt : namedText("lb_name")));
    setWindowTitle(fromLatin1(caption ? caption : namedText("lb_manualEntry")));
    return askNewName(type);
}

int TNameDlg::askNewName(int type)
{
    typeId = type;
    // The name of a kind is checked on OK, which tells when it is too long; free text is held to
    // the field as it is typed.
    tf_name->setMaxLength(type != 0 ? kUnboundedLength : kNameSize - 1);
    return runModal(*this);
}

void TNameDlg::showEvent(QShowEvent* event)
{
    const QPoint cursor = QCursor::pos();
    // Centres the dialog on the cursor: at width 366 and cursor x 500 the left edge lands at 317.
    move(cursor.x() - width() / 2, cursor.y() - height() / 2);
    // Starts as cancelled, so only a successful OK has to change the result.
    accepted = 0;
    cancelled = 1;
    newName[0] = '\0';
    lb_error->clear();
    tf_name->setText(fromLatin1(initialName));
    if (initialName[0])
        tf_name->selectAll();
    tf_name->setFocus();
    QDialog::showEvent(event);
}

void TNameDlg::bt_okClick()
{
    // Has to pass first: the checks below and newName work on Latin-1 bytes, which cannot hold
    // other characters.
    if (!acceptLatin1Texts(this))
        return;
    const QByteArray text = toLatin1(tf_name->text());
    if (const char* refusal = typeId != 0 ? nameLengthRefusal(text.constData()) : nullptr) {
        lb_error->setText(fromLatin1(refusal));
        return;
    }
    if (typeId != 0 && nameExists(text.constData())) {
        lb_error->setText(fromLatin1(namedText("lb_thisNameAlreadyExist")));
        return;
    }
    copyText(newName, text.constData());
    accepted = 1;
    cancelled = 0;
    accept();
}

void TNameDlg::reject()
{
    newName[0] = '\0';
    cancelled = 1;
    accepted = 0;
    QDialog::reject();
}

bool TNameDlg::nameExists(const char* text) const
{
    // name points into stored, which therefore has to live until the lookup ends.
    const std::string stored = storedObjectName(text);
    const char* name = stored.c_str();
    // Confirming the initial name unchanged is allowed, even though a lookup may find the object
    // that carries it.
    if (std::strcmp(name, initialName) == 0)
        return false;
    Database& db = database();
    switch (typeId) {
    case kScenario:
        return db.getScenario(name) != nullptr;
    case kEntity:
        return hasEntityNamed(name);
    case kLogic:
        return db.logics.find(name, nullptr) != nullptr;
    case kKnowledge:
        return db.knowledges.find(name, nullptr) != nullptr;
    case kModel:
        return db.models.find(name, nullptr) != nullptr;
    case kGraph:
        return db.graphs.find(name, nullptr) != nullptr;
    case kPattern:
        return db.patterns.find(name, nullptr) != nullptr;
    case kSqlDb:
        return db.sqlDbs.find(name, nullptr) != nullptr;
    // Kinds without a lookup here accept a repeated name.
    default:
        return false;
    }
}
