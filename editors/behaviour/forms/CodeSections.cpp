/*
 * Builds the code pages of a definition or context dialog and moves their texts between the
 * editors and a BaseObj. build() must run first, since fill() and store() use the editors it
 * creates. IncDef stays null for a form without a definitions page, and the methods here allow for
 * that.
 */
#include "editors/behaviour/forms/CodeSections.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/BaseObj.h"

TExtendEdit* addPageEditor(FormRows& rows, QTabWidget* tabs, const char* page, const char* name)
{
    QWidget* sheet = rows.page(tabs, page);
    auto editor = rows.named(new TExtendEdit(sheet), name);
    (new QVBoxLayout(sheet))->addWidget(editor);
    return editor;
}

void CodeSections::build(FormRows& rows, QTabWidget* tabs, const CodePageNames& names)
{
    if (names.definitions)
        IncDef = addPageEditor(rows, tabs, names.definitions, "IncDef");
    VarDef = addPageEditor(rows, tabs, names.declarations, "VarDef");
    InitCode = addPageEditor(rows, tabs, names.initialization, "InitCode");
    SrcCode = addPageEditor(rows, tabs, names.methods, names.methodsEditor);
    HelpDef = addPageEditor(rows, tabs, names.help, "HelpDef");
    // HelpDef is left out, as it holds a description and not code.
    for (TExtendEdit* editor : codeEditors()) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
}

// The order must match the order in which build() adds the pages, because pageEditor finds an
// editor by its position here.
std::vector<TExtendEdit*> CodeSections::codeEditors() const
{
    std::vector<TExtendEdit*> editors;
    if (IncDef)
        editors.push_back(IncDef);
    for (TExtendEdit* editor : {VarDef, InitCode, SrcCode})
        editors.push_back(editor);
    return editors;
}

void CodeSections::fill(BaseObj& object)
{
    if (IncDef)
        IncDef->set(object.getCode0());
    InitCode->set(object.getCode1());
    SrcCode->set(object.getCode2());
    // The section numbers do not follow the page order: declarations are code 3 although their
    // page precedes initialization.
    VarDef->set(object.getCode3());
    HelpDef->set(object.description());
}

void CodeSections::store(BaseObj& object)
{
    if (IncDef)
        object.setCode0(IncDef->code().constData());
    object.setCode2(SrcCode->code().constData());
    object.setCode1(InitCode->code().constData());
    object.setCode3(VarDef->code().constData());
    object.desc.set(HelpDef->code().constData(), Base::defaultDescription());
}

void CodeSections::setContexts(const char* generated, const char* runtimeClass)
{
    for (TExtendEdit* editor : codeEditors())
        editor->setContextWithClass(generated, runtimeClass);
}

// Expects one page ahead of those from build(). Page 2 gives VarDef when IncDef exists and
// InitCode when it does not; page 0 and the help page give null.
TExtendEdit* CodeSections::pageEditor(int page) const
{
    const std::vector<TExtendEdit*> editors = codeEditors();
    return page >= 1 && page <= int(editors.size()) ? editors[size_t(page - 1)] : nullptr;
}
