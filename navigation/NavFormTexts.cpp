/*
 * Turns a form's row into its requests, slotting the section key into the sorted labels by binary
 * search.
 */
#include "navigation/NavFormTexts.h"

#include "core/Wording.h"

std::vector<NavTextKey> interfaceTextKeys(const NavFormTexts& texts)
{
    std::vector<NavTextKey> keys;
    // Needs sorted labels; OrbitProp lands between OrbitEpoch and OrbitalElements, as P sorts
    // before a.
    const auto caption = std::lower_bound(texts.labels.begin(), texts.labels.end(), texts.section);
    for (auto key = texts.labels.begin(); key != caption; ++key)
        keys.push_back({kLabelWord, *key});
    keys.push_back({kLabelWord, texts.section});
    for (auto key = caption; key != texts.labels.end(); ++key)
        keys.push_back({kLabelWord, *key});
    for (std::string_view key : texts.hints)
        keys.push_back({kHintWord, key});
    return keys;
}
