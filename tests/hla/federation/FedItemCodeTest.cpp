// The work of the member code dialog on the entries of one federation item: the pages of each
// kind, the load and Apply orders, the flags, the switch to a sibling and both wizards.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/RateTexts.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "hla/federation/FedItemCode.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtTypes.h"
#include "interop/Networks.h"
#include "workspace/WorkspaceState.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

using Fields = FedItemCode::Fields;
using Pages = FedItemCode::Pages;

std::string block(int tag, const std::string& body)
{
    return "//>> RTI " + std::to_string(tag) + " === automatic code start ===\n" + body
           + "//<< === automatic code end ===\n";
}

class FedItemCodeTest : public ::testing::Test {
protected:
    FedItemCodeTest() : networks_(currentNetworks), height_(diagPaneHeight)
    {
        startingUp = 0;
        diagPaneHeight = 400;
        currentNetworks = &networks;
        item = static_cast<FedRep*>(networks.newItem(FedList::kItemType, 100, FedRep::axisY() - 100, "Radar"));
        networks.hla.fomFormat = 2;
        // Track { Name, Speed } under the object root, Beacon { Name } under Track.
        track = add("Track", "HLAobjectRoot", SomEntry::kObjectClass);
        setField(track->classPath, "Track");
        name = add("Name", "Track", SomEntry::kAttribute);
        speed = add("Speed", "Track", SomEntry::kAttribute);
        beacon = add("Beacon", "Track", SomEntry::kObjectClass);
        setField(beacon->classPath, "Track.Beacon");
        beaconName = add("Name", "Beacon", SomEntry::kAttribute);
    }
    ~FedItemCodeTest() override
    {
        startingUp = startedUp_;
        currentNetworks = networks_;
        diagPaneHeight = height_;
    }

    SomEntry* add(const char* entryName, const char* parent, int kind)
    {
        auto* entry = new SomEntry(item);
        entry->copyName(entryName, 0);
        setField(entry->parent, parent);
        entry->kind = kind;
        entry->id = item->nextEntryId();
        item->entries.addElem(entry, 0);
        return entry;
    }
    void addBasic(const char* typeName)
    {
        auto* basic = new BasicDataDef;
        setField(basic->name, typeName);
        networks.hla.basicData.addElem(basic, 0);
    }
    void withModel(const char* model = "Dm") { setField(item->dataModelName, model); }

    IdCounter ids;
    MessageRecorder messages;
    Networks networks;
    FedRep* item = nullptr;
    SomEntry* track = nullptr;
    SomEntry* name = nullptr;
    SomEntry* speed = nullptr;
    SomEntry* beacon = nullptr;
    SomEntry* beaconName = nullptr;

private:
    Networks* networks_;
    int height_;
    int startedUp_ = startingUp;
};

TEST_F(FedItemCodeTest, TheEntrysKindAndTheItemsModeGiveThePagesAndTheCaption)
{
    // (kind, mode, {register, parameters, discover, remove, gui, spy shown, spy enabled})
    const std::vector<std::tuple<int, int, Pages>> rows = {
        {SomEntry::kObjectClass, 0, {true, true, false, true, false, false, true}},
        {SomEntry::kObjectClass, 1, {false, true, true, true, false, true, true}},
        {SomEntry::kInteractionClass, 0, {false, true, false, false, false, false, true}},
        {SomEntry::kInteractionClass, 1, {false, true, false, false, false, true, true}},
        {SomEntry::kAttribute, 0, {false, false, false, false, true, false, true}},
        {SomEntry::kParameter, 1, {false, false, false, false, true, true, true}},
    };
    for (const auto& [kind, mode, pages] : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " mode " << mode);
        track->kind = kind;
        item->mode = mode;
        EXPECT_EQ(FedItemCode(*item, *track).pages(), pages);
    }

    item->mode = 0;
    EXPECT_EQ(FedItemCode(*item, *track).caption(), "Publishing code for HLAobjectRoot::Track (" + std::to_string(track->id) + ")");
    EXPECT_EQ(FedItemCode(*item, *track).editorClass(), "FedP_Radar");
    item->mode = 1;
    EXPECT_EQ(FedItemCode(*item, *speed).caption(), "Subscribing code for Track::Speed (" + std::to_string(speed->id) + ")")
        << "the name without a class path";
    EXPECT_EQ(FedItemCode(*item, *speed).editorClass(), "FedS_Radar");

    track->active = 0;
    EXPECT_FALSE(FedItemCode(*item, *speed).pages().spyEnabled) << "the parent is inactive";
    track->active = 1;
    EXPECT_TRUE(FedItemCode(*item, *speed).pages().spyEnabled);
    EXPECT_TRUE(FedItemCode(*item, *track).pages().spyEnabled) << "no parent entry";
}

