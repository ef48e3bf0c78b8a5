#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "model/entities/EntRep.h"

namespace {

class SymbolSetsTest : public DatabaseTest {
protected:
    void writeSets(const std::string& user, const std::string& set2525b)
    {
        writeBytes(db.options.symbolFile, user);
        writeBytes(db.options.symbol2525bFile, set2525b);
    }

    EntRep* entityWith(ScnRep* scenario, int symbType, int symbValue)
    {
        auto* entity = new EntRep(scenario, 14);
        entity->symbType = symbType;
        entity->symbValue = symbValue;
        scenario->entities.addElem(entity, MULTIPLE);
        return entity;
    }
};

TEST_F(SymbolSetsTest, AMissingSetFileIsNamedWhenTheDatabaseOpens)
{
    addScenario("Scn");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string user = db.options.symbolFile;
    const std::string set2525b = db.options.symbol2525bFile;
    std::filesystem::remove(user);
    std::filesystem::remove(set2525b);
    messages.messages.clear();
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(shown("error"), (std::vector<std::string>{"Entity Symbols|Cannot Load " + user,
                                                          "Entity 2525B|Cannot Load " + set2525b}));
    EXPECT_EQ(db.symbols.nbElem(), 0);
}

TEST_F(SymbolSetsTest, AReadSetGivesEveryEntityItsSymbolAgainByIdAndNoneWhenTheIdIsGone)
{
    ScnRep* scenario = addScenario("Scn");
    EntRep* tank = entityWith(scenario, 4, 2);
    EntRep* marked = entityWith(scenario, 5, 9);
    EntRep* drawn = entityWith(scenario, 1, 2);
    EntRep* own = entityWith(scenario, 3, 0);
    own->setIcon("own.png", 0);
    EntImage* ownIcon = own->bmpImage;
    scenario->player.symbType = 4;
    scenario->player.symbValue = 1;
    auto* entry = new EntRep(scenario, 63);
    entry->symbType = 4;
    entry->symbValue = 2;
    db.catalog.addElem(entry, MULTIPLE);

    writeSets("1\tjeep\t0\t1.000000\ttga\tjeep.tga\n2\ttank\t0\t1.000000\ttga\ttank.tga\n",
              "9\thostile\t0\t1.000000\ttga\th.tga\n");
    ASSERT_EQ(db.loadSymbols(), 1);
    EXPECT_EQ(tank->bmpImage, db.symbols[1]);
    EXPECT_EQ(entry->bmpImage, db.symbols[1]);
    EXPECT_EQ(scenario->player.bmpImage, db.symbols[0]);
    EXPECT_EQ(marked->bmpImage, db.symbols2525b[0]);
    drawn->bmpImage = db.symbols[1];  // a record kept from an earlier symbol type

    writeSets("1\tjeep\t0\t1.000000\ttga\tjeep.tga\n", "9\thostile\t0\t1.000000\ttga\th.tga\n");
    ASSERT_EQ(db.loadSymbols(), 1);
    EXPECT_EQ(tank->bmpImage, nullptr) << "id 2 is gone";
    EXPECT_EQ(entry->bmpImage, nullptr);
    EXPECT_EQ(tank->symbValue, 2) << "the id is kept for a later set";
    EXPECT_EQ(scenario->player.bmpImage, db.symbols[0]);
    EXPECT_EQ(marked->bmpImage, db.symbols2525b[0]);
    EXPECT_EQ(drawn->bmpImage, nullptr);
    EXPECT_EQ(own->bmpImage, ownIcon) << "an owned icon stays";
}

} // namespace
