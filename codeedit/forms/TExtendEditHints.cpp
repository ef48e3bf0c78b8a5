// The member completion and argument hints of the code editor: the list box under the caret,
// the keys that show, filter, accept and drop it, and the pending choice between them.

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextBlock>

#include <algorithm>

#include "codeedit/InsightText.h"
#include "codeedit/forms/TExtendEdit.h"
#include "codeedit/forms/TExtendEditShared.h"
#include "core/forms/Latin1.h"

namespace {

// Pixels per byte of the longest entry, from which showHint works out the list's width: 20 bytes
// at factor 7 ask for 140 pixels. Each row counts 25 pixels in height, so eight entries reach the
// limit of 200 and more add nothing.
constexpr int kMemberFactor = 7;
constexpr int kFilteredFactor = 9;
constexpr int kMethodArgumentsFactor = 9;
constexpr int kFunctionArgumentsFactor = 8;
constexpr int kRowHeight = 25;
constexpr int kMaxListHeight = 200;
constexpr QChar kEscape(0x1b);

// Where an expression before the caret starts: after one of these.
bool endsExpression(char c)
{
    // '.' and ':' are not in the set, so "a.b" stays one expression, while '-' and '>' are, so
    // "p->b" gives just "b".
    return std::string_view("\n=/-+* ,<;()][>").find(c) != std::string_view::npos;
}

// The expression that ends at the end of the line: a call's arguments and an index after it
// skipped, back to the first character that ends an expression.
std::string wordBeforeCaret(std::string_view line)
{
    if (line.empty())
        return {};
    size_t end = line.size();
    // In "x = items[2](a)" the end moves back to the '(' and then to the '[', which leaves
    // "items". A bracket without its opening partner puts the end at 0, and the result is empty.
    if (line[end - 1] == ')') {
        const size_t open = line.rfind('(', end - 1);
        end = open == std::string_view::npos ? 0 : open;
        if (end > 0 && line[end - 1] == ']') {
            const size_t index = line.rfind('[', end - 1);
            end = index == std::string_view::npos ? 0 : index;
        }
    }
    size_t start = end;
    while (start > 0 && !endsExpression(line[start - 1]))
        --start;
    return std::string(withoutLeadingBlanks(line.substr(start, end - start)));
}

// The member name typed so far: the text after the last '.', '>' or ':', and the typed key
// when it is a letter.
std::string wordAfterRef(std::string_view line, QChar key)
{
    const size_t mark = line.find_last_of(".>:");
    std::string typed(mark == std::string_view::npos ? withoutLeadingBlanks(line) : line.substr(mark + 1));
    // The key is not in the line yet, so "p->na" with the key 't' gives "nat". A null key is no
    // letter and adds nothing; a letter from 0x100 up has no single Latin-1 byte.
    if (key.isLetter() && key.unicode() < 0x100)
        typed += static_cast<char>(key.unicode());
    return typed;
}

bool isAccess(QChar key)
{
    return key == u'.' || key == u'>' || key == u':';
}

} // namespace

bool TExtendEdit::completing() const
{
    // The key handlers use the engine without testing it for null, so they may run only while this
    // holds.
    return completion && extendEditShared().insight && !isReadOnly();
}

const void* TExtendEdit::ownerKey() const
{
    return window();
}

// Clear frees the members the pending state points at: the editor forgets them first.
void TExtendEdit::watchInsight()
{
    CodeInsight* insight = extendEditShared().insight;
    if (watched_ == insight)
        return;
    forgetInsight();
    watched_ = insight;
    // A weak handle: it tells forgetInsight whether the engine still exists before it is called.
    // The callback holds this editor, so unwatchClear has to take it back before the editor goes.
    watchedLife_ = insight->lifetime();
    insight->watchClear(this, [this] {
        hintEntries_.clear();
        cleanContext();
        dropHint();
    });
}

// The owner's table becomes the current one; it goes with the owner's editors.
void TExtendEdit::selectOwnerTable()
{
    CodeInsight* insight = extendEditShared().insight;
    if (!insight)
        return;
    // Before the new owner is stored: on a change of engine forgetInsight drops the table under
    // the old key, which the next line overwrites.
    watchInsight();
    watchedOwner_ = ownerKey();
    insight->selectWindow(watchedOwner_);
}

