/*
 * Edits the five code sections of a BaseCode in a tabbed dialog. The first show binds the dialog
 * to currentCode and keeps it in code_; loadCode then fills the editors, and storeCode writes them
 * back for OK, Apply and the base class's apply(). Until that binding succeeds code_ is null, and
 * loading and storing do nothing. The index of the chosen page outlives the dialog in sharedPage,
 * so the next one opens on the same page.
 */
#include "codegen/forms/TCodeProp.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Base.h"
#include "database/BaseCode.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "CodeProp";
constexpr int kHelpContext = 191;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

// Compares addresses only and never reads through code, so it can be asked about a pointer whose
// class has already been deleted.
bool heldByDatabase(const BaseCode* code)
{
    for (const DArray<ClassDef>& section : database().classes.sections)
        for (const ClassDef* cls : section)
            if (&cls->code == code)
                return true;
    return false;
}

} // namespace

int TCodeProp::sharedPage = -1;

TCodeProp::TCodeProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // The order of the calls below is the order of the pages, and pageEditor lists the editors in
    // that same order. A page moved here must move there too.
    auto editor = [&](const char* page, const char* name) {
        QWidget* sheet = rows.page(PageCtrl, page);
        auto edit = rows.named(new TExtendEdit(sheet), name);
        (new QVBoxLayout(sheet))->addWidget(edit);
        markRawBytes(edit);
        edit->setCompletion(true);
        return edit;
    };
    IncDef = editor("TabSheet5", "IncDef");
    VarDef = editor("TabSheet3", "VarDef");
    InlineDef = editor("TabSheet1", "InlineDef");
    InitCode = editor("TabSheet2", "InitCode");
    SrcCode = editor("TabSheet4", "SrcCode");
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // Connected after the pages are made: QTabWidget emits currentChanged when it gets its first
    // page, and pageChange would then overwrite the remembered sharedPage with 0.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TCodeProp::pageChange);
    connect(btn_OK, &QPushButton::clicked, this, &TCodeProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TCodeProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

void TCodeProp::setContextClass(const char* className, const char* ownerText)
{
    for (TExtendEdit* editor : {IncDef, VarDef, InlineDef, InitCode, SrcCode})
        editor->setContextWithClass(className, ownerText);
}

void TCodeProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    if (auto main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
    // A dialog that is hidden and shown again keeps its code; loading again would throw away text
    // not yet stored.
    if (isBound())
        return;
    BaseCode* code = currentCode;
    if (!code || !heldByDatabase(code)) {
        closeSoon();
        return;
    }
    if (!bind(code->editor))
        return;
    // Set only after bind succeeds, because loadCode, storeCode and alive take a non-null code_ as
    // the sign that there is a code to work on.
    code_ = code;
    loadCode();
    if (sharedPage >= 0)
        PageCtrl->setCurrentIndex(sharedPage);
}

bool TCodeProp::alive() const
{
    return code_ && heldByDatabase(code_);
}

void TCodeProp::loadCode()
{
    if (!code_)
        return;
    // Section numbers do not follow the page order: 0 is IncDef, 1 InitCode, 2 SrcCode, 3 VarDef
    // and 4 InlineDef. storeCode must use the same pairs, or sections would trade their texts.
    IncDef->set(code_->getCode0());
    SrcCode->set(code_->getCode2());
    InitCode->set(code_->getCode1());
    VarDef->set(code_->getCode3());
    InlineDef->set(code_->getCode4());
    const QString owner = fromLatin1(code_->ownerName());
    switch (code_->ownerKind) {
    case kGlobalCode: setWindowTitle(lexical("lb_simulationGlobalCode")); break;
    case kScenarioCode: setWindowTitle(lexical("lb_scenarioClass")); break;
    case kEntityCode: setWindowTitle(QStringLiteral("%1 - %2").arg(lexical("lb_entityClass"), owner)); break;
    case kPlayerCode: setWindowTitle(QStringLiteral("%1 - %2").arg(lexical("lb_playerClass"), owner)); break;
    default: break;
    }
    // An owner that is no Base has no lock to respect, so then repositoryMode alone decides.
    auto base = dynamic_cast<const Base*>(code_->owner);
    const bool writable = !(base && base->locked) && !repositoryMode;
    btn_OK->setEnabled(writable);
    btn_Apply->setEnabled(writable);
}

void TCodeProp::storeCode()
{
    if (!code_)
        return;
    code_->setCode0(IncDef->code().constData());
    code_->setCode2(SrcCode->code().constData());
    code_->setCode1(InitCode->code().constData());
    code_->setCode3(VarDef->code().constData());
    code_->setCode4(InlineDef->code().constData());
}

void TCodeProp::btn_OKClick()
{
    if (!isBound())
        return;
    storeCode();
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void TCodeProp::btn_ApplyClick()
{
    if (!isBound())
        return;
    storeCode();
    // Reading back shows what the sections really hold. After a one-character text, which stores
    // nothing, the editor does not keep showing that character.
    loadCode();
    if (MainApp)
        MainApp->refreshAll();
    if (TExtendEdit* editor = pageEditor(PageCtrl->currentIndex()))
        editor->setFocus();
}

void TCodeProp::FormDeactivate(QObject* sender)
{
    if (sender)
        return;
    btn_ApplyClick();
    close();
}

void TCodeProp::closeForm()
{
    if (isVisible())
        close();
}

void TCodeProp::pageChange(int index)
{
    if (TExtendEdit* editor = pageEditor(index))
        editor->refocus();
    sharedPage = index;
}

// Maps a page index to its editor, so 3 gives InitCode, while -1 (no page) and 5 give null, which
// both callers test for.
TExtendEdit* TCodeProp::pageEditor(int index) const
{
    TExtendEdit* const editors[] = {IncDef, VarDef, InlineDef, InitCode, SrcCode};
    return index >= 0 && index < 5 ? editors[index] : nullptr;
}
