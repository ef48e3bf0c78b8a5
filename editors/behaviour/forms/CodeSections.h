#pragma once

#include <vector>

class BaseObj;
class FormRows;
class QTabWidget;
class TExtendEdit;

// A new page of the tabs holding a code editor of that name.
TExtendEdit* addPageEditor(FormRows& rows, QTabWidget* tabs, const char* page, const char* name);

// The names of the code pages in a form; a form without a definitions page names none.
struct CodePageNames {
    const char* definitions;
    const char* declarations;
    const char* initialization;
    const char* methods;
    const char* help;
    const char* methodsEditor = "SrcCode";
};

// The code pages of a definition or a context: "Definitions" (section 1), "Declarations"
// (section 4), "Initialization" (section 2), "Methods" (section 3), and the help page with the
// description; a group's have no definitions page.
struct CodeSections {
    static constexpr CodePageNames kDefinitionPages{"TabSheet1", "Variables", "TabSheet2", "TabSheet3", "TabSheet4"};

    // Adds the pages to the tabs, after the ones they hold; completion on in the code editors.
    void build(FormRows& rows, QTabWidget* tabs, const CodePageNames& names = kDefinitionPages);
    void fill(BaseObj& object);
    void store(BaseObj& object);
    // The code editors tell code insight the generated class and the runtime class of their code.
    void setContexts(const char* generated, const char* runtimeClass);
    // The code editor of the pages after the first, in their order; null for another page.
    TExtendEdit* pageEditor(int page) const;

    TExtendEdit* IncDef = nullptr;
    TExtendEdit* VarDef = nullptr;
    TExtendEdit* InitCode = nullptr;
    TExtendEdit* SrcCode = nullptr;
    TExtendEdit* HelpDef = nullptr;

private:
    std::vector<TExtendEdit*> codeEditors() const;
};
