#pragma once

// An output pane that keeps its text.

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