TEST_F(FedItemCodeTest, LoadShowsEachSectionOrItsDefaultAndTheListsOfTheEntry)
{
    addBasic("HLAfloat32BE");
    addBasic("HLAinteger32BE");
    auto* array = static_cast<OmtArray*>(networks.hla.omt.newItem(kOmtArray, 0, 0, "Vector"));
    setField(array->cardinality, "3");
    setField(speed->dataType, "Vector");
    setField(name->dataType, "HLAASCIIstring");
    speed->code[SomEntry::kCode].set("speed = 1;\n", nullptr);
    speed->spy = 1;

    FedItemCode code(*item, *speed);
    const Fields fields = code.load(true);
    EXPECT_EQ(fields.code[SomEntry::kCode], "speed = 1;\n");
    EXPECT_EQ(fields.code[SomEntry::kGui], item->defaultGuiCode());
    EXPECT_EQ(fields.code[SomEntry::kRegister], item->defaultRegisterCode());
    EXPECT_EQ(fields.code[SomEntry::kCall], item->defaultCallCode());
    EXPECT_EQ(fields.localData, item->defaultLocalData());
    EXPECT_EQ(fields.dataTypes.items, (std::vector<std::string>{"HLAfloat32BE", "HLAinteger32BE"}));
    EXPECT_EQ(fields.dataType, "Vector [3]") << "an array shows its cardinality";
    EXPECT_EQ(FedItemCode(*item, *name).load(true).dataType, "HLAASCIIstring");
    EXPECT_EQ(fields.names.items, (std::vector<std::string>{"Name", "Speed", "Beacon"})) << "the entries under Track";
    EXPECT_EQ(fields.names.selected, 1);
    EXPECT_TRUE(code.load(false).names.items.empty());
    EXPECT_EQ(fields.parents.items, (std::vector<std::string>{"Track", "Track.Beacon"}));
    EXPECT_EQ(fields.parents.selected, 0);
    EXPECT_TRUE(fields.membersOnly);
    EXPECT_TRUE(fields.spy);

    setField(beacon->parent, "Track_Sub");
    EXPECT_EQ(FedItemCode(*item, *beaconName).load(true).parents.items, (std::vector<std::string>{"Track", "Track.Sub.Beacon"}))
        << "a parent that is no system name, with '_' as '.'";
    EXPECT_FALSE(FedItemCode(*item, *track).load(true).membersOnly);
}

TEST_F(FedItemCodeTest, ApplyStoresTheSectionsAndTheWholeTypeAndAsksToActivate)
{
    FedItemCode code(*item, *speed);
    Fields fields = code.load(true);
    fields.code[SomEntry::kCode] = "speed = 2;\n";
    fields.dataType = "Vector [3]";
    fields.automatic = false;
    fields.active = true;
    EXPECT_TRUE(code.apply(fields));
    EXPECT_STREQ(speed->code[SomEntry::kCode].text, "speed = 2;\n");
    EXPECT_EQ(speed->code[SomEntry::kGui].text, nullptr) << "a default text stores nothing";
    EXPECT_EQ(speed->code[SomEntry::kRegister].text, nullptr);
    EXPECT_STREQ(speed->dataType, "Vector [3]") << "the bracket is stored with the type";
    EXPECT_EQ(speed->automatic, 0);
    EXPECT_TRUE(messages.of("question").empty());

    // (answer, active after)
    for (const auto& [answer, active] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}}) {
        messages.messages.clear();
        messages.script({{answer, 0}});
        fields.active = false;
        EXPECT_EQ(code.apply(fields), active);
        EXPECT_EQ(speed->active != 0, active);
        EXPECT_EQ(messages.shown("question"),
                  std::vector<std::string>{"Warning|This Attribute/Parameter is not activated\nWill not publish nor "
                                           "subscribe it\nActivate the item?"});
    }
}

