#pragma once

// Output panes of the tests: one keeps its text, one counts how often it was shown.

#include <string>
#include <vector>

#include "launch/WarnBox.h"

class TextPane : public WarnPane {
public:
    // A pane whose tabs are shown takes each show as a reload of its text.
    explicit TextPane(bool tabsShown = false) : tabs_(tabsShown) {}

    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void appendText(const std::string& text) override { text_ += text; }
    void setPaneHeight(int pixels) override { height = pixels; }
    bool tabsVisible() const override { return tabs_; }
    void setTabsVisible(bool visible) override { tabs_ = visible; }
    void selectTab(int) override {}
    void showEnd() override {}

    // The non-empty lines of the text.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> found;
        size_t start = 0;
        for (size_t end; (end = text_.find('\n', start)) != std::string::npos; start = end + 1)
            if (end > start)
                found.push_back(text_.substr(start, end - start));
        if (start < text_.size())
            found.push_back(text_.substr(start));
        return found;
    }

    int height = 0;

private:
    std::string text_;
    bool tabs_;
};

// The pane is WarnBox's while this lives.
class AttachedPane {
public:
    explicit AttachedPane(WarnPane& pane) : pane_(pane) { WarnBox::init(&pane_); }
    ~AttachedPane() { WarnBox::forget(&pane_); }
    AttachedPane(const AttachedPane&) = delete;
    AttachedPane& operator=(const AttachedPane&) = delete;

private:
    WarnPane& pane_;
};

// An output pane that counts how often it was shown.
class CountingPane : public WarnPane {
public:
    std::string text() const override { return {}; }
    void setText(const std::string&) override {}
    void appendText(const std::string&) override {}
    void setPaneHeight(int pixels) override { shown += pixels > 0; }
    bool tabsVisible() const override { return false; }
    void setTabsVisible(bool) override {}
    void selectTab(int) override {}
    void showEnd() override {}

    int shown = 0;
};