void TExtendEdit::forgetInsight()
{
    // With the engine gone, watched_ no longer points at an object and must not be called. Setting
    // it to null afterwards makes a second call harmless and lets watchInsight register again.
    if (watched_ && !watchedLife_.expired()) {
        watched_->unwatchClear(this);
        if (watchedOwner_)
            watched_->dropWindow(watchedOwner_);
    }
    watched_ = nullptr;
}

void TExtendEdit::setContextWithClass(const char* className, const char* fallbackClass)
{
    contextClass_ = className ? className : "";
    contextFallbackClass_ = fallbackClass ? fallbackClass : "";
    CodeInsight* insight = extendEditShared().insight;
    if (!insight)
        return;
    // The table has to be current before it is filled, as setDefaultContext and processText name
    // no owner. The engine gets the pointers as they came, so null stays null there, while the
    // editor keeps it as an empty string.
    selectOwnerTable();
    insight->setContextClass(className, fallbackClass, watchedOwner_);
    insight->setDefaultContext();
    processText();
}

void TExtendEdit::processText()
{
    CodeInsight* insight = extendEditShared().insight;
    if (!insight)
        return;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        insight->declare(toLatin1(block.text()).toStdString());
}

void TExtendEdit::cleanContext()
{
    context = nullptr;
    chosenVariable = nullptr;
    chosenMethod = nullptr;
    currentFunction = nullptr;
}

std::string TExtendEdit::caretLine() const
{
    const QTextCursor cursor = textCursor();
    // During a key-down or key-press the key has not acted yet: a '(' just typed is missing, and a
    // character Backspace will delete is still there.
    return toLatin1(cursor.block().text().left(cursor.positionInBlock())).toStdString();
}

// Keys

bool TExtendEdit::hintKeyDown(const QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Backspace) {
        const std::string line = caretLine();
        if (line.ends_with(".") || line.ends_with("->") || line.ends_with("(") || line.ends_with(":"))
            dropHint();
        if ((chosenMethod || currentFunction) && line.ends_with("(")) {
            chosenMethod = nullptr;
            currentFunction = nullptr;
            rebuildHint();
        }
        return false;
    }
    if (enter && listShown)
        return true;
    if (key == Qt::Key_F1) {
        if (!listShown)
            rebuildHint();
        return true;
    }
    if (!listShown) {
        if (!enter)
            return false;
        // With a choice pending, the first Enter just ends it and is dropped; the next one goes
        // in, after the declarations have been read again.
        if (context || chosenVariable || chosenMethod || currentFunction) {
            dropHint();
            cleanContext();
            return true;
        }
        processText();
        return false;
    }
    if (key == Qt::Key_Escape) {
        dropHint();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // A list shown without a selection has row -1, so Down goes to row 0, while Up asks for -2
        // and is ignored. Beyond either end the selection stays, and the key is dropped all the
        // same.
        const int row = hintList_->currentRow() + (key == Qt::Key_Up ? -1 : 1);
        if (row >= 0 && row < hintList_->count())
            hintList_->setCurrentRow(row);
        return true;
    }
    placeHint();
    return false;
}

void TExtendEdit::hintKeyPress(QChar key)
{
    CodeInsight& insight = *extendEditShared().insight;
    const std::string line = caretLine();
    if (key == u';' || key == kEscape) {
        dropHint();
        cleanContext();
        processText();
        return;
    }
    if ((currentFunction || chosenMethod) && !isAccess(key)) {
        ciMethod* method = currentFunction ? currentFunction : chosenMethod;
        if (key == u')') {
            const size_t open = line.rfind('(');
            // For "x = foo(1" the '(' is at 7, so "foo" gets the context of the method, ready for
            // a '.' after the call. Without a '(' the whole line is used.
            context = insight.addMethodContext(wordBeforeCaret(line.substr(0, std::min(open, line.size()))), method);
        } else if (!key.isNull()) {
            if (currentFunction)
                relistFunction();
            else
                showMethodSignatures(chosenMethod);
        }
        return;
    }
    if (isAccess(key)) {
        listMembers(key);
        return;
    }
    // A list without a context, such as one from F1, is closed by the next key. '(' completes the
    // name without adding a parenthesis, since the key itself supplies it. Other keys filter by
    // the name so far; no match hides the list and ends the context.
    if (listShown) {
        if (!context)
            dropHint();
        else if (key == u'(')
            selectHint(false);
        else
            showHint(insight.membersFor(context, wordAfterRef(line, key)), kFilteredFactor, true, false);
        return;
    }
    if (key != u'(')
        return;
    const std::string expression = wordBeforeCaret(line);
    const ciContext* entry = insight.findContext(expression, 0);
    if (entry && entry->kind == 1) {
        chosenMethod = entry->method;
        showMethodSignatures(chosenMethod);
    } else if (!showFunctionSignatures(expression)) {
        showFunctionSignatures(line);
    }
}

