#pragma once

#include <string_view>

class QWidget;
struct NavFormTexts;

// Puts the interface texts of a navigation form in place: the captions of its window and of
// the components of its label list, then the hints of its hint list, each found by objectName
// in the form's section of the translator. A form class without a row sets nothing.
void setInterfaceTexts(QWidget& form, std::string_view formClass);

// The same for the texts of a form of another table (the HLA forms').
void setInterfaceTexts(QWidget& form, const NavFormTexts& texts);
