// A process that saves a database in a loop, for the tests that kill a save.
//
//   save_child <parent> <name> <scenarios> <one file 0|1> <backup 0|1> <first generation> <last> <stop>
//
// Generation g gives every scenario the description "generation g". After each whole save the
// child writes "saved <g>" on its output. With a stop step other than "-", the child writes
// "stop" when the save reaches that step and waits there to be killed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/Preferences.h"
#include "core/SaveJournal.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"

namespace {

const char* stopStep = "-";

void stopAt(const char* step)
{
    if (std::strcmp(step, stopStep) != 0)
        return;
    std::fputs("stop\n", stdout);
    std::fflush(stdout);
    for (;;)
        pause();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::fputs("usage: save_child parent name scenarios oneFile backup first last stop\n", stderr);
        return 2;
    }
    const char* parent = argv[1];
    const char* name = argv[2];
    int count = std::atoi(argv[3]);
    int first = std::atoi(argv[6]);
    int last = std::atoi(argv[7]);
    stopStep = argv[8];

    startingUp = 0;
    setIdMode(1);
    Preferences& preferences = programPreferences();
    preferences.oneFilePackaging = std::atoi(argv[4]);
    preferences.autoBackup = std::atoi(argv[5]);
    SaveJournal::stepHook = stopAt;

    Database& db = database();
    for (int i = 0; i < count; ++i) {
        auto* scenario = new ScnRep(&db);
        scenario->setName(("S" + std::to_string(i)).c_str());
        db.addScenario(scenario);
    }
    for (int generation = first; generation <= last; ++generation) {
        std::string text = "generation " + std::to_string(generation);
        for (ScnRep* scenario : db.scenarios)
            scenario->desc.set(text.c_str(), nullptr);
        if (!db.save(parent, name))
            return 1;
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
    db.clear();
    return 0;
}
