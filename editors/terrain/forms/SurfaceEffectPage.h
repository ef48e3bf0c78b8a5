#pragma once

// The page on which the elevation and wire-frame dialogs raise a hill or dig a cavity of an
// altitude and a radius around a point picked on the map.

class FormRows;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

struct SurfaceEffectControls {
    QComboBox*& cb_seType;
    QLineEdit*& tf_seAlt;
    QLineEdit*& tf_seArea;
    QToolButton*& sb_xymanual;
    QLabel*& lb_seLat;
    QLabel*& lb_seLon;
    QPushButton*& bt_seApply;
};

// The page "TabSheet2" of the dialog's pages, its controls handed back through the references.
void makeSurfaceEffectPage(FormRows& rows, QTabWidget* pages, SurfaceEffectControls controls);
