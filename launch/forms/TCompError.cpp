/*
 * Shows the build output and lets a click on an error line jump to that line in a numbered
 * listing. Pages load lazily: PageCtrlChange fills the current page's view when it is empty, so an
 * empty document is the mark for "not loaded". A jump takes two events, the press that notes the
 * clicked line and the release that reads the error from it and selects the page. selecting_ tells
 * page changes made by the code from those of the user.
 */
#include "launch/forms/TCompError.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cstdlib>

#include "app/TProgressDlg.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CompileOut.h"
#include "database/DbOptions.h"
#include "database/MainHooks.h"
#include "launch/ErrorLine.h"
#include "launch/ErrorList.h"

namespace {

// The page numbers are the order in which the constructor creates the tabs, and they also index
// the views in PageCtrlChange.
constexpr int kOutputPage = 0;
constexpr int kHeaderPage = 1;
constexpr int kSourcesPage = 2;
constexpr int kHelpContext = 2545;

const char* simPath()
{
    const DbOptions* options = currentDbOptions();
    return options ? options->simPath : "";
}

// The simulation's name without its first ".db".
std::string simName()
{
    // Generated files are named without the extension: "plant.db" gives "plant". Without current
    // options the name is empty.
    const DbOptions* options = currentDbOptions();
    std::string name = options ? options->simName : "";
    if (size_t at = name.find(".db"); at != std::string::npos)
        name.erase(at, 3);
    return name;
}

// The folder of the sister viewer, when there is one, goes before the simulation's own.
std::string outputFolder()
{
    const char* folder = CompileOut::sisterViewerFolder();
    return folder ? folder : simPath();
}

// For "plant" this gives "plant.h" or "plant_code.cpp" in the generation folder, the same names
// BldOutputSelectionChange compares with.
std::string listingPath(int page)
{
    return std::string(programPreferences().generationPath) + "/" + simName() +
           (page == kHeaderPage ? ".h" : "_code.cpp");
}

} // namespace

TCompError::TCompError(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "CompError");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(532, 439);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* outputPage = rows.page(PageCtrl, "TabSheet1");
    QWidget* headerPage = rows.page(PageCtrl, "TabSheet2");
    QWidget* sourcesPage = rows.page(PageCtrl, "TabSheet3");
    lb_info = rows.label("lb_info", outputPage);
    BldOutput = rows.named(new TExtendEdit(outputPage), "BldOutput");
    BldErrorH = rows.named(new TExtendEdit(headerPage), "BldErrorH");
    BldErrorC = rows.named(new TExtendEdit(sourcesPage), "BldErrorC");
    BldOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BldOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* outputLayout = new QVBoxLayout(outputPage);
    outputLayout->addWidget(lb_info);
    outputLayout->addWidget(BldOutput);
    for (auto [page, view] : {std::pair{headerPage, BldErrorH}, std::pair{sourcesPage, BldErrorC}})
        (new QVBoxLayout(page))->addWidget(view);
    for (TExtendEdit* view : {BldOutput, BldErrorH, BldErrorC}) {
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    btn_Close = rows.captioned(new QPushButton(this), "btn_Close");
    btn_Clean = rows.captioned(new QPushButton(this), "btn_Clean");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    progress = new TProgressDlg(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_Clean);
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl, 1);
    layout->addLayout(buttons);

    // The signal carries no cause, so selecting_ supplies it: set, the change came from
    // selectPage.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this] { PageCtrlChange(!selecting_); });
    connect(btn_Close, &QPushButton::clicked, this, &TCompError::btn_CloseClick);
    connect(btn_Clean, &QPushButton::clicked, this, &TCompError::btn_CleanClick);
    connect(btn_Help, &QPushButton::clicked, this, &TCompError::btn_HelpClick);
    // Press and release over the text go to the viewport, not to BldOutput itself.
    BldOutput->viewport()->installEventFilter(this);
}

void TCompError::clear()
{
    for (TExtendEdit* view : {BldOutput, BldErrorH, BldErrorC})
        view->clear();
}

void TCompError::showList()
{
    show();
    raise();
    activateWindow();
}

// Each showing starts afresh on the output page with no click pending, but text already loaded
// stays until clear empties it.
void TCompError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    clickedLine_ = -1;
    lb_info->setStyleSheet(QStringLiteral("color: teal;"));
    returnPage_ = kOutputPage;
    selectPage(kOutputPage);
    raise();
    if (BldOutput->document()->isEmpty())
        loadOutput();
    btn_Close->setFocus();
}

