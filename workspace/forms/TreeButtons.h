#pragma once

// The buttons under the environment and repository trees, with their hints.

class QWidget;

struct TreeButton {
    const char* name;
    const char* hint;
};

inline constexpr TreeButton kTreeButtonHints[] = {
    {"btn_new", "Create a new Category Instance"},
    {"btn_prop", "Show Selected Category Instance Property Window"},
    {"btn_lock", "Lock/Unlock Selected Category Instance"},
    {"btn_del", "Delete Selected Category Instance"},
    {"btn_fromrep", "Import from Repository"},
    {"btn_torep", "Move to Repository"},
    {"btn_proprep", "Open property window"},
    {"btn_lockrep", "Lock/Unlock selected object"},
    {"btn_delrep", "Delete selected repository object"},
};

// Gives each tree button found under the window its hint.
void setTreeButtonHints(QWidget* window);