TEST_F(FedItemCodeTest, ActivatedIsWrittenAtOnceAndANameSwitchEditsTheSibling)
{
    FedItemCode code(*item, *name);
    EXPECT_FALSE(code.changed());
    code.setActive(true);
    EXPECT_EQ(name->active, 1);
    EXPECT_TRUE(code.changed());
    code.forgetChanges();

    Fields fields = code.load(true);
    fields.code[SomEntry::kCode] = "name = 1;\n";
    EXPECT_FALSE(code.switchTo("Name", fields)) << "its own name";
    EXPECT_EQ(name->code[SomEntry::kCode].text, nullptr);
    EXPECT_TRUE(code.switchTo("Speed", fields));
    EXPECT_STREQ(name->code[SomEntry::kCode].text, "name = 1;\n") << "applied first";
    EXPECT_EQ(code.entry(), speed);

    FedItemCode nested(*item, *beaconName);
    setField(beacon->parent, "Track");
    EXPECT_FALSE(nested.switchTo("Speed", nested.load(true))) << "no sibling of that name under Beacon";
    EXPECT_EQ(nested.entry(), beaconName);
}

TEST_F(FedItemCodeTest, TheCodeWizardOfATopLevelEntry)
{
    FedItemCode code(*item, *track);
    EXPECT_EQ(code.codeWizard().refusal, "No DataModel associated with FedItem");
    withModel();
    FedItemCode::WizardAnswer answer = code.codeWizard();
    EXPECT_EQ(answer.text, block(1010, item->defaultRuntimeCode(track)));
    EXPECT_FALSE(answer.append);
    EXPECT_TRUE(answer.activates);
    item->users.addElem(new EntUsedBy{11}, 0);
    EXPECT_EQ(code.codeWizard().text, block(1015, item->defaultRuntimeCode(track))) << "one user";
    item->mode = 1;
    EXPECT_EQ(code.codeWizard().refusal, "Wizard don't know what to do");

    item->mode = 0;
    item->category = 1;
    SomEntry* fire = add("Fire", "HLAinteractionRoot", SomEntry::kInteractionClass);
    FedItemCode interaction(*item, *fire);
    // (period, refusal)
    for (const auto& [period, refusal] : std::vector<std::pair<float, std::string>>{
             {-1.0f, "No DataModel nor Event\nassociated with FedItem"},
             {static_cast<float>(kOnEventPeriod), "No DataModel nor Event\nassociated with FedItem"},
             {static_cast<float>(kManualPeriod), "No DataModel nor Event\nassociated with FedItem"},
             {60.0f, ""}}) {
        item->period = period;
        EXPECT_EQ(interaction.codeWizard().refusal, refusal) << period;
    }
    fire->code[SomEntry::kCode].set("a\n// the data to send \nb\n// the data to send \n", nullptr);
    EXPECT_EQ(interaction.codeWizard().text,
              "a\n// the data to send \n" + block(1025, "     rti_data = *(Dm*)event->data;\n") + "b\n// the data to send \n");
    fire->code[SomEntry::kCode].clear();
    const std::string inDefault = interaction.codeWizard().text;
    const size_t key = inDefault.find("the data to send \n");
    ASSERT_NE(key, std::string::npos);
    EXPECT_EQ(inDefault.substr(key + 18, 40), block(1025, "").substr(0, 40)) << "after the default's first one";
    withModel("");
    EXPECT_EQ(interaction.codeWizard().refusal, "No DataModel nor Event\nassociated with FedItem");
}