// Changes the page without counting as a user's choice. The signal is sent only when the index
// really changes, so the call at the end covers a page that is already current but still empty.
void TCompError::selectPage(int page)
{
    selecting_ = true;
    PageCtrl->setCurrentIndex(page);
    selecting_ = false;
    PageCtrlChange(false);
}

void TCompError::PageCtrlChange(bool byUser)
{
    const int page = PageCtrl->currentIndex();
    TExtendEdit* views[] = {BldOutput, BldErrorH, BldErrorC};
    if (views[page]->document()->isEmpty()) {
        if (page == kOutputPage)
            loadOutput();
        else
            loadListing(page);
    }
    // A user who goes back to the output page ends the last jump, so the next click there starts
    // from the output again.
    if (byUser && page == kOutputPage) {
        returnPage_ = kOutputPage;
        clickedLine_ = -1;
    }
}

void TCompError::loadOutput()
{
    BldOutput->setPlainText(fromLatin1(buildOutputLines(outputFolder()).c_str()));
}

// The tab takes the path as its title even when the file cannot be read. The view then stays
// empty, and the next change to the page tries again.
void TCompError::loadListing(int page)
{
    TExtendEdit* view = page == kHeaderPage ? BldErrorH : BldErrorC;
    view->clear();
    const std::string path = listingPath(page);
    PageCtrl->setTabText(page, fromLatin1(path.c_str()));
    char* whole = readFile(path.c_str());
    if (!whole)
        return;
    const std::string text = whole;
    // readFile hands over a C allocation, which is freed as soon as the text is copied.
    std::free(whole);
    progress->start("Processing...", true);
    const std::string listing = numberedListing(text, [this](int percent) {
        progress->step(percent);
        // A false result tells numberedListing that the user cancelled; whatever it returns is
        // still shown.
        return !progress->cancelled;
    });
    progress->hide();
    view->setPlainText(fromLatin1(listing.c_str()));
}

// Acts on the press and release but passes them on, so that selecting text with the mouse still
// works.
bool TCompError::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BldOutput->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            BldOutputMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonRelease)
            BldOutputSelectionChange();
    }
    return QDialog::eventFilter(watched, event);
}

void TCompError::BldOutputMouseDown(const QPoint& at)
{
    clickedLine_ = -1;
    if (PageCtrl->currentIndex() == kOutputPage)
        clickedLine_ = BldOutput->cursorForPosition(at).blockNumber();
    selectPage(returnPage_);
}

// Runs on each release in the output. The noted line is used once and cleared, so a release
// without a new press does nothing.
void TCompError::BldOutputSelectionChange()
{
    if (clickedLine_ < 0)
        return;
    const std::string line = toLatin1(BldOutput->document()->findBlockByNumber(clickedLine_).text()).toStdString();
    clickedLine_ = -1;
    ErrorLine place;
    if (!ErrorLine::read(line, place))
        return;
    // Only the file name is compared, so the folder the compiler printed does not matter. With the
    // simulation "plant", an error in "plant.h" opens the header page, one in "plant_code.cpp" the
    // sources page, and any other file leaves the page as it is.
    const std::string file = fileOfPath(place.file.c_str());
    const std::string sim = simName();
    int target;
    if (file == sim + ".h")
        target = kHeaderPage;
    else if (file == sim + "_code.cpp")
        target = kSourcesPage;
    else
        return;
    returnPage_ = target;
    // The page must be selected before showLine, since selecting it loads the listing that
    // showLine searches.
    selectPage(target);
    showLine(target == kHeaderPage ? BldErrorH : BldErrorC, place.line);
}

void TCompError::showLine(TExtendEdit* view, int line)
{
    const QString number = QString::number(line) + u':';
    QTextBlock block = view->document()->findBlockByNumber(line - 1);
    if (!block.isValid() || !block.text().startsWith(number + u' '))
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, static_cast<int>(number.size()));
    view->setFocus();
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
}

void TCompError::btn_CloseClick()
{
    close();
}

void TCompError::btn_CleanClick()
{
    CompileOut().removeErrorFiles(simPath());
    PageCtrlChange(false);
}

void TCompError::btn_HelpClick()
{
    // Without a main application there is no help to show, and the click does nothing.
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}
