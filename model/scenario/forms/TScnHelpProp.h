#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TExtendEdit;

// The help window of the current scenario: its description, read only in effect (an edit is
// never written back).
class TScnHelpProp : public QDialog {
    Q_OBJECT
public:
    explicit TScnHelpProp(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onActivate();

    QLabel* lb_info;
    TExtendEdit* HelpDef;
    QPushButton* Button1;
};
