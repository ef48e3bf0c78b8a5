// The pages of the member code dialog: the editors of the entry's sections on the pages of its
// kind, and the focus that follows the page shown.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "hla/federation/forms/TFedItemProp.h"

namespace {

// A page of the tabs holding the editor, with the control below it when given.
TExtendEdit* editorPage(FormRows& rows, QTabWidget* tabs, const char* page, const char* name,
                        QWidget* below = nullptr)
{
    QWidget* sheet = rows.page(tabs, page);
    // The editor is a child of the sheet from the start, so it lives and dies with its tab page.
    auto* editor = rows.named(new TExtendEdit(sheet), name);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(editor);
    if (below) {
        // buildPages makes the control without a parent; from here the sheet owns it and deletes
        // it.
        below->setParent(sheet);
        auto* row = new QHBoxLayout;
        row->addWidget(below);
        // The stretch takes the spare width, so the control stays at the left at its own size.
        row->addStretch();
        layout->addLayout(row);
    }
    return editor;
}

}  // namespace

QWidget* TFedItemProp::controlBar(FormRows& rows)
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    cb_dparent = rows.hinted(rows.named(new QComboBox(bar), "cb_dparent"));
    cb_dtype = rows.hinted(rows.named(new QComboBox(bar), "cb_dtype"));
    // Editable, so a type that is not in the list can be typed.
    cb_dtype->setEditable(true);
    cb_dname = rows.hinted(rows.named(new QComboBox(bar), "cb_dname"));
    cb_enabled = rows.captioned(new QCheckBox(bar), "cb_enabled");
    cb_spy = rows.captioned(new QCheckBox(bar), "cb_spy");
    // The list type is spelled out because combo boxes and check boxes are different pointer
    // types, from which a bare braced list can't deduce one.
    for (QWidget* control : std::initializer_list<QWidget*>{cb_dparent, cb_dtype, cb_dname, cb_enabled, cb_spy})
        layout->addWidget(control);
    return bar;
}

// Adds the tabs in the order that the page constants and kSections in CodeCtrlChange count on; a
// page put in between shifts the indexes used by showPages and pageChange.
void TFedItemProp::buildPages(FormRows& rows)
{
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    RegDef = editorPage(rows, PageCtrl, "TabSheet1", "RegDef");
    QWidget* runtime = rows.page(PageCtrl, "TabSheet2");
    CodeCtrl = rows.named(new QTabWidget(runtime), "CodeCtrl");
    (new QVBoxLayout(runtime))->addWidget(CodeCtrl);
    bt_codeWizard = rows.captioned(new QPushButton, "bt_codeWizard");
    CodeDef = editorPage(rows, CodeCtrl, "TabSheet3", "CodeDef", bt_codeWizard);
    bt_discoverWizard = rows.captioned(new QPushButton, "bt_discoverWizard");
    DcvrDef = editorPage(rows, CodeCtrl, "TabSheet4", "DcvrDef", bt_discoverWizard);
    RemvDef = editorPage(rows, CodeCtrl, "Remove", "RemvDef");
    cb_uvAuto = rows.captioned(new QCheckBox, "cb_uvAuto");
    UserVal = editorPage(rows, CodeCtrl, "TabSheet5", "UserVal", cb_uvAuto);
    PubDef = editorPage(rows, PageCtrl, "TabSheet6", "PubDef");
    QWidget* help = rows.page(PageCtrl, "TabSheet7");
    HelpCtrl = rows.named(new QTabWidget(help), "HelpCtrl");
    (new QVBoxLayout(help))->addWidget(HelpCtrl);
    VarDef = editorPage(rows, HelpCtrl, "TabSheet8", "VarDef");
    HelpDef = editorPage(rows, HelpCtrl, "TabSheet9", "HelpDef");
}

// Falls back to UserVal for kGui and for a section not listed, so callers get an editor for
// whatever number they pass.
TExtendEdit* TFedItemProp::codeEditor(int section) const
{
    switch (section) {
    case SomEntry::kRegister: return RegDef;
    case SomEntry::kDiscover: return DcvrDef;
    case SomEntry::kCode: return CodeDef;
    case SomEntry::kRemove: return RemvDef;
    case SomEntry::kCall: return PubDef;
    default: return UserVal;
    }
}

// Hides tabs instead of removing them, so the remaining pages keep their indexes and the constants
// stay valid. The runtime and help tabs are not touched here. Needs code_ to be set.
void TFedItemProp::showPages()
{
    const FedItemCode::Pages pages = code_->pages();
    PageCtrl->setTabVisible(kRegisterPage, pages.registerPage);
    PageCtrl->setTabVisible(kParametersPage, pages.parameters);
    CodeCtrl->setTabVisible(kDiscoverPage, pages.discover);
    CodeCtrl->setTabVisible(kRemovePage, pages.remove);
    CodeCtrl->setTabVisible(kGuiPage, pages.gui);
    // Shown and enabled are separate answers: the box can be visible and still refuse a click.
    cb_spy->setVisible(pages.spyShown);
    cb_spy->setEnabled(pages.spyEnabled);
}

// Passes the focus on to the inner tabs for the runtime and help pages, because changing the outer
// page leaves their current index as it was and so gives no signal of its own.
void TFedItemProp::pageChange()
{
    switch (PageCtrl->currentIndex()) {
    case kRegisterPage: RegDef->refocus(); break;
    case kRuntimePage: CodeCtrlChange(); break;
    case kParametersPage: PubDef->refocus(); break;
    default: HelpCtrlChange(); break;
    }
}

void TFedItemProp::CodeCtrlChange()
{
    // Indexed by the position of the tab in CodeCtrl: page 1 gives kDiscover, which codeEditor
    // turns into DcvrDef. Keep it in step with buildPages.
    static constexpr int kSections[] = {SomEntry::kCode, SomEntry::kDiscover, SomEntry::kRemove, SomEntry::kGui};
    const int page = CodeCtrl->currentIndex();
    // The index is -1 when the tab widget has no current page.
    if (page >= 0 && page < static_cast<int>(std::size(kSections)))
        codeEditor(kSections[page])->refocus();
}

void TFedItemProp::HelpCtrlChange()
{
    // Page 0 holds VarDef, which takes the focus; the help text is only painted again.
    if (HelpCtrl->currentIndex() == 0)
        VarDef->refocus();
    else
        HelpDef->repaint();
}
