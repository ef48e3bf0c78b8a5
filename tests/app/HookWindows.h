#pragma once

// The main window on a running scenario: the control block, the update block with the entity
// pool and the "gui" event ring are the test's own, the runtime players sit in the pool's slots
// and the test writes their records as the simulation would. The refreshers are ticked by the
// test.

#include <QPointer>
#include <QTreeWidget>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "launch/EntCommandBlock.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/forms/THookEntWin.h"
#include "launch/forms/THookScnWin.h"
#include "model/entities/EntRep.h"
#include "tests/support/GuiEventCapture.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

class HookWindowsTest : public WorkspaceCommandsTest {
protected:
    static constexpr int kPoolSize = 8;

    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        savedRtc_ = runtimeLink().rtc;
        savedPool_ = runtimeLink().entities;
        savedBlock_ = rtcBlock;
        rtcBlock = rtc_.data();
        runtimeLink().rtc = {rtc_.data(), rtc_.size()};
        LinkBytes update{update_.data(), update_.size()};
        update.setInt32(upd::kPoolSize, kPoolSize);
        update.setInt32(upd::kMovingEntities, 1);
        runtimeLink().entities.map({pool_.data(), pool_.size()}, update);
        setState(rtc::kRunning);
        capture_.emplace();

        scenario = currentScenario;
        // The fixture's ids are its own: the scenario's player takes none of them.
        scenario->player.id = 9999;
        catalogTank = scenario->findCatalog("Tank");
        if (!catalogTank) {
            catalogTank = new EntRep(scenario, 63);
            scenario->addEntity(catalogTank, 1);
            catalogTank->rename("Tank", 0);
        }
        tank = designFrom(catalogTank, "Tank_7", 7, 0);
        jeep = designFrom(nullptr, "Jeep_8", 8, 1);
        startRun();
    }
    void TearDown() override
    {
        setState(rtc::kStopped);
        scenario->clearRuntimePlayers();
        main().dialogs.closeRuntimeDialogs();
        runPostedDeletes();
        workspace.mapPick = {};
        capture_.reset();
        runtimeLink().entities = savedPool_;
        runtimeLink().rtc = savedRtc_;
        rtcBlock = savedBlock_;
        WorkspaceCommandsTest::TearDown();
    }

    // A design entity made from a catalog entry (or none), its record in a pool slot.
    EntRep* designFrom(EntRep* entry, const char* name, int id, int slot)
    {
        setState(rtc::kStopped);
        auto* entity = entry ? new EntRep(entry) : new EntRep(scenario, 14);
        entity->setType(14);
        entity->copyName(name, 0);
        entity->id = id;
        entity->rec->setIndex(slot);
        scenario->addEntity(entity, 1);
        setState(rtc::kRunning);
        return entity;
    }
    void startRun()
    {
        setState(rtc::kStopped);
        main().designTree->refreshScenarioNode(true);
        setState(rtc::kRunning);
        scenario->buildRuntimePlayers();
        events().clear();
    }
    EntRep* playerOf(const EntRep* design) const { return scenario->findEntityById(design->id); }
    EntRecord& record(const EntRep* design) { return *playerOf(design)->rec; }

    // The simulation's "_RemoveEnt" of the entity's runtime player.
    void simulationRemoves(const EntRep* design)
    {
        EvtItem removal{};
        std::strncpy(removal.name, "_RemoveEnt", sizeof removal.name - 1);
        const int32_t id = design->id;
        std::memcpy(removal.data, &id, sizeof id);
        scenario->handleSimEvent(&removal);
    }
    // A double click on the entity's node in the design tree.
    THookEntWin* openEntityWindow(EntRep* design)
    {
        doubleClickTreeNode(14, design->id);
        return windowOf(design);
    }
    THookEntWin* windowOf(const EntRep* design)
    {
        EntRep* player = playerOf(design);
        auto* window = player ? dynamic_cast<THookEntWin*>(player->hookWin) : nullptr;
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
        }
        return window;
    }
    // A double click on the scenario's diagram while nothing else is current.
    THookScnWin* openScenarioWindow()
    {
        currentEntity = nullptr;
        currentAttachment = nullptr;
        main().DrawAreaDoubleClick(main().DrawArea);
        return dynamic_cast<THookScnWin*>(scenario->hookWin);
    }

    // The one event pushed since the last look, taken.
    PushedEvent takeEvent()
    {
        const std::vector<PushedEvent> pushed = events().pushed();
        events().clear();
        EXPECT_EQ(pushed.size(), 1u);
        return pushed.empty() ? PushedEvent{} : pushed.back();
    }
    // The block of an entity command: only the fields named hold anything.
    static void expectBlock(const PushedEvent& event, const char* name, int32_t code, float first, float second)
    {
        EXPECT_EQ(event.text, "");
        EXPECT_EQ(event.code, 0);
        EXPECT_EQ(event.argument, 0);
        const EntCommandBlock block = EntCommandBlock::of(event.data.data());
        EXPECT_EQ(block.code(), code) << event.name;
        EXPECT_EQ(block.name(), name);
        EXPECT_FLOAT_EQ(block.first(), first);
        EXPECT_FLOAT_EQ(block.second(), second);
        EntCommandBlock expected;
        expected.setCode(code);
        expected.setName(name);
        expected.setFirst(first);
        expected.setSecond(second);
        EXPECT_EQ(std::memcmp(expected.data(), block.data(), EntCommandBlock::kSize), 0) << "stray bytes";
    }

    ScnRep* scenario = nullptr;
    EntRep* catalogTank = nullptr;
    EntRep* tank = nullptr;
    EntRep* jeep = nullptr;
    GuiEventCapture& events() { return *capture_; }

private:
    std::optional<GuiEventCapture> capture_;
    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize);
    std::vector<unsigned char> update_ = std::vector<unsigned char>(upd::kSize);
    std::vector<unsigned char> pool_ = std::vector<unsigned char>(kPoolSize * ent::kSize);
    LinkBytes savedRtc_;
    RtEntities savedPool_;
    unsigned char* savedBlock_ = nullptr;
};
