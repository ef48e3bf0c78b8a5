#pragma once

#include "database/forms/BoundDialog.h"

class BaseCode;
class QTabWidget;
class TExtendEdit;

// "Code Definition": the five code sections of a user class, one page each. Opened on the
// current code, whose window it stays until it closes; OK and Apply only while the class may be
// written.
class TCodeProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TCodeProp(QWidget* parent = nullptr);

    // Gives every editor the code-insight context of the class.
    void setContextClass(const char* className, const char* ownerText);
    // The sections (or their default texts) into the editors, the caption, OK and Apply.
    void loadCode();
    // The editors into the sections; a default text or one shorter than 2 characters stores
    // nothing.
    void storeCode();

    void btn_OKClick();
    void btn_ApplyClick();
    // Called without a sender: applies and closes. A deactivation with a sender does nothing.
    void FormDeactivate(QObject* sender);
    // The main window closing its dialogs: the dialog closes without storing.
    void closeForm() override;

    // The page last chosen in any code dialog; -1 before.
    static int sharedPage;

    QTabWidget* PageCtrl;
    TExtendEdit* IncDef;
    TExtendEdit* VarDef;
    TExtendEdit* InlineDef;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { storeCode(); }
    void unbound() override { code_ = nullptr; }

private:
    void pageChange(int index);
    TExtendEdit* pageEditor(int index) const;

    BaseCode* code_ = nullptr;
};
