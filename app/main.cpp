/*
 * Passes the command line to runBrindlex and returns its exit code.
 */
#include "app/shell/ProgramEntry.h"

int main(int argc, char** argv)
{
    return runBrindlex(argc, argv);
}
