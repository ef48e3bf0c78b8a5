#pragma once

// The list files of the sprite and feature plug-ins: "<install>/Sprite/sprites.lst" and
// "sprites_user.lst", "<install>/Feature/features.lst" and "features_user.lst". One entry a line,
// five tab-separated fields: enabled, Name, DLL, Lib, Include; "//" starts a comment line.

#include <string>
#include <vector>

// One line of a list file; user tells the file it came from (0 the plain one, 1 the "_user" one).
struct AddOnCfg {
    int enabled = 0;
    int user = 0;
    char Name[50] = "";
    char DLL[50] = "";
    char Lib[50] = "";
    char Include[50] = "";
};
using SpriteCfg = AddOnCfg;
using FeatureCfg = AddOnCfg;

// The tab-separated fields of a list line: runs of tabs are one separator, leading blanks skipped.
std::vector<std::string> listFields(const std::string& line);
// A line whose first text is "//".
bool isListComment(const std::string& line);

// Both files of the family read afresh into the one program-wide list, which is returned; the
// previous call's entries are gone (callers keep names, not entries).
std::vector<SpriteCfg>& getSpriteConfig();
std::vector<FeatureCfg>& getFeatureConfig();
// Appends the entries of one file of the family's folder; a missing file adds nothing. A line
// that is not five fields of at most 49 characters shows "Error line %d in file: %s\n".
void readSpriteList(std::vector<SpriteCfg>& list, const char* fileName, int user);
void readFeatureList(std::vector<FeatureCfg>& list, const char* fileName, int user);
// Rewrites both files of the family, each with its entries after the header line; an empty
// field is written "-" (read back empty). A file that cannot be written is left as it was: the
// answer says which and why, empty when both were written.
std::string writeSpriteLists(const std::vector<SpriteCfg>& list);
std::string writeFeatureLists(const std::vector<FeatureCfg>& list);
// Whether a text can be a field of an entry: at most 49 characters, no tab and no line break.
bool fitsListField(const std::string& text);
