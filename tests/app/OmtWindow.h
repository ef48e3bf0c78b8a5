#pragma once

// The main window on the HLA manager's OMT tab, its object model merged from a FOM of the
// fixtures.

#include <QTest>

#include <string>

#include "TestPaths.h"
#include "app/shell/MainShell.h"
#include "hla/federation/FedList.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtRep.h"
#include "tests/app/WorkspaceCommands.h"

class OmtWindowTest : public WorkspaceCommandsTest {
protected:
    // The FOM below the fixtures' hla/ folder, read and merged into the object model, shown.
    void showObjectModel(const char* fom)
    {
        hla().setFomFile(fixturePath("/hla/" + std::string(fom)).c_str());
        ASSERT_EQ(hla().readFom(), 1);
        fomToOmt(&hla().omt, &hla());
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1025));
        clickTab(main().shell.caption(MainShell::kOmt));
        ASSERT_EQ(database().networks.shownSection, OmtRep::kType);
        hla().omt.currentTab = 0;
    }

    FedList& hla() { return database().networks.hla; }
};
