#pragma once

#include "viewers/forms/TViewerHeaderProp.h"

struct ConfigValue;
class QComboBox;
class ModulesPage;
class QPlainTextEdit;
class QTabBar;
class QTableWidget;
class VwrProduct;

// The dialog of the Triton and SilverLining viewers: hosted or standalone, the header and the
// source of a standalone one, the extra modules, and the product's configuration file edited
// setting by setting. The configuration is read at each activation and dropped at the close.
class TProductProp : public TViewerHeaderProp {
    Q_OBJECT
public:
    void onActivate() override;
    void copyIn() override;
    void cb_typeChange();
    void fillTabs();
    void fillValues();
    void TabCtrlChange(int index);
    // A value typed in the row; a change of letter case alone is not taken.
    void vl_valuesSetEditText(int row, const QString& text);
    // The comments of the row's setting, without their "# ".
    void vl_valuesMouseMove(int row);
    void bt_saveCfgClick();
    void tf_cfgAfterDialog();

    QLabel* lb_type;
    QComboBox* cb_type;
    QLabel* lb_cfg;
    FileEdit* tf_cfg;
    QToolButton* bt_saveCfg;
    QCheckBox* cb_skybox = nullptr;
    QWidget* Configuration;
    QTabBar* TabCtrl;
    QTableWidget* vl_values;
    QPlainTextEdit* mm_desc;
    ModulesPage* Modules;

    int curTab = 0;
    int cfgModified = 0;

    static constexpr const char* kConfigFilter = "Config Files (*.config);;All Files (*)";

protected:
    struct Twin {
        const char* section;
        int helpContext;
        bool skyBox;
        // The filter of the modules' picker.
        const char* moduleFilter;
    };
    TProductProp(QWidget* parent, const Twin& twin);

    VwrProduct* product() const;
    char* headerFile() override;
    bool storeFiles() override;
    void storeOptions() override;
    void askAboutEdits() override;

private:
    void buildGeneral();
    void buildConfiguration();
    // The editor's text into the current path when it holds text and is modified, else the
    // field's path; false when the write failed.
    bool storeEdited(TExtendEdit* editor, QLineEdit* field, char* path);
    // configs into the configuration file; the failure shown with the path.
    bool writeConfig();

    bool filling_ = false;
};

class TTritonProp final : public TProductProp {
    Q_OBJECT
public:
    explicit TTritonProp(QWidget* parent = nullptr);
};

class TSilverLiningProp final : public TProductProp {
    Q_OBJECT
public:
    explicit TSilverLiningProp(QWidget* parent = nullptr);
};
