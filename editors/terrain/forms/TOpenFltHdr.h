#pragma once

#include <QDialog>

#include <array>

#include "editors/terrain/OpenFltHeader.h"

class OpenFltLayer;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The header values of one OpenFlight record, read-only, one window for the whole run.
class TOpenFltHdr : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 5973;

    explicit TOpenFltHdr(QWidget* parent = nullptr);

    // Shows the record's header modally, captioned with its name; returns when it is closed.
    void setObject(const OpenFltLayer& record);

    QTabWidget* PageControl1;
    std::array<QLineEdit*, kOpenFltHeaderEdits> edits;
    QPushButton* bt_close;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    const OpenFltLayer* record_ = nullptr;
};