// After '.', "->" or ':': the members of the expression before it.
void TExtendEdit::listMembers(QChar access)
{
    CodeInsight& insight = *extendEditShared().insight;
    // The first entry, not the selected row, stands for the member just typed, so a '.' after
    // "a.na" goes on from the first member listed for "na".
    if (listShown && !hintEntries_.empty())
        choose(hintEntries_.front());
    std::string line = caretLine();
    // For "->" the key is '>' and the line still ends in '-', at which wordBeforeCaret would stop
    // and return nothing: "p-" becomes "p".
    while (!line.empty() && line.back() == '-')
        line.pop_back();
    const std::string expression = wordBeforeCaret(line);
    if (expression.empty()) {
        dropHint();
        return;
    }
    if (chosenMethod)
        context = insight.addMethodContext(expression, chosenMethod);
    if (chosenVariable)
        context = insight.addVariableContext(expression, chosenVariable);
    if (!context)
        context = insight.findContext(expression, static_cast<char>(access.unicode()));
    if (context)
        showHint(insight.membersFor(context, {}), kMemberFactor, true, false);
    else
        dropHint();
}

// F1: the members or argument lists that fit the caret line.
void TExtendEdit::rebuildHint()
{
    CodeInsight& insight = *extendEditShared().insight;
    // chosenMethod and currentFunction are kept for now: in a line that ends in '(' they bring
    // back the arguments of the open call. They are cleared once that has failed.
    context = nullptr;
    chosenVariable = nullptr;
    processText();
    std::string line(withoutLeadingBlanks(caretLine()));
    if (line.ends_with("(")) {
        if (chosenMethod && showMethodSignatures(chosenMethod))
            return;
        if (currentFunction && relistFunction())
            return;
        if (showFunctionSignatures(CodeInsight::wordBeforeLast(line, "(")))
            return;
    }
    chosenMethod = nullptr;
    currentFunction = nullptr;
    std::string prefix;
    if (!line.ends_with(":")) {
        const size_t mark = line.find_last_of(".:(");
        const size_t arrow = line.rfind("->");
        size_t after = mark == std::string::npos ? 0 : mark + 1;
        // The later of the two marks wins. "a.b->c" has its '.' at 1 and its arrow at 3, so the
        // prefix starts at 5 and is "c"; "p->a.b" splits after the '.', and a line without a mark
        // is all prefix.
        if (arrow != std::string::npos && (mark == std::string::npos || arrow + 1 > mark))
            after = arrow + 2;
        prefix = line.substr(after);
        line.resize(after);
    }
    char access = 0;
    if (line.ends_with(".") || line.ends_with(":")) {
        access = line.back();
        while (!line.empty() && line.back() == access)
            line.pop_back();
    } else if (line.ends_with("->")) {
        access = '>';
        line.resize(line.size() - 2);
    }
    const ciContext* found = insight.resolveChain(line);
    if (found && line.ends_with("("))
        prefix = CodeInsight::wordBeforeLast(line, "(");
    else
        found = insight.findContext(line, access);
    if (found) {
        // Shown as a hint, so selectHint refuses its rows. When no member fits, the prefix is
        // tried as a function name.
        if (!showHint(insight.membersFor(found, prefix), kMemberFactor, true, true))
            showFunctionSignatures(prefix.ends_with("(") ? CodeInsight::wordBeforeLast(prefix, "(") : prefix);
    } else if (!showFunctionSignatures(prefix)) {
        showFunctionSignatures(line);
    }
}

// The list

