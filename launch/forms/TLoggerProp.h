#pragma once

#include <QDialog>

#include <vector>

class Logger;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QToolButton;

// The logger's settings and its recorded runs of the current scenario, one line per run.
class TLoggerProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpRecord = 2660;
    static constexpr int kHelpReplay = 2699;

    explicit TLoggerProp(QWidget* parent = nullptr);

    QTabWidget* PageCtrl;
    QWidget* Prop;
    QWidget* Replay;
    QLineEdit* tf_dir;
    QComboBox* cb_freq;
    QCheckBox* cb_fixedFreq;
    QCheckBox* cb_cmdEvents;
    QCheckBox* cb_gfxEvents;
    QCheckBox* cb_rteFeatures;
    QCheckBox* cb_userData;
    QListWidget* cl_list;
    QToolButton* bt_del;
    QPushButton* bt_clean;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

    // The run chosen for replay: an index in the logger's runs, -1 none.
    int chosen() const { return chosen_; }
    // The page the next showing opens on; without one the replay page while replaying, else
    // the record page.
    void openOnPage(QWidget* page) { openingPage_ = page; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildRecordPage(class FormRows& rows);
    QWidget* buildReplayPage(class FormRows& rows);
    void fromObject();
    void fillList();
    void cl_listClickCheck(QListWidgetItem* line);
    void btn_OKClick();
    void btn_HelpClick();
    void bt_delClick();
    void bt_cleanClick();
    // The chosen run follows the runs when one is removed.
    void removeRun(int run);

    Logger* logger_ = nullptr;
    int chosen_ = -1;
    QWidget* openingPage_ = nullptr;
    // The run of each line.
    std::vector<int> lineRuns_;
};
