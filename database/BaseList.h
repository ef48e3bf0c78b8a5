#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/Array.h"

class BaseObj;
class GfxObjList;
class Root;

// The base of every list of database objects: the list's own file with its lock and time,
// unique default names for new members, and find-and-replace over the members.
class BaseList {
public:
    BaseList() = default;
    virtual ~BaseList();

    BaseList(const BaseList&) = delete;
    BaseList& operator=(const BaseList&) = delete;

    // The member with the name; whether the folder counts is the kind's choice.
    virtual BaseObj* find(const char* name, const char* folder) = 0;
    virtual GfxObjList* getList() = 0;

    // "%d\n" with the lock.
    void save(FILE* file);
    // Reads the lock from the version that has it; 0 when its line is broken.
    int load(FILE* file, int version);
    // Opens folder/fileName, remembering the path, its lock and its time; a mode starting
    // with 'w' unlocks a locked file for the write. Null without folder or when the file
    // cannot be opened.
    FILE* openFile(const char* mode, const char* dir, const char* fileName);
    // Locks or unlocks the list file and keeps the new state.
    void toggleLock();
    // The proposal numbered so that no member carries it: "Lgk" gives "Lgk1", "Task4"
    // "Task5" (pool text).
    const char* newName(const char* proposal, const char* folder);
    // "<name>_<id>" into out (Root::kNameSize bytes), the name cut so that the id always fits.
    static void idName(char* out, const char* name, int id);
    // The name a member joining the list takes when another member bears its own: the prefix
    // numbered (newName), else "<prefix>_<id>", else "<fallback>_<id>".
    std::string clashFreeName(const char* prefix, const char* fallback, int id);
    // The name of a member brought in from outside: its own when no other member bears it,
    // else numbered from it (newName), else "<word>_<id>", else "<own name>_<id>".
    std::string importedName(const BaseObj& member, const char* word);
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);
    // Renames the member of the old name to the new one, checked as it will be stored: 0 when
    // another member carries it or the member refuses it; 1 when renamed, when the name is the
    // member's own, or when no member has the old name.
    int renameMember(const char* oldName, const char* newName);

    int32_t aux = 0;
    int32_t locked = 0;   // the list file is read-only
    time_t fileTime = 0;
    char* path = nullptr; // the list file as last opened
    int32_t spare = 0;
};
