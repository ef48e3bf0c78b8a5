#pragma once

// The sections of the database files whose kinds are not built yet. Such a section holds
// nothing: it writes the form of an empty section and reads back only that form. Anything else
// is data this build cannot read: the section logs what it met and refuses it (0), so that the
// database is never written back without that data.

#include <cstdio>

#include "core/Array.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class EmptySection {
public:
    // what names the section in messages: "logics", "the networks".
    explicit EmptySection(const char* what) : what_(what) {}

    const char* what() const { return what_; }
    // "%d\n" 0: no member.
    void save(FILE* file) const;
    // 1 when the section read holds no member.
    int load(FILE* file) const;
    // A side or catalog file of the section: 1 when it is missing or empty.
    int loadFile(const char* path) const;
    // Writes the file of an empty section, an empty file; 0 when it cannot be written.
    int saveFile(const char* path) const;

private:
    const char* what_;
};

// A list of a kind not built yet: an empty section with the list part and the member list
// that the database's broadcasts reach. It never holds a member.
class EmptyList : public BaseList, public EmptySection {
public:
    explicit EmptyList(const char* what) : EmptySection(what) {}

    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    void clear() {}
    // The list's section inline or, with a folder, in its own files: both empty.
    void save(FILE* file, const char*) const { EmptySection::save(file); }
    int load(FILE* file, int, const char*) const { return EmptySection::load(file); }
    void relink() {}
    // Hands the pass to every member: none.
    void generate(FILE* out, int pass) { members.generate(out, pass); }
    const char* checkWarnings() { return members.checkWarnings(); }
    const char* checkErrors() { return members.checkErrors(); }
    BaseObj* findById(int type, int id) { return members.findById(type, id); }
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    void updateMap() {}
    // Takes a member out of the list and deletes it; null is ignored.
    void remove(BaseObj* object);

    GfxObjList members;
};

// A scenario's side file of a kind not built yet ("<dir>/<name>/<scenario>.<ext>"): it writes
// nothing and reads only a missing or empty file.
class EmptySideFile : public EmptySection {
public:
    EmptySideFile(const char* what, const char* ext) : EmptySection(what), ext_(ext) {}

    void saveFile(const char*, const char*, const char*) const {}
    int loadFile(const char* scenario, const char* dir, const char* name) const;
    // The run-time form appended to "<dir>/<name>.rt": nothing.
    void saveRT(const char*, const char*) const {}

private:
    const char* ext_;
};
