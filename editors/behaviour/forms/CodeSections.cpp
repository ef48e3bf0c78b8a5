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

void CodeSections::build(FormRows& rows, QTabWidget* tabs)
{
    IncDef = addPageEditor(rows, tabs, "TabSheet1", "IncDef");
    VarDef = addPageEditor(rows, tabs, "Variables", "VarDef");
    InitCode = addPageEditor(rows, tabs, "TabSheet2", "InitCode");
    SrcCode = addPageEditor(rows, tabs, "TabSheet3", "SrcCode");
    HelpDef = addPageEditor(rows, tabs, "TabSheet4", "HelpDef");
    for (TExtendEdit* editor : {IncDef, VarDef, InitCode, SrcCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
}

void CodeSections::fill(BaseObj& object)
{
    IncDef->set(object.getCode0());
    InitCode->set(object.getCode1());
    SrcCode->set(object.getCode2());
    VarDef->set(object.getCode3());
    HelpDef->set(object.description());
}

void CodeSections::store(BaseObj& object)
{
    object.setCode0(IncDef->code().constData());
    object.setCode2(SrcCode->code().constData());
    object.setCode1(InitCode->code().constData());
    object.setCode3(VarDef->code().constData());
    object.desc.set(HelpDef->code().constData(), Base::defaultDescription());
}

void CodeSections::setContexts(const char* generated, const char* runtimeClass)
{
    for (TExtendEdit* editor : {IncDef, VarDef, InitCode, SrcCode})
        editor->setContextWithClass(generated, runtimeClass);
}

TExtendEdit* CodeSections::pageEditor(int page) const
{
    TExtendEdit* const editors[] = {IncDef, VarDef, InitCode, SrcCode};
    return page >= 1 && page <= 4 ? editors[page - 1] : nullptr;
}
