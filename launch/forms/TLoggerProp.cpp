/*
 * Edits the logger's settings and shows the recorded runs of the current scenario, one of which
 * can be ticked. Each show loads the logger's state into the controls, and OK writes it back. The
 * ticked run is held in chosen_, an index into the logger's runs, and reaches the logger only on
 * OK. Deletions act on the logger at once, so Cancel does not bring them back. lineRuns_ maps list
 * rows to run indices, so fillList has to follow any change to the runs.
 */
#include "launch/forms/TLoggerProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/Ui.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/Logger.h"
#include "model/scenario/ScnRep.h"

TLoggerProp::TLoggerProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "LoggerProp");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Created before the two page builders, which add their pages to it.
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    Prop = buildRecordPage(rows);
    Replay = buildReplayPage(rows);
    rows.page(PageCtrl, "sTabSheet1");
    rows.page(PageCtrl, "sTabSheet2");

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    btn_OK->setDefault(true);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btn_OK, btn_Cancel, btn_Help})
        buttons->addWidget(button);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);

    connect(btn_OK, &QPushButton::clicked, this, &TLoggerProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, &TLoggerProp::btn_HelpClick);
    connect(bt_del, &QToolButton::clicked, this, &TLoggerProp::bt_delClick);
    connect(bt_clean, &QPushButton::clicked, this, &TLoggerProp::bt_cleanClick);
    // itemChanged also fires for changes made by code, which is why the methods that set check
    // marks block the list's signals.
    connect(cl_list, &QListWidget::itemChanged, this, &TLoggerProp::cl_listClickCheck);
}

QWidget* TLoggerProp::buildRecordPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "Prop");
    QGroupBox* group = rows.group("GroupBox1", page);
    auto grid = new QGridLayout(group);
    tf_dir = rows.row(grid, "lb_host", new QLineEdit(group), "tf_dir");
    tf_dir->setPlaceholderText(fromFileName(Logger::defaultFolder().c_str()));
    cb_freq = rows.row(grid, "Label1", new QComboBox(group), "cb_freq");
    // Each item carries its row number as value; btn_OKClick reads it back as the period index.
    for (int row = 0; row < Logger::kPeriodRows; ++row)
        cb_freq->addItem(fromLatin1(Logger::kPeriods[row].text), row);
    cb_fixedFreq = rows.hinted(rows.check(grid, "cb_fixedFreq"));
    cb_cmdEvents = rows.hinted(rows.check(grid, "cb_cmdEvents"));
    cb_gfxEvents = rows.hinted(rows.check(grid, "cb_gfxEvents"));
    cb_rteFeatures = rows.hinted(rows.check(grid, "cb_rteFeatures"));
    cb_userData = rows.hinted(rows.check(grid, "cb_userData"));
    auto layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TLoggerProp::buildReplayPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "Replay");
    cl_list = rows.named(new QListWidget(page), "cl_list");
    cl_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bt_del = rows.hinted(rows.named(new QToolButton(page), "bt_del"));
    bt_del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bt_clean = rows.captioned(new QPushButton(page), "bt_clean");
    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_del);
    buttons->addWidget(bt_clean);
    buttons->addStretch();
    auto layout = new QVBoxLayout(page);
    layout->addWidget(cl_list);
    layout->addLayout(buttons);
    return page;
}

void TLoggerProp::showEvent(QShowEvent* event)
{
    fromObject();
    QDialog::showEvent(event);
}

void TLoggerProp::fromObject()
{
    // Set at each show, and the handlers use it without a test, so they rely on the dialog having
    // been shown.
    logger_ = &database().logger;
    chosen_ = logger_->current;
    logger_->scan(false);
    tf_dir->setText(fromFileName(logger_->folder.c_str()));
    selectValue(cb_freq, logger_->periodIndex());
    cb_cmdEvents->setChecked(logger_->commandEvents);
    cb_gfxEvents->setChecked(logger_->graphicsEvents);
    cb_userData->setChecked(logger_->userData);
    fillList();
    // A requested opening page counts for one show only: the exchange clears it, and the next show
    // opens Replay while the logger replays, else Prop.
    QWidget* page = std::exchange(openingPage_, nullptr);
    PageCtrl->setCurrentWidget(page ? page : logger_->isMode(kLoggerReplaying) ? Replay : Prop);
}

