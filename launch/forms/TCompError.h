#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTabWidget;
class TExtendEdit;
class TProgressDlg;

// The compile-error list: the build output without its noise lines, and the numbered listings
// of the generated header and code source, to which a click on an error line jumps. Not modal;
// it stays on top.
class TCompError : public QDialog {
    Q_OBJECT
public:
    explicit TCompError(QWidget* parent = nullptr);

    // Empties the three views, so that each page loads afresh when next shown.
    void clear();
    // Shows the window (not modally) on its output page.
    void showList();

    void PageCtrlChange(bool byUser);
    void BldOutputMouseDown(const QPoint& at);
    void BldOutputSelectionChange();
    void btn_CloseClick();
    void btn_CleanClick();
    void btn_HelpClick();

    QTabWidget* PageCtrl;
    QLabel* lb_info;
    TExtendEdit* BldOutput;
    TExtendEdit* BldErrorH;
    TExtendEdit* BldErrorC;
    QPushButton* btn_Close;
    QPushButton* btn_Clean;
    QPushButton* btn_Help;
    TProgressDlg* progress;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadOutput();
    void loadListing(int page);
    void selectPage(int page);
    // The listing's line number in the view: selects "<line>:".
    void showLine(TExtendEdit* view, int line);

    int clickedLine_ = -1;
    int returnPage_ = 0;
    bool selecting_ = false;
};
