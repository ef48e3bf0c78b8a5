#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;

// The setup of debug events by where they come from: a form without behaviour of its own, whose
// texts are its own rather than the translator's.
class TDebugEvtProp : public QDialog {
    Q_OBJECT
public:
    explicit TDebugEvtProp(QWidget* parent = nullptr);

    QTabWidget* PageCtrl;
    QPushButton* btn_Close;
    QPushButton* btn_Help;
};