TEST_F(FedItemCodeTest, TheCodeWizardOfAMemberByFomVersionCategoryAndMode)
{
    withModel();
    add("Fire", "HLAinteractionRoot", SomEntry::kInteractionClass);
    SomEntry* power = add("Power", "Fire", SomEntry::kParameter);
    // (FOM version, category, mode, data type, block)
    const std::vector<std::tuple<int, int, int, const char*, std::string>> rows = {
        {2, 0, 0, "HLAASCIIstring", block(1033, "if (dmodel) {\n  \"Name\" <- (HLAASCIIstring) dmodel->Name;\n}\n")},
        {3, 0, 0, "float", block(1033, "if (dmodel) {\n  \"Name\" <- (float) &dmodel->Name;\n}\n")},
        {2, 0, 0, "Track*", block(1033, "if (dmodel) {\n  \"Name\" <- (Track*) dmodel->Name;\n}\n")},
        {2, 0, 1, "float", block(1044, "if (dmodel) {\n  dmodel->Name <- (float);\n}\nelse {\n  rti_data.Name <-;\n}\n")},
        {2, 1, 0, "float", block(1048, "\"Power\" <- (float) &rti_data.Power;\n")},
        {2, 1, 1, "float", block(1050, "rti_data.Power <- (float);\n")},
        {1, 0, 0, "HLAASCIIstring", block(1055, "if (dmodel) {\n  \"Name\" <- (std::string) dmodel->Name;\n}\n")},
        {1, 0, 0, "HLAinteger64BE", block(1055, "if (dmodel) {\n  \"Name\" <- (&dmodel->Name, sizeof(long));\n}\n")},
        {1, 0, 0, "char*", block(1055, "if (dmodel) {\n  \"Name\" <- (std::string) dmodel->Name;\n}\n")},
        {1, 0, 1, "float", block(1060, "if (dmodel) {\n  dmodel->Name <- (float);\n}\nelse {\n  rti_data.Name <-;\n}\n")},
        {1, 1, 0, "HLAstring", block(1065, "\"Power\" <- (rti_data.Power, rti_data.Power.length());\n")},
        {1, 1, 0, "Track *", block(1065, "\"Power\" <- (rti_data.Power, sizeof(Track *));\n")},
        {0, 1, 1, "float", block(1070, "rti_data.Power <- (float);\n")},
    };
    for (const auto& [version, category, mode, type, text] : rows) {
        SCOPED_TRACE(testing::Message() << version << " " << category << " " << mode << " " << type);
        networks.hla.fomFormat = version;
        item->category = category;
        item->mode = mode;
        SomEntry* member = category == 0 ? name : power;
        setField(member->dataType, type);
        const FedItemCode::WizardAnswer answer = FedItemCode(*item, *member).codeWizard();
        EXPECT_EQ(answer.refusal, "");
        EXPECT_EQ(answer.text, text);
        EXPECT_TRUE(answer.append);
        EXPECT_TRUE(answer.activates);
    }
    item->mode = 2;
    EXPECT_FALSE(FedItemCode(*item, *power).codeWizard().wrote()) << "another mode writes nothing";
    withModel("");
    EXPECT_EQ(FedItemCode(*item, *power).codeWizard().refusal, "No DataModel associated with FedItem");
}

TEST_F(FedItemCodeTest, ASecondPressFindsTheTagOnlyOnceTheBlockWasApplied)
{
    withModel();
    setField(name->dataType, "float");
    FedItemCode code(*item, *name);
    Fields fields = code.load(true);
    const FedItemCode::WizardAnswer first = code.codeWizard();
    ASSERT_TRUE(first.wrote());
    fields.code[SomEntry::kCode] += first.text;
    EXPECT_TRUE(code.codeWizard().wrote()) << "the editor's text is not searched";
    fields.active = true;
    code.apply(fields);
    EXPECT_EQ(code.codeWizard().refusal, "Already done. Automatic code tag found");
    withModel("Dm");
    name->code[SomEntry::kCode].set("//>> rti 1033 lower case\n", nullptr);
    EXPECT_EQ(code.codeWizard().refusal, "Already done. Automatic code tag found") << "in any case";
}

