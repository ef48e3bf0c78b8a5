#pragma once

#include <string_view>

class QWidget;

// Puts the interface texts of a navigation form in place: the captions of its window and of
// the components of its label list, then the hints of its hint list, each found by objectName
// in the form's section of the translator. A form class without a row sets nothing.
void setInterfaceTexts(QWidget& form, std::string_view formClass);