bool TExtendEdit::showHint(const std::vector<ciDef>& entries, int widthFactor, bool selectFirst, bool hintOnlyAfter)
{
    // An empty list hides what was on show and ends the context; the false lets callers try their
    // next source.
    if (entries.empty()) {
        dropHint();
        return false;
    }
    // Before the entries are kept: they point into the engine, and its clear must be able to reach
    // this editor.
    watchInsight();
    if (!hintList_) {
        QWidget* frame = parentWidget() ? parentWidget() : this;
        hintList_ = new QListWidget(frame);
        hintList_->setObjectName(QStringLiteral("hintList"));
        hintList_->setFocusPolicy(Qt::NoFocus);
        hintList_->setAutoFillBackground(true);
        QPalette colours = hintList_->palette();
        colours.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
        colours.setColor(QPalette::Text, QApplication::palette().color(QPalette::ToolTipText));
        hintList_->setPalette(colours);
        connect(hintList_, &QListWidget::itemDoubleClicked, this, [this] { selectHint(true); });
    }
    hintEntries_ = entries;
    hintList_->setFont(font());
    hintList_->clear();
    size_t longest = 0;
    for (const ciDef& entry : hintEntries_) {
        hintList_->addItem(fromLatin1(entry.text.c_str()));
        longest = std::max(longest, entry.text.size());
    }
    if (selectFirst)
        hintList_->setCurrentRow(0);
    const int caretX = cursorRect().x();
    // In an editor 400 wide with the caret at 300, 20 bytes at factor 9 ask for 180 and get 90.
    // Close to the right edge the room turns negative, and the width is held at 0.
    const int width = std::min(int(longest) * widthFactor, this->width() - 10 - caretX);
    hintList_->resize(std::max(width, 0), std::min(int(hintEntries_.size()) * kRowHeight, kMaxListHeight));
    placeHint();
    hintList_->show();
    hintList_->raise();
    listShown = true;
    hintOnly = hintOnlyAfter;
    return true;
}

bool TExtendEdit::showMethodSignatures(const ciMethod* method)
{
    return showHint(extendEditShared().insight->methodSignatures(method), kMethodArgumentsFactor, false, true);
}

bool TExtendEdit::showFunctionSignatures(std::string_view name)
{
    const std::vector<ciDef>& entries = extendEditShared().insight->functionSignatures(name);
    if (!showHint(entries, kFunctionArgumentsFactor, true, true))
        return false;
    // Set after the list is filled, from its last entry when there are several. On failure the
    // function set before stays.
    currentFunction = hintEntries_.back().method;
    return true;
}

// The members of the current function's class named like it; none for a global function.
bool TExtendEdit::relistFunction()
{
    CodeInsight& insight = *extendEditShared().insight;
    const std::vector<ciDef>& entries = currentFunction->owner ? insight.membersOf(currentFunction->owner, currentFunction->name)
                                                               : insight.membersOf(nullptr, {});
    return showHint(entries, kFilteredFactor, true, true);
}

void TExtendEdit::placeHint()
{
    if (!hintList_)
        return;
    const QRect caret = cursorRect();
    const QPoint at = hintList_->parentWidget() == this ? QPoint() : pos();
    hintList_->move(at.x() + caret.x() + 10, at.y() + caret.y() + 20);
}

void TExtendEdit::dropHint()
{
    // The chosen method, variable and function stay, so the arguments of an open call can be shown
    // again.
    listShown = false;
    if (hintList_)
        hintList_->hide();
    context = nullptr;
}

bool TExtendEdit::selectHint(bool parenthesis)
{
    if (!listShown || hintOnly || !hintList_)
        return false;
    const int row = hintList_->currentRow();
    if (row < 0 || row >= int(hintEntries_.size()) || hintEntries_[size_t(row)].kind == 5)
        return false;
    const ciDef entry = hintEntries_[size_t(row)];
    choose(entry);
    // The name is cut at a '(' and the characters typed are counted, not compared: with "a.na"
    // before the caret, "name" adds "me".
    std::string name = entry.method ? entry.method->name : entry.variable->name;
    name.resize(std::min(name.find('('), name.size()));
    const size_t typed = wordAfterRef(caretLine(), QChar()).size();
    std::string inserted = name.substr(std::min(typed, name.size()));
    if (parenthesis && entry.method)
        inserted += entry.method->arguments.empty() ? "()" : "(";
    insertLimited(fromLatin1(inserted.c_str()));
    if (parenthesis) {
        // After the text is in, so the line holds the full name. The null key may fill the list
        // again, so dropHint comes last.
        hintKeyPress(QChar());
        setFocus();
        dropHint();
    }
    return true;
}

void TExtendEdit::choose(const ciDef& entry)
{
    chosenMethod = entry.kind == 1 ? entry.method : nullptr;
    chosenVariable = entry.kind == 2 ? entry.variable : nullptr;
}
