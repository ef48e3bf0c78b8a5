#pragma once

class BaseObj;
class FormRows;
class QTabWidget;
class TExtendEdit;

// A new page of the tabs holding a code editor of that name.
TExtendEdit* addPageEditor(FormRows& rows, QTabWidget* tabs, const char* page, const char* name);

// The code pages of a definition or a context: "Definitions" (section 1), "Declarations"
// (section 4), "Initialization" (section 2), "Methods" (section 3), and the help page with the
// description.
struct CodeSections {
    // Adds the five pages to the tabs, after the ones they hold; completion on in the four.
    void build(FormRows& rows, QTabWidget* tabs);
    void fill(BaseObj& object);
    void store(BaseObj& object);
    // The four tell code insight the generated class and the runtime class of their code.
    void setContexts(const char* generated, const char* runtimeClass);
    // The code editor of pages 1 to 4; null for another page.
    TExtendEdit* pageEditor(int page) const;

    TExtendEdit* IncDef = nullptr;
    TExtendEdit* VarDef = nullptr;
    TExtendEdit* InitCode = nullptr;
    TExtendEdit* SrcCode = nullptr;
    TExtendEdit* HelpDef = nullptr;
};
