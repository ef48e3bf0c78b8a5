#pragma once

#include <QDialog>

class Logger;
class QPushButton;
class QTabWidget;

// The reviewer of recorded events and logics: a form without behaviour of its own.
class TReviewerProp : public QDialog {
    Q_OBJECT
public:
    explicit TReviewerProp(QWidget* parent = nullptr);

    QTabWidget* PageCtrl;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

    const Logger* logger() const { return logger_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Logger* logger_ = nullptr;
};
