#pragma once

// The key lists of the scenario forms: the components whose caption or hint comes from the
// form's section of the interface-text table.

#include <span>

#include "app/shell/MainTexts.h"

struct FormTexts {
    const char* section;  // the form's name without its T
    std::span<const KeyedText> texts;
};

// Every scenario form's list, each holding its Label pairs in byte order of their keys, then
// its Hint pairs in the same order.
std::span<const FormTexts> scenarioForms();
// The list of a form's section; empty for a section without one.
std::span<const KeyedText> scenarioFormTexts(const char* section);
