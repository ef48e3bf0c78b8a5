#pragma once

// A CIGI manager on the test database with a diagram pane 600 pixels high (middle line 300),
// the output pane counted, and helpers to place packets and read records back.

#include <string>

#include "core/UniqueId.h"
#include "database/Database.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "TextPane.h"
#include "workspace/WorkspaceState.h"

class CigiTest : public DatabaseTest {
protected:
    static constexpr int kMiddle = 300;

    void SetUp() override
    {
        DatabaseTest::SetUp();
        heightBefore_ = diagPaneHeight;
        diagPaneHeight = 2 * kMiddle;
        WarnBox::init(&pane);
        counterBefore_ = setIdCounter(&ids);
        // A clear keeps the settings other than the code: each test starts from the defaults.
        cigi.settings.copyValues(CigiDef());
    }
    void TearDown() override
    {
        setIdCounter(counterBefore_);
        WarnBox::forget(&pane);
        diagPaneHeight = heightBefore_;
        DatabaseTest::TearDown();
    }

    // A packet added to the list, centred at x and dy from the middle line.
    CigiPkt* place(CigiList& list, const char* name, int x, int dy)
    {
        return static_cast<CigiPkt*>(list.add(new CigiPkt(x, kMiddle + dy, name)));
    }
    CigiPkt* place(const char* name, int x, int dy) { return place(cigi, name, x, dy); }
    // Links from's exit link to the anchor of to, as a drop there does.
    static void link(CigiPkt* from, CigiPkt* to, int anchor)
    {
        CanvasPoint at;
        to->anchorPoint(anchor, &at);
        from->exitLink->end = at;
        from->exitLink->curve[3] = at;
        from->hitPart = CigiPkt::kLinkEnd;
        from->refresh();
    }
    static std::string record(CigiList& list)
    {
        return written([&](FILE* f) { list.save(f); });
    }
    // Reads the record into the list as a list file is read: load, then the after-load step
    // and the sort of the networks section.
    static int reread(CigiList& list, const std::string& bytes, int version = 490)
    {
        list.clear();
        FileOf file(bytes);
        const int read = list.load(file, version);
        list.items.resetModified();
        list.items.sortByName();
        return read;
    }
    CigiPkt* packet(const char* name) { return static_cast<CigiPkt*>(cigi.find(name, nullptr)); }

    CigiList& cigi = db.networks.cigi;
    CountingPane pane;
    int ids = 0;

private:
    int heightBefore_ = 600;
    int* counterBefore_ = nullptr;
};
