#pragma once

// Output panes of the tests: one keeps its text, one counts how often it was shown.

#include <string>

#include "launch/WarnBox.h"

class TextPane : public WarnPane {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setPaneHeight(int) override {}
    bool tabsVisible() const override { return false; }
    void setTabsVisible(bool) override {}
    void selectTab(int) override {}
    void showEnd() override {}

private:
    std::string text_;
};

// An output pane that counts how often it was shown.
class CountingPane : public WarnPane {
public:
    std::string text() const override { return {}; }
    void setText(const std::string&) override {}
    void setPaneHeight(int pixels) override { shown += pixels > 0; }
    bool tabsVisible() const override { return false; }
    void setTabsVisible(bool) override {}
    void selectTab(int) override {}
    void showEnd() override {}

    int shown = 0;
};
