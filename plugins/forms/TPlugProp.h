#pragma once

// The Plugin Editor: for each map-drawing slot of the loaded database, the shared object the
// workstation calls (the "MAP" pages) and the library the simulation links (the "SIM" pages).
// It edits the live set: every choice loads, unloads or renames at once; Save writes the file,
// Cancel and Escape only close.

#include <QDialog>

#include <string>
#include <vector>

class Plugin;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

struct PlugRow {
    const char* page;       // "Graphics", "Layers", "Terrain" or "GUI"
    const char* label;      // on "MAP" and "Other"
    const char* simLabel;   // on "SIM"
    int slot;
    const char* dllField;
    const char* dllDelete;
    const char* libField;   // null: no library row
    const char* libDelete;
    const char* failure;    // the text when no entry point is bound after a choice
};

// The rows in their pages' order.
extern const std::vector<PlugRow> kPlugRows;

class TPlugProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 482;

    explicit TPlugProp(QWidget* parent = nullptr);

    // The fields from the set: each shared object and library name, a field red when its slot's
    // last load failed.
    void copyIn();
    // The name as a field shows it: with "Show Full Paths", a shared object in the plug-in
    // folder, a ".lib" in the library folder, a name with a folder as it is; else the file part.
    // A ".dll" is shown as the ".so" it is loaded as.
    std::string shownPath(const char* name) const;
    // A row's choices, as after the browse dialog confirmed them.
    void chooseDll(const PlugRow& row, const std::string& chosen);
    void chooseLib(const PlugRow& row, const std::string& chosen);

    QTabWidget* PageCtrl;
    QCheckBox* cb_showFullPath;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makePage(const char* tab, bool sim);
    void addRow(QWidget* page, const PlugRow& row, bool sim);
    void browseDll(const PlugRow& row);
    void browseLib(const PlugRow& row);
    void btn_SaveClick();
    QLineEdit* field(const char* name) const;
};

// The editor as the start-up form "TPlugProp" of the owner.
void addPluginEditor(QWidget* owner);