TEST_F(FedItemCodeTest, TheDiscoverWizardAddsWhatTheSectionLacks)
{
    item->mode = 1;
    withModel();
    FedItemCode code(*item, *track);
    networks.hla.fomFormat = 1;
    EXPECT_EQ(code.discoverWizard().refusal, "Not supported for this RTI version");
    networks.hla.fomFormat = 3;
    const FedItemCode::WizardAnswer answer = code.discoverWizard();
    EXPECT_TRUE(answer.append);
    EXPECT_EQ(answer.text.find("strFind(\"~{\""), std::string::npos) << "the default already has the first part";
    EXPECT_EQ(answer.text.rfind("\n   if (!entity) {  \n", 0), 0u);
    EXPECT_NE(answer.text.find("        local = entity? (Dm*)entity->findDataModel(\"Dm\"): NULL;\n        add(entity);  \n"),
              std::string::npos);
    const std::string end = "        add(entity);  \n        store(entity); \n     }\n";
    ASSERT_GT(answer.text.size(), end.size());
    EXPECT_EQ(answer.text.substr(answer.text.size() - end.size()), end);

    track->code[SomEntry::kDiscover].set("// mine\n", nullptr);
    withModel("");
    const std::string both = code.discoverWizard().text;
    EXPECT_EQ(both.rfind("   if (strFind(\"~{\", objectInstanceName)) { \n", 0), 0u) << "an own section gets both parts";
    EXPECT_EQ(both.find("findDataModel"), std::string::npos) << "no data model";

    track->code[SomEntry::kDiscover].set((both + "\n").c_str(), nullptr);
    EXPECT_EQ(code.discoverWizard().refusal, "Already done. Automatic code tag found");
    item->mode = 0;
    EXPECT_FALSE(code.discoverWizard().wrote()) << "a publisher gets nothing";
    item->mode = 1;
    item->category = 1;
    EXPECT_FALSE(code.discoverWizard().wrote()) << "an interaction item gets nothing";
    EXPECT_EQ(code.discoverWizard().refusal, "");
}

TEST_F(FedItemCodeTest, NamesThatAreNoCodeAreRefusedAndNothingIsWritten)
{
    for (const auto& [text, ok] : std::vector<std::pair<const char*, bool>>{
             {"float", true}, {"unsigned int", true}, {"std::string", true}, {"::ns::T *", true}, {"Track**", true},
             {"Vector [3]", false}, {"a;b", false}, {"std::", false}, {"", false}, {"*", false}, {"a:b", false}}) {
        EXPECT_EQ(isCodeTypeName(text), ok) << text;
    }
    withModel();
    setField(name->dataType, "Vector [3]");
    EXPECT_EQ(FedItemCode(*item, *name).codeWizard().refusal, "<Vector [3]> is not a name the generated code can use");
    setField(name->dataType, "float");
    name->copyName("Bad-Name", 0);
    const FedItemCode::WizardAnswer answer = FedItemCode(*item, *name).codeWizard();
    EXPECT_FALSE(answer.wrote());
    EXPECT_FALSE(answer.activates);

    withModel("Dm;x");
    item->mode = 1;
    EXPECT_EQ(FedItemCode(*item, *track).discoverWizard().refusal, "<Dm;x> is not a name the generated code can use");
    item->mode = 0;
    item->category = 1;
    item->period = 60.0f;
    SomEntry* fire = add("Fire", "HLAinteractionRoot", SomEntry::kInteractionClass);
    EXPECT_EQ(FedItemCode(*item, *fire).codeWizard().refusal, "<Dm;x> is not a name the generated code can use");
}

TEST_F(FedItemCodeTest, AnEntryGoneFromTheItemIsNotTouched)
{
    FedItemCode code(*item, *speed);
    item->removeEntry("Speed", "Track", SomEntry::kAttribute);
    EXPECT_EQ(code.entry(), nullptr);
    EXPECT_EQ(code.caption(), "");
    EXPECT_FALSE(code.apply(Fields{}));
    EXPECT_FALSE(code.codeWizard().wrote());
    EXPECT_FALSE(code.discoverWizard().wrote());
    EXPECT_FALSE(code.switchTo("Name", Fields{}));
}

}  // namespace
