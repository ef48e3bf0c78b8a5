#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "database/forms/BoundDialog.h"

class BaseObj;
class BhvRep;
class Canvas;
class ColorButton;
class EntRep;
class GfxObjList;
class FileEdit;
class FormRows;
class Thumbnail;
struct Ent3dModel;
class QAbstractButton;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class UpDown;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class ReactionPage;
class TExtendEdit;

// The property dialog of an entity, a catalog entry or a player: one per entity, made when the
// entity is opened and released when it closes. It edits the workspace's current entity.
class TEntProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kPickRequester = 1952;

    explicit TEntProp(QWidget* parent = nullptr);
    // A pick still asked for goes with the dialog.
    ~TEntProp() override;

    // The opening: the entity is the current entity for its time; its open dialog is taken, or
    // a new one is made and registered as owned; then shown, raised and focused.
    static void open(EntRep* entity);

    // The page shown last by any entity dialog; -1 before the first.
    static int lastPage;

    EntRep* entity() const { return entity_; }
    void loadEntity();
    void apply() override;
    void loadCode();
    void loadPosition();
    // The map's release of the position selector: the entity moves to the screen point at once.
    void positionPicked(int x, int y);
    // The position selector: the dialog hides while the map picks a point for it.
    void sb_xymanualClick();
    // The map's release of that pick: the picked point taken.
    void onMapPick();
    // Apply and close, when called with no sender; the framework's deactivation changes nothing.
    void FormDeactivate(QObject* sender);
    // The symbol preview of the Aspect page.
    void drawThumbnail(Canvas& canvas) const;
    // The item of cb_symbType of a symbol type code, and the code of the item shown.
    void setSymbolTypeIndex(int code);
    int symbolTypeCode() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void unbound() override;

