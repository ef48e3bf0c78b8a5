#pragma once

#include <QWidget>

#include "launch/WarnBox.h"

class QPlainTextEdit;
class QTabBar;

// The output pane's controls: the read-only text pane tf_warnBox and the tab set ts_warnBox.
// Both start hidden; a change of tab sets the output pane's mode.
class TWarnBox : public QWidget, public WarnPane {
    Q_OBJECT
public:
    explicit TWarnBox(QWidget* parent = nullptr);
    ~TWarnBox() override;

    std::string text() const override;
    void setText(const std::string& text) override;
    void appendText(const std::string& text) override;
    void setPaneHeight(int pixels) override;
    bool tabsVisible() const override;
    void setTabsVisible(bool visible) override;
    void selectTab(int index) override;
    void showEnd() override;

    QPlainTextEdit* tf_warnBox;
    QTabBar* ts_warnBox;
};
