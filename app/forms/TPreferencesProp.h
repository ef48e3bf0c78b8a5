#pragma once

#include <QDialog>

#include <cstddef>
#include <span>

class ColorButton;
class FileEdit;
class FormRows;
class Preferences;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
struct KeyedText;

// "Software Preferences": the one editor of the preferences record. Made once, it lives for the
// run; every activation fills it from the record, Save writes it back and to "default.db".
class TPreferencesProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 380;
    static constexpr int kCompilationPage = 2;

    explicit TPreferencesProp(Preferences& record, QWidget* parent = nullptr);

    // Remembers the page (a negative one keeps the last) and shows the dialog modally.
    void showPage(int page);
    // The page of the next show; a negative one keeps the last.
    void setPage(int page);

    void LoadPreferences();
    void FormShow();
    void PageCtrlChange();
    void btn_OKClick();
    void btn_CancelClick();
    void btn_HelpClick();
    void cb_compilerVersionChange();
    void tf_CompNameChange();
    void bt_textColorClick();
    void bt_backColorClick();
    void bt_fontsClick();
    void bt_langEditorClick();
    void BitBtn2Click();
    void cb_shdolanClick();
    void updateEnabledState();

    QTabWidget* PageCtrl;
    QTabWidget* ts_shdmem;

    FileEdit* tf_DbPath;
    FileEdit* tf_RepPath;
    FileEdit* tf_GenPath;
    FileEdit* tf_PlgPath;
    FileEdit* tf_SptPath;
    FileEdit* tf_LibPath;
    FileEdit* tf_MdlPath;
    FileEdit* tf_RunPath;
    FileEdit* tf_SnrPath;
    FileEdit* tf_VldPath;
    FileEdit* tf_ImpPath;

    QLineEdit* tf_DbName;
    QLineEdit* tf_RpName;
    QCheckBox* cb_DbAutoLoad;
    QCheckBox* cb_RpAutoLoad;
    QCheckBox* cb_DbAutoBack;
    QComboBox* cb_ShowRep;
    QComboBox* cb_autoSave;
    QCheckBox* cb_saveGen;
    QComboBox* cb_packaging;
    QCheckBox* cb_checkUpdates;
    QCheckBox* cb_cgenDef;

    FileEdit* tf_CompName;
    FileEdit* tf_LinkName;
    QComboBox* cb_compilerVersion;
    QCheckBox* cb_os64;
    QLabel* lb_CompErr;
    QLabel* lb_LinkErr;

    QCheckBox* cb_shdomem;
    QLineEdit* tf_maxEnt;
    QLineEdit* tf_simGuiEvt;
    QLineEdit* tf_guiSimEvt;
    QSlider* tb_hiFade;
    QLineEdit* tf_maxIterp;
    QCheckBox* cb_shdolan;
    QLineEdit* tf_gPort;
    QLineEdit* tf_gIp;
    QPushButton* BitBtn2;
    QLineEdit* tf_sPort;
    QLineEdit* tf_sIp;
    QCheckBox* cb_shostUnix;

    QComboBox* cb_gisViewer;
    QCheckBox* cb_ctrlMove;
    QCheckBox* cb_codeInsight;
    QCheckBox* cb_codeColor;
    QCheckBox* cb_codeIndent;
    QLineEdit* tf_tabSize;
    QLineEdit* tf_mLength;
    ColorButton* bt_textColor;
    ColorButton* bt_backColor;
    QPushButton* bt_fonts;
    FileEdit* tf_globeSkin;
    QLineEdit* tf_globeShape;
    QCheckBox* cb_hasDaylight;
    QCheckBox* cb_hasTerminator;

    QCheckBox* cb_ToolRepeat;
    QCheckBox* cb_ShowHint;
    QComboBox* cb_dkbehav;
    QCheckBox* cb_RClickSel;
    FileEdit* tf_language;
    QCheckBox* cb_chinaFt;
    QPushButton* bt_langEditor;
    QCheckBox* cb_defSkin;
    QCheckBox* cb_gridMode;
    QCheckBox* cb_gridSnap;
    QLineEdit* tf_gridSize;

    QComboBox* cb_proftype;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;

    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPaths(FormRows& rows, QWidget* page);
    void buildDatabase(FormRows& rows, QWidget* page);
    void buildCompilation(FormRows& rows, QWidget* page);
    void buildRuntime(FormRows& rows, QWidget* page);
    void buildEditors(FormRows& rows, QWidget* page);
    void buildForms(FormRows& rows, QWidget* page);
    void buildProfiles(FormRows& rows, QWidget* page);
    void connectHandlers();

    void fromObject(const Preferences& record);
    void toObject(Preferences& record);
    // Every text fits its record field in Latin-1; otherwise shows which does not, gives it
    // the focus and returns false.
    bool acceptTexts();
    // Shows that the control's text does not fit a field of size bytes and focuses it.
    static void refuseLongText(QWidget* control, size_t size);
    // A change that takes effect only after a restart.
    bool needsRestart() const;
    void showValidity();

    Preferences& record_;
    int page_ = 0;
};

// The dialog's interface texts: the Label pairs in byte order of their keys, then the Hint pairs.
std::span<const KeyedText> preferencesPropTexts();