private:
    // The frame (TEntProp.cpp).
    void buildCodePage(FormRows& rows);
    void showPagesForType();
    void setCaptions();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick();
    void pageChange();
    void CodeCtrlChange();
    // The code editors' code-insight context: the generated class and its context class.
    void setCodeContext(const char* className, const char* contextName);
    void bt_importClick();
    void bt_exportClick();
    void bt_planClick();
    void updateEnabledState();
    // Neither the entity is locked nor the repository shown.
    bool editable() const;

    // The General page (TEntPropGeneral.cpp).
    void buildGeneral(FormRows& rows);
    void buildInitial(FormRows& rows, QGroupBox* group);
    void buildOptions(FormRows& rows, QGroupBox* group);
    void loadGeneral();
    void loadMotion();
    void loadOptions();
    // A typed number the dialog stores: its edit, its value once stored and its range.
    struct TypedNumber {
        QLineEdit* edit;
        double stored;
        double lowest;
        double highest;
        double shownPerStored;
    };
    // The numbers that Apply would store but that are not finite or lie outside their range,
    // in the page's order.
    std::vector<TypedNumber> refusedNumbers() const;
    // False with the message shown and the edit focused when a typed number is refused.
    bool numbersAccepted();
    void applyGeneral();
    void applyPosition();
    void applyOptions();
    void showAltitude();
    void cb_AltChange();
    void cb_HdgChange();
    void cb_SpdChange();
    void onAltDone();
    void onHdgDone();
    void onSpdDone();
    void cb_clampedClick();
    void bt_changeClassClick();
    void bt_editClassClick();
    void cb_catRefClick();
    void cb_lockedClick();
    void cb_disabledClick();
    void setClassName(const char* text);
    bool isPlayer() const;

    // The unit and track groups (TEntPropUnit.cpp).
    void buildUnit(FormRows& rows);
    void buildTracks(FormRows& rows);
    void loadUnit();
    void loadTrack();
    void resetFutureTrack();
    void applyUnitAndTrack();
    void cb_isUnitClick();
    void cb_uStateChange();
    // An entity of the scenario that may join this unit: not this one, in no unit, not a
    // member, and not a unit this one belongs to.
    bool offeredAsMember(const EntRep* candidate) const;
    void bt_umbrAddClick();
    void bt_umbrDelClick();
    void pb_uMasterClick();
    // The track is made when missing and switched on, or switched off when present.
    void setTrackOn(bool on);
    void cb_htonClick();
    void cb_ftonClick();

    // The Reaction page (TEntPropReaction.cpp) and its command files.
    void buildReaction(FormRows& rows);
    void bt_cmd_exportClick();
    void bt_cmd_importClick();

    // The Behaviors and Models pages (TEntPropBehaviours.cpp).
    void buildBehaviours(FormRows& rows);
    void buildModels(FormRows& rows);
    void loadBehaviours();
    // The button and a double click in the view act alike.
    void actsOn(QAbstractButton* button, QAbstractItemView* view, const std::function<void()>& act);
    // A click in a list: the selection of its partner is cleared, the buttons set.
    void listClicked(QAbstractItemView* partner, std::initializer_list<QWidget*> off,
                     std::initializer_list<QWidget*> on);
    // The definition of the offered row is attached with an entry point, then all is loaded.
    void attachOffered(QListWidget* offered, const GfxObjList& definitions,
                       BhvRep* (EntRep::*attach)(BaseObj*, int, int, int));
    // The component or data model of the node, unless attached already (taken is told).
    void attachModelItem(QTreeWidget* offered, int kind, const char* taken);
    // The attachment of the row, its dialogs closed, is deleted once the question is answered Yes.
    void detachSelected(QListWidget* selected, GfxObjList EntRep::*kind, const char* question);
    // The attachment of the row in its behaviour dialog, as the current attachment.
    void openAttached(QListWidget* selected, GfxObjList EntRep::*kind);
    // The dialog of the offered definition, made current only while it opens.
    void openOffered(QListWidget* offered, const GfxObjList& definitions, const char* form,
                     const std::function<void(BaseObj*)>& makeCurrent);
    void openModelItem(QTreeWidget* offered, int kind, const char* form);

    // The Aspect page (TEntPropAspect.cpp). The 3D GUI and 3D SIM groups have the same controls.
    struct ModelControls {
        const char* side;  // "gui3d" or "sim3d"
        QComboBox* type = nullptr;
        QLabel* fileLabel = nullptr;
        FileEdit* file = nullptr;
        QLineEdit* scale = nullptr;
        QLineEdit* azim = nullptr;
        QLineEdit* elev = nullptr;
        QLineEdit* roll = nullptr;
        QLineEdit* offx = nullptr;
        QLineEdit* offy = nullptr;
        QLineEdit* offz = nullptr;
    };
    void buildAspect(FormRows& rows);
    QGroupBox* buildModelGroup(FormRows& rows, ModelControls& controls, const char* group, const char* offsets,
                               const char* firstType);
    void buildSymbolGroup(FormRows& rows);
    Ent3dModel& modelOf(const ModelControls& controls) const;
    void loadAspect();
    void loadModel(ModelControls& controls);
    void applyAspect();
    void applyModel(const ModelControls& controls);
    void applyBitmap();
    void tellModelChange();
    void modelTypeChange(ModelControls& controls);
    void modelFileBeforeDialog(ModelControls& controls);
    void modelFileAfterDialog(ModelControls& controls);
    void showModelFile(ModelControls& controls);
    void copyModel(const ModelControls& from, const ModelControls& to);
    void cb_symbTypeChange();
    void cb_symbValueChange(bool byUser);
    void updateBitmapControls();
    void tf_bmpFileBeforeDialog();
    void tf_bmpFileAfterDialog();
    void showBitmapFile();

    EntRep* entity_ = nullptr;
    int model3dChanged = 0;

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QWidget* TabSheet14;
    QWidget* Initialization;
    QWidget* Events;
    QWidget* TabSheet6;
    QWidget* TabSheet4;
    QWidget* TabSheet2;
    QTabWidget* CodeCtrl;
    QWidget* TabSheet12;
    QWidget* TabSheet13;
    QWidget* TabSheet10;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    TExtendEdit* SimDisplay;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
    QPushButton* bt_plan;

    QLineEdit* tf_EntName;
    QLineEdit* tf_Profile;
    QLineEdit* tf_ClassName;
    QToolButton* bt_changeClass;
    QToolButton* bt_editClass;
    QCheckBox* cb_catRef;
    QLabel* lb_catLink;
    QComboBox* cb_catLink;
    QGroupBox* gb_initial;
    QGroupBox* gb_options;
    QGroupBox* gb_unit;
    QGroupBox* gb_hisTrak;
    QGroupBox* gb_futTrak;
    QCheckBox* cb_isUnit;
    QLabel* lb_uState;
    QComboBox* cb_uState;
    QLabel* lb_umbrLst;
    QListWidget* umbrList;
    QPushButton* bt_umbrAdd;
    QPushButton* bt_umbrDel;
    QCheckBox* cb_moveMbr;
    QLabel* lb_uMaster;
    QLineEdit* tf_uMaster;
    QPushButton* pb_uMaster;
    QCheckBox* cb_hton;
    QLabel* lb_httype;
    QComboBox* cb_httype;
    QLabel* lb_httime;
    QLineEdit* tf_httime;
    QLabel* ut_httime;
    QPushButton* bt_htCol;
    QCheckBox* cb_fton;
    QComboBox* cb_fttype;
    QLineEdit* tf_ftestim;
    QLineEdit* tf_ftsteps;
    QPushButton* bt_ftColE;
    QPushButton* bt_ftColS;
    std::vector<QWidget*> futureControls;  // the future track's labels and fields

    ReactionPage* reaction;
    QPushButton* bt_cmd_export;
    QPushButton* bt_cmd_import;
    QTabWidget* pg_xyll;
    QWidget* TabSheet15;
    QWidget* TabSheet16;
    QWidget* sTabSheet1;
    QLineEdit* tf_xy_X;
    QLineEdit* tf_xy_Y;
    QLineEdit* tf_ll_Lat;
    QLineEdit* tf_ll_Lon;
    QLineEdit* tf_lld_Lat;
    QLineEdit* tf_lld_Lon;
    QLineEdit* tf_Alt;
    QComboBox* cb_Alt;
    QLineEdit* tf_TAlt;
    QLabel* Label13;
    QLabel* lb_TAlt;
    QCheckBox* cb_clamped;
    QLineEdit* tf_Hdg;
    QComboBox* cb_Hdg;
    UpDown* bt_ud_hdg;
    QLineEdit* tf_Spd;
    QComboBox* cb_Spd;
    UpDown* bt_ud_spd;
    QToolButton* sb_xymanual;
    QCheckBox* cb_locked;
    QCheckBox* cb_disabled;
    QCheckBox* cb_catalog;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* Button1;

    ModelControls gui3dControls{"gui3d"};
    ModelControls sim3dControls{"sim3d"};
    QToolButton* bt_sim2gui;
    QToolButton* bt_gui2sim;
    QCheckBox* cb_visible;
    QCheckBox* cb_dname;
    QCheckBox* cb_dheading;
    QCheckBox* cb_hdgspd;
    ColorButton* bt_color;
    Thumbnail* img_thumb;
    QComboBox* cb_symbType;
    QLabel* lb_symbValue;
    QComboBox* cb_symbValue;
    QLabel* lb_bmpFile;
    FileEdit* tf_bmpFile;
    QLabel* lb_bmpScale;
    QLineEdit* tf_bmpScale;
    QCheckBox* cb_bmpRotate;
    QCheckBox* cb_dynScale;

    QTabWidget* BhvPageCtrl;
    QWidget* BhvLogics;
    QWidget* BhvKnowledge;
    QListWidget* lb_SelectLogk;
    QToolButton* pb_CDProp;
    QToolButton* pb_CDDel;
    QToolButton* pb_AddLogk;
    QListWidget* lb_AvailLogk;
    QToolButton* pb_DProp;
    QListWidget* lb_SelectKnow;
    QToolButton* pb_CKProp;
    QToolButton* pb_CKDel;
    QToolButton* pb_AddKnow;
    QListWidget* lb_AvailKnow;
    QToolButton* pb_KProp;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox6;
    QGroupBox* GroupBox8;
    QListWidget* lb_SelectModl;
    QToolButton* pb_CCProp;
    QToolButton* pb_CCDel;
    QToolButton* pb_AddComp;
    QToolButton* pb_AddDmod;
    QTreeWidget* lb_AvailComp;
    QToolButton* pb_CProp;
    QTreeWidget* lb_AvailDmod;
    QToolButton* pb_OProp;
};
