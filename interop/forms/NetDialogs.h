#pragma once

// What the dialogs of the network managers and of their items share: the rate box, the owner
// entity list, the drop-down lists, the code pages with their default texts, the number boxes,
// the Disabled colour, the settings dialog of a manager and the dialog of one item with its
// General, code and help pages.

#include <QSignalBlocker>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "database/forms/BoundDialog.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"

class BaseObj;
class BWin;
class CodeItem;
class CycleRate;
class FormRows;
class NetManager;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QString;
class QWidget;

// A period that sets no cycle: "Choose..." (-1), or one at least 99999999 cycles ("On Event",
// "Manual", an empty text, a zero frequency).
bool rateUnset(const CycleRate& rate);

// A rate box as designed: "Choose..." and an empty list until it is filled. manual: the list
// offers "Manual" too.
RateControls* addRateBox(FormRows& rows, QWidget* parent, const RateControls::Names& names, bool manual);

// The entities of the current scenario that are not external, by name, the owner's entry
// chosen; empty without a current scenario.
void fillOwners(QComboBox* list, const char* owner);
// The name of the chosen entry's entity while the current scenario still holds it; else empty.
std::string chosenOwner(const QComboBox* list);

// A drop-down list of fixed items, each carrying the value it stands for.
struct Choice {
    const char* text;
    int value;
};
QComboBox* choiceList(FormRows& rows, QWidget* parent, const char* name, std::initializer_list<Choice> items);
// The item of the value chosen; none when no item has it.
void showChoice(QComboBox* list, int value);
// The chosen item's value; fallback while none is chosen.
int chosenValue(const QComboBox* list, int fallback);

// The text with every blank removed, as Latin-1.
std::string withoutBlanks(const QString& text);
// The text into a fixed field, cut so that the terminator fits.
template <std::size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

// The box's text into a fixed field of size bytes; a longer text is cut and the cut logged
// under the form's name.
void storeBoxText(char* field, std::size_t size, const QLineEdit* box, const char* form);
template <std::size_t N>
void storeBoxText(char (&field)[N], const QLineEdit* box, const char* form)
{
    storeBoxText(field, N, box, form);
}

// The decimal number the box starts with (leading blanks and one sign accepted, 0 without
// digits); false when it lies outside lowest .. highest.
bool leadingNumber(const QLineEdit* box, long long lowest, long long highest, long long& value);

// A check box coloured as info while checked, as a button otherwise.
void showDisabledColour(QCheckBox* box);

// Blocks the signals of the form's controls while it lives: filling them fires no handler.
class QuietControls {
public:
    explicit QuietControls(QWidget* form);

private:
    std::vector<QSignalBlocker> blocked_;
};

// An editor over a code text: shown as the text, or the default while it holds none; stored
// as no text when it holds the default or fewer than two characters.
struct CodeText {
    TExtendEdit* editor;
    CodeItem* text;
    const char* defaultText;
};
void showCode(const CodeText& code);
void storeCode(const CodeText& code);

// The settings dialog of a network manager, the manager's window while it is open. A close by
// the main window stores nothing.
class NetManagerDialog : public BoundDialog {
    Q_OBJECT
public:
    void closeForm() override;

protected:
    NetManagerDialog(BWin& manager, QWidget* parent);

    // Becomes the manager's window when it has none; true when it just did.
    bool bindOnShow();
    bool alive() const override;

private:
    BWin& manager_;
};

// The dialog of one item of a network manager, taken from the current attachment when shown:
// the General page (name, owner entity, import and export), the declarations, initialization,
// runtime and help pages, and OK, Apply, Cancel and Help. The page shown last by a dialog of
// the kind is shown again. A dialog closed by the main window stores nothing.
class NetItemDialog : public BoundDialog {
    Q_OBJECT
public:
    struct Kind {
        int type;                  // the item's type id
        const char* section;       // of the interface texts
        const char* captionKey;    // the caption's key and section
        const char* classSuffix;   // of the item's generated class
        const char* runtimeClass;  // the class code insight falls back to
        int helpContext;
        Exchange exchange;         // the exchange file
    };

    void closeForm() override;
    void objectReleased() override { dropObject(); }

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QLineEdit* tf_name;
    QComboBox* cb_entlist;
    QPushButton* bt_SktImport;
    QPushButton* bt_SktExport;
    QPushButton* btn_ok;
    QPushButton* btn_apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;
    CodeSections code;

protected:
    // lastPage: the page index the dialogs of the kind share, -1 for none.
    NetItemDialog(const Kind& kind, int& lastPage, QWidget* parent);

    // The General page filled by the dialog, the others built; then the buttons below.
    void finishForm(FormRows& rows);
    BaseObj* item() const { return item_; }

    // The item's own controls from the item, and back; false (the message shown) when they
    // are refused, and then nothing is stored.
    virtual void loadOwn() = 0;
    virtual bool storeOwn() = 0;
    // The item read from the file and written to it; true when done.
    virtual bool importItem(const char* path) = 0;
    virtual bool exportItem(const char* path) = 0;
    // After an import, whichever way it went.
    virtual void imported() {}
    // Export: the file picked, proposed after the item, written; a success in the output pane.
    virtual void exportClicked();
    // The manager holding the item.
    virtual NetManager& manager() const = 0;

    void loadItem();
    // Checks and stores; false when refused.
    bool storeItem();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool alive() const override;
    void apply() override { storeItem(); }
    void unbound() override { item_ = nullptr; }

private:
    void btn_okClick();
    void btn_applyClick();
    void pageChange();
    void bt_SktImportClick();
    // The name typed, unless another item of the manager has it.
    void renameItem();

    const Kind& kind_;
    int& lastPage_;
    BaseObj* item_ = nullptr;
};
