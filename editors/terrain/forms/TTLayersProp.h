#pragma once

#include <array>
#include <vector>

#include <QPointer>

#include "database/forms/BoundDialog.h"
#include "editors/terrain/LayersEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class ScnRep;

// The terrain layers dialog of the current scenario, one for the whole run: one page per layer
// kind, only the page it was opened for on show. Its pages' commands change the layers at once;
// OK and Apply store the option controls.
class TTLayersProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TTLayersProp(QWidget* parent = nullptr);

    // Selects the page of the layer kind code (another code keeps the page) and shows the dialog
    // modally.
    void showLayerPage(int layerType);
    // The layer kind code of the page shown.
    int page() const;
    LayersEditor& editor() { return editor_; }
    void objectReleased() override { dropObject(); }

    // The shared controls of a page; null where the page has none.
    struct PageControls {
        QWidget* page = nullptr;
        QLineEdit* file = nullptr;
        QToolButton* browse = nullptr;
        QListWidget* list = nullptr;
        QComboBox* system = nullptr;
        std::array<QLineEdit*, 4> corners{};
        QCheckBox* hide = nullptr;
        QPushButton* clear = nullptr;
        QToolButton* save = nullptr;
        QScrollBar* lod = nullptr;
        QCheckBox* autoLod = nullptr;
        std::array<QLabel*, 3> lodLabels{};
    };
    const PageControls& controls(int page) const { return pages_[page]; }

    QTabWidget* LayersCtrl;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool alive() const override;
    void apply() override { storeValues(); }
    void unbound() override;

private:
    void makePage(class FormRows& rows, int page);
    void loadValues();
    void storeValues();
    // The page's file field, list, corner fields and LOD bar from its layer.
    void fillShared(int page);
    void showCoords(int page);
    std::vector<bool> ticks(int page) const;
    void listChanged(int page);
    void listClicked(int page, int row);
    void browseClicked(int page);
    void clearClicked(int page);
    void lodMoved(int page, int position);
    void autoLodClicked(int page);
    void showLodEnabled(int page);
    void btn_OKClick();
    void btn_ApplyClick();
    // Shows a layer's edit window. While this modal dialog is shown the window is its own, so
    // that it takes input beside it; it goes back to its owner when this dialog finishes.
    void showBeside(const char* className);
    void lend(QDialog* window);
    // Every lent window back under its owner, where the registry finds it; the shown ones.
    std::vector<QDialog*> giveBack();

    struct LentWindow {
        QPointer<QDialog> window;
        QPointer<QWidget> owner;
    };
    ScnRep* scenario_ = nullptr;
    std::vector<LentWindow> lent_;
    LayersEditor editor_;
    std::array<PageControls, LayersEditor::kPages> pages_;
};
