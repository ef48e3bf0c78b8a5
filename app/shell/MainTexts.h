#pragma once

// The interface texts of the main window: the fixed list of its components whose caption or
// hint comes from its section of the interface-text table.

#include <span>

class QWidget;

struct KeyedText {
    int kind;         // kLabelWord: the caption, kHintWord: the pop-up hint
    const char* key;  // the component's name
};

// The main window's section, which is also its own name: the key of its window title.
inline constexpr const char* kMainAppSection = "MainApp";

// The Label pairs in byte order of their keys, then the Hint pairs in the same order.
std::span<const KeyedText> mainAppTexts();

// Gives each listed component of the form its text from the form's section: a caption (label,
// button, group box, menu title, menu entry, the form's window title) or a pop-up hint. A
// component the form does not hold is passed over without a look-up; components of other
// windows (dialogs owned by the form) are not the form's.
void applyInterfaceTexts(QWidget& form, const char* section, std::span<const KeyedText> texts);
