#pragma once

#include <QSyntaxHighlighter>

class CodeInsight;

// Colours C++ text line by line: comments, string literals and the engine's keywords. A block
// comment still open carries over to the following lines, empty ones included. Lines a pause
// let through stay uncoloured for good.
class CodeHighlighter : public QSyntaxHighlighter {
public:
    explicit CodeHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

    // The engine whose keywords are coloured; null: none are.
    void setInsight(const CodeInsight* insight) { insight_ = insight; }
    // Until resumed, text that changes after the column of the block is left uncoloured.
    void pauseFrom(int block, int column)
    {
        pausedBlock_ = block;
        pausedColumn_ = column;
    }
    void resume() { pausedBlock_ = -1; }

protected:
    void highlightBlock(const QString& text) override;

private:
    enum State { kCode = 0, kInComment = 1, kPlain = 2 };

    void scan(const QString& text);
    // The end of the string literal opening at start (the index after its closing quote), or
    // -1 when it is not closed on the line.
    static int stringEnd(const QString& text, int start);
    static bool opensString(const QString& text, int at);
    static int wordEnd(const QString& text, int start);
    bool isKeyword(const QString& word) const;

    const CodeInsight* insight_ = nullptr;
    int pausedBlock_ = -1;
    int pausedColumn_ = 0;
};
