#pragma once

#include <QPlainTextEdit>

class CodeInsight;
class Preferences;

// The code editor control. Dialogs use it as a text field: they set and read its text, give
// it a background colour and a font size, and repaint it.
class TExtendEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TExtendEdit(QWidget* parent = nullptr);

    // Not built yet: the context every code editor shares, kept for them: the code-insight
    // engine, the preferences and the slot in which the focused editor records itself.
    static void setSharedContext(CodeInsight* insight, Preferences* preferences, TExtendEdit** focused);

    // Replaces the whole content with a Latin-1 text (null: empty).
    void set(const char* text);
    // 0x00BBGGRR.
    void setColor(int color);
    void setFontSize(int points);
    // Redraws the text.
    void repaint();
};
