#pragma once

#include <QDialog>

#include <cstdint>
#include <initializer_list>

class ColorButton;
class DbOptions;
class FileEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class FormRows;
class TExtendEdit;

// The settings window of the loaded database: it edits the database's options. Every control
// is filled from the options each time the window is shown; Save writes them back and to the
// options file, and applies what takes effect at once.
class TDbProp : public QDialog {
    Q_OBJECT
public:
    // mapBeat: the main window's map timer, whose interval follows the map refresh rate.
    explicit TDbProp(QTimer* mapBeat, QWidget* parent = nullptr);

    void LoadOptions();
    // Copies every control into the options and writes them; false when a text cannot be
    // stored (nothing is copied then).
    bool saveOptions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCompilation(FormRows& rows, QWidget* page);
    void buildLink(FormRows& rows, QWidget* page);
    void buildRuntime(FormRows& rows, QWidget* page);
    void buildConfigure(FormRows& rows, QWidget* page);
    void buildMap(FormRows& rows, QWidget* page);
    void buildOptions(FormRows& rows, QWidget* page);
    TExtendEdit* buildEditor(FormRows& rows, QWidget* page, const char* name, const char* label,
                             const char* example);
    void connectRules();

    void fromObject(DbOptions& options);
    void toObject(DbOptions& options);
    // Every path of the controls fits its option field; otherwise shows which does not, gives
    // it the focus and returns false.
    bool acceptPathLengths();
    void showGridSteps(const DbOptions& options);
    void followMonitor();
    void updateEnabledState();
    bool integrationTimeMissing() const;
    void enable(std::initializer_list<const char*> names, bool on);

    void btn_OKClick();
    void btn_CancelClick();
    void btn_HelpClick();
    void cb_SlaveClick();
    // Asks before switching the database between one shared and per-scenario catalogs or
    // terrains; a No puts the combo back on the database's mode.
    void cb_singleCatChange();
    void cb_singleTerChange();
    void askModeChange(QComboBox* combo, uint16_t current, const char* title, const char* toSingle,
                       const char* toMultiple, int (*apply)(bool));
    void firstDialogFolder(FileEdit* edit);

    // The item data of a coordinate combo: the kind of WCoord and the decimal-degrees flag.
    static int coordItem(int kind, int decimal) { return kind | decimal << 8; }
    static void addCoordItems(QComboBox* combo);
    // Kind 0 shows "X-Y", kind 2 "Lat-Lon" or "LL Decimal"; any other kind leaves the combo.
    static void showCoord(QComboBox* combo, int kind, int decimal);
    static void readCoord(const QComboBox* combo, int& kind, int& decimal);

    QTimer* mapBeat_;
    QTabWidget* PageControl;

    FileEdit* tf_CompName;
    QToolButton* bt_CompDef;
    QLineEdit* tf_CompOpt;
    QLineEdit* tf_CompInc;
    QLineEdit* tf_CompPath;
    QCheckBox* cb_debug;
    QComboBox* cb_optimize;
    QCheckBox* cb_GlbOptimize;
    QLabel* lb_info;

    FileEdit* tf_LinkName;
    QToolButton* bt_LinkDef;
    QLineEdit* tf_LinkOpt;
    QLineEdit* tf_LinkPath;
    QLineEdit* tf_LinkInc;
    QLineEdit* tf_LinkIgn;
    QComboBox* cb_MFC;
    QComboBox* cb_OUT;

    FileEdit* tf_SimPath;
    QLineEdit* tf_SimName;
    QComboBox* cb_rt_mode;
    QLineEdit* tf_rtcFreq;
    QLineEdit* tf_intTime;
    QLineEdit* tf_clockFreq;
    QComboBox* cb_rtcAccuracy;
    QComboBox* cb_rtcOverrun;
    QComboBox* cb_rtcStart;
    QCheckBox* cb_Slave;
    QCheckBox* cb_reducedDb;

    QComboBox* cb_gen_type;
    QCheckBox* cb_preprocess;
    QCheckBox* cb_MdlOptimize;
    QCheckBox* cb_FeaOptimize;
    QCheckBox* cb_SptOptimize;
    FileEdit* tf_symbols;
    FileEdit* tf_2525b;

    QComboBox* cb_wcoord;
    QCheckBox* cb_mcoord;
    QComboBox* cb_mtypes;
    QCheckBox* cb_aspectll;
    QCheckBox* cb_ssDyn;
    QCheckBox* cb_pacific_map;
    QLineEdit* tf_guiFreq;
    ColorButton* bkg_color;
    QComboBox* cb_gridType;
    QLineEdit* tf_gridX;
    QLabel* ut_gridX;
    QLineEdit* tf_gridY;
    QLabel* ut_gridY;
    ColorButton* bt_gridColor;
    QComboBox* cb_zoomMode;
    QLineEdit* tf_zoomSpeed;
    QLineEdit* tf_zoomPrec;

    QCheckBox* cb_Monitor;
    QCheckBox* cb_Seq_Log;
    QCheckBox* cb_Evt_Log;
    QCheckBox* cb_FastTrace;
    QCheckBox* cb_watchers;
    QCheckBox* cb_MovingEnt;
    QCheckBox* cb_RtIntfc;
    QCheckBox* cb_RtEntHdl;
    QComboBox* cb_singleCat;
    QComboBox* cb_singleTer;
    QLineEdit* tf_url;

    TExtendEdit* EnvVar;
    TExtendEdit* ExtraCmd;

    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};
