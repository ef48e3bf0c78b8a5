#pragma once

#include "database/forms/BoundDialog.h"

class QFontDialog;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TextRep;

// The text and font of the text note that is the main window's current attachment. One
// dialog per note, reused while it is open; it stays on top of the other windows.
class TUTextProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TUTextProp(QWidget* parent = nullptr);

    TextRep* note() const { return note_; }
    // The main window closing its dialogs: as Cancel, the note keeps its text.
    void closeForm() override;

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QPlainTextEdit* re_Text;
    QPushButton* bt_Ok;
    QPushButton* bt_Cancel;
    QPushButton* bt_Help;
    QPushButton* bt_Font;
    QFontDialog* FontDialog;

protected:
    // FormShow: closes at once unless the current attachment is a text note.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    // The editor's text becomes the note's lines; a text outside Latin-1 is not stored.
    void apply() override;
    void unbound() override;

private:
    void bt_OkClick();
    void bt_HelpClick();
    void bt_FontClick();
    void centreOnMainWindow();

    TextRep* note_ = nullptr;
};

// Registers the dialog as the properties of text notes, also for the find window.
void addTextNoteDialog();