void TLoggerProp::fillList()
{
    // setFlags and setCheckState would otherwise call cl_listClickCheck for a line that has no
    // entry in lineRuns_ yet, and index past its end.
    const QSignalBlocker quiet(cl_list);
    cl_list->clear();
    lineRuns_.clear();
    const char* scenario = currentScenario ? currentScenario->name : "";
    for (int run = 0; run < static_cast<int>(logger_->runs.size()); ++run) {
        // Skipped runs make rows and run indices differ: if only runs 1 and 3 of four belong to
        // the scenario, lineRuns_ is {1, 3} and row 1 means run 3.
        if (logger_->runs[run].scenario != scenario)
            continue;
        auto line = new QListWidgetItem(fromLatin1(logger_->runs[run].label.c_str()), cl_list);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(run == chosen_ ? Qt::Checked : Qt::Unchecked);
        lineRuns_.push_back(run);
    }
}

void TLoggerProp::cl_listClickCheck(QListWidgetItem* line)
{
    const int run = lineRuns_[cl_list->row(line)];
    if (line->checkState() != Qt::Checked) {
        // Unticking the chosen line leaves no run chosen, stored as -1; unticking another line
        // changes nothing.
        if (run == chosen_)
            chosen_ = -1;
        return;
    }
    // Keeps at most one line ticked. Without the blocker, each mark cleared in the loop would
    // enter this method again. With run 1 chosen, ticking run 3 clears the mark of 1 and sets
    // chosen_ to 3.
    const QSignalBlocker quiet(cl_list);
    for (int row = 0; row < cl_list->count(); ++row)
        if (cl_list->item(row) != line)
            cl_list->item(row)->setCheckState(Qt::Unchecked);
    chosen_ = run;
}

void TLoggerProp::btn_OKClick()
{
    Logger& logger = *logger_;
    logger.current = chosen_;
    std::string folder = tf_dir->text().toStdString();
    // Lets a path typed with backslashes work: C:\logs is stored as C:/logs.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    logger.folder = folder;
    logger.setPeriodIndex(comboValue(cb_freq, -1));
    logger.userData = cb_userData->isChecked();
    logger.commandEvents = cb_cmdEvents->isChecked();
    logger.graphicsEvents = cb_gfxEvents->isChecked();
    // Comes after the folder is stored, so the scan works with the new one.
    logger.scan(false);
    // A replay cannot go on without a run, for example after the replayed one was deleted here.
    // The menu mark, the replay window and the mode are then reset together.
    if (logger.isMode(kLoggerReplaying) && !logger.currentRun() && MainApp) {
        MainApp->setMenuChecked("MM_LogReplay", false);
        MainApp->hideReplayWindow();
        logger.setMode(kLoggerOff);
    }
    accept();
}

void TLoggerProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(PageCtrl->currentWidget() == Replay ? kHelpReplay : kHelpRecord);
}

void TLoggerProp::removeRun(int run)
{
    // Removing a run moves the later ones down by one, and chosen_ has to follow. With chosen_ at
    // 3, removing run 1 makes it 2, removing run 3 makes it -1, and removing run 4 leaves it at 3.
    logger_->remove(run);
    if (run == chosen_)
        chosen_ = -1;
    else if (run < chosen_)
        --chosen_;
}

void TLoggerProp::bt_delClick()
{
    if (TQuestionDlg::AskQuestion("Warning", "Are you sure you want to\nremove selected File", nullptr) != 1)
        return;
    for (int row = 0; row < cl_list->count(); ++row)
        if (cl_list->item(row)->isSelected()) {
            removeRun(lineRuns_[row]);
            break;
        }
    // The removal shifted run indices, so the rows and lineRuns_ are built again.
    fillList();
}

void TLoggerProp::bt_cleanClick()
{
    if (TQuestionDlg::AskQuestion("Warning", "Are you sure you want to\nremove all Files", nullptr) != 1)
        return;
    // Walks the logger's runs, not the list, so runs of other scenarios go too. The loop ends only
    // because each removal shortens runs; a chosen_ of 2 goes to 1, 0 and then -1 on the way.
    while (!logger_->runs.empty())
        removeRun(0);
    fillList();
}
