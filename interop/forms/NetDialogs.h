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
class QByteArray;
class QCheckBox;
class QColor;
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
// The same for a text made from the box's.
void storeBoxText(char* field, std::size_t size, const QByteArray& text, const QLineEdit* box, const char* form);
template <std::size_t N>
void storeBoxText(char (&field)[N], const QLineEdit* box, const char* form)
{
    storeBoxText(field, N, box, form);
}

// The decimal number the box starts with (leading blanks and one sign accepted, 0 without
// digits); false when it lies outside lowest .. highest.
bool leadingNumber(const QLineEdit* box, long long lowest, long long highest, long long& value);

// The background of a control's text area.
void setBaseColour(QWidget* control, const QColor& colour);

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

// The component names that set the item dialogs of the kinds apart.
struct NetItemNames {
    const char* importButton;
    const char* exportButton;
    const char* applyButton;
    CodePageNames pages;
    bool ownerList;  // the owner entity list cb_entlist
};
inline constexpr NetItemNames kNetItemNames{
    "bt_SktImport", "bt_SktExport", "btn_apply", {nullptr, "TabSheet4", "TabSheet5", "TabSheet2", "TabSheet3", "RunCode"},
    true};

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
        int helpContext;           // 0: Help does nothing
        Exchange exchange;         // the exchange file
        const NetItemNames* names = &kNetItemNames;
    };

    void closeForm() override;
    void objectReleased() override { dropObject(); }

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QLineEdit* tf_name;
    // Null without an owner list.
    QComboBox* cb_entlist;
    // Named after the kind's names.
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
    // After the store of OK and Apply: false (the message shown) keeps the dialog open with
    // what was stored.
    virtual bool checked() { return true; }
    // The window caption once bound: the caption key's text and the name.
    virtual void showTitle();
    // The generated class that code insight is told about.
    virtual std::string contextClass() const;
    // The filter of the exchange files offered.
    virtual const char* exchangeFilter() const { return kind_.exchange.filter; }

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
    // The kind's exchange texts with the filter offered.
    Exchange exchangeTexts() const;

    const Kind& kind_;
    int& lastPage_;
    BaseObj* item_ = nullptr;
};
