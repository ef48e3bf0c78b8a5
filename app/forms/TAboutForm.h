#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "app/shell/VersionCheck.h"

class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QTabWidget;

// "About...": the product, its version and release, a link to the maker's site, and the online
// version check. Made once, it lives for the run.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 163;
    static constexpr int kWidth = 460;

    explicit TAboutForm(QWidget* parent = nullptr);

    // GETs the version page. Quiet: returns the answer and shows nothing. Otherwise shows the
    // outcome in the message dialogs and returns "". The text lives until the next check.
    const char* checkVersion(bool quiet);

    void activateForm();
    void FormShow();
    void PageCtrlChange();
    void bt_OkClick();
    void btHelpClick();
    void lb_webClick();
    void lb_webMouseEnter();
    void lb_webMouseLeave();

    // The addresses; tests point the check at a server of their own.
    VersionSites sites;

    QTabWidget* PageCtrl;
    QWidget* ts_Product;
    QPushButton* bt_Ok;
    QPushButton* btHelp;
    QLabel* Image1;
    QLabel* sLabelFX1;
    QLabel* lb_ver;
    QLabel* lb_build;
    QLabel* lb_web;
    QNetworkAccessManager* HttpClient;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The version page's body; none when the request failed.
    std::optional<QByteArray> fetchVersionPage();

    std::string answer_;
};
