// Object and interaction classes: their defaults, the texts the IEEE 1516 writer exports,
// the sorts of their members and their copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Annotation.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"

namespace {

// Builds classes and interactions in memory and compares their fields and export texts with
// literal strings. The text tests set a few fields and ask for the wording, so a changed default
// or keyword shows up here first. The later tests cover what the lists of members and the links to
// other items must keep through a sort, a copy and the clearing of the FOM tree. Most items are
// locals, while attributes and parameters come from a factory call and are handed to a list or a
// unique_ptr.
TEST(OmtClassTest, NewItemsHaveTheirDefaults)
{
    OmtClass car(3, 4, "Car one");
    // The blank of the given name is stored as an underscore.
    EXPECT_STREQ(car.omtName, "Car_one");
    EXPECT_EQ(car.kind, kOmtClass);
    EXPECT_STREQ(car.kindName(), "Class");
    EXPECT_EQ(car.classId, -1);
    EXPECT_EQ(car.superId, -1);
    EXPECT_STREQ(car.sharingText(), "Neither");
    EXPECT_STREQ(car.momFlag, "False");
    EXPECT_EQ(car.getId(), -1);

    OmtInteraction radio(0, 0, "Radio");
    EXPECT_STREQ(radio.kindLabel(), "Interaction");
    EXPECT_STREQ(radio.sharingText(), "PublishSubscribe");
    EXPECT_STREQ(radio.transportation, "best_effort");
    EXPECT_STREQ(radio.order, "receive");
    EXPECT_STREQ(radio.transportText(), "HLAbestEffort");
    EXPECT_STREQ(radio.orderText(), "Receive");
    EXPECT_STREQ(radio.dimensionsText(), "NA");
    EXPECT_STREQ(OmtRep::kindText(4), "Infos");
    EXPECT_STREQ(OmtRep::kindText(10), "???");
}

TEST(OmtClassTest, ANewAttributeExportsItsDefaults)
{
    std::unique_ptr<ClassAttribute> attribute(OmtClass::newAttribute());
    EXPECT_STREQ(OmtClass::attrSharingText(attribute.get()), "PublishSubscribe");
    EXPECT_STREQ(OmtClass::attrOwnershipText(attribute.get()), "NoTransfer");
    EXPECT_STREQ(OmtClass::attrTransportText(attribute.get()), "HLAbestEffort");
    EXPECT_STREQ(OmtClass::attrOrderText(attribute.get()), "TimeStamp");
    EXPECT_STREQ(OmtClass::attrDimensionsText(attribute.get()), "NA");
    EXPECT_STREQ(OmtClass::attrUpdateTypeText(attribute.get()), "NA");
    EXPECT_STREQ(OmtClass::attrTypeText(attribute.get()), "String");
    // The type text was "String" from the default field, so NA appears only once the field itself
    // is empty.
    attribute->dataType[0] = '\0';
    attribute->updateCondition[0] = '\0';
    EXPECT_STREQ(OmtClass::attrTypeText(attribute.get()), "NA");
    EXPECT_STREQ(OmtClass::attrUpdateConditionText(attribute.get()), "NA");
}

TEST(OmtClassTest, AttributeTextsFollowTheirFields)
{
    // Keywords match in any letter case and with or without the HLA prefix, so RELIABLE and
    // HLAreliable both export HLAreliable. A word that is not known, such as udp or fifo, and an
    // empty field export NA. The flags combine: divest 1 and acquire 1 give DivestAcquire, both 0
    // give NoTransfer.
    const struct {
        int publish, subscribe, divest, acquire;
        const char* transportation;
        const char* order;
        const char* sharing;
        const char* ownership;
        const char* transport;
        const char* orderText;
    } rows[] = {
        {1, 0, 1, 1, "RELIABLE", "RECEIVE", "Publish", "DivestAcquire", "HLAreliable", "Receive"},
        {0, 1, 1, 0, "HLAreliable", "timestamp", "Subscribe", "Divest", "HLAreliable", "TimeStamp"},
        {0, 0, 0, 1, "hlabesteffort", "fifo", "Neither", "Acquire", "HLAbestEffort", "NA"},
        {1, 1, 0, 0, "udp", "", "PublishSubscribe", "NoTransfer", "NA", "NA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.transportation);
        ClassAttribute attribute;
        attribute.publish = row.publish;
        attribute.subscribe = row.subscribe;
        attribute.divest = row.divest;
        attribute.acquire = row.acquire;
        setField(attribute.transportation, row.transportation);
        setField(attribute.order, row.order);
        EXPECT_STREQ(OmtClass::attrSharingText(&attribute), row.sharing);
        EXPECT_STREQ(OmtClass::attrOwnershipText(&attribute), row.ownership);
        EXPECT_STREQ(OmtClass::attrTransportText(&attribute), row.transport);
        EXPECT_STREQ(OmtClass::attrOrderText(&attribute), row.orderText);

        // The same row drives an interaction, so both kinds of item must word sharing, transport
        // and order alike. Ownership is checked for the attribute alone.
        OmtInteraction radio(0, 0, "Radio");
        radio.publish = row.publish;
        radio.subscribe = row.subscribe;
        setField(radio.transportation, row.transportation);
        setField(radio.order, row.order);
        EXPECT_STREQ(radio.sharingText(), row.sharing);
        EXPECT_STREQ(radio.transportText(), row.transport);
        EXPECT_STREQ(radio.orderText(), row.orderText);
    }
}

TEST(OmtClassTest, MomItemsExportHlaNames)
{
    // With the flag set to true in any letter case, the name gets the HLA prefix and a small first
    // letter: Federate becomes HLAfederate. A name that has the prefix already is kept, so it is
    // not doubled, and a flag such as "yes" counts as not set.
    const struct {
        const char* name;
        const char* mom;
        const char* exported;
    } rows[] = {
        {"Federate", "True", "HLAfederate"},
        {"Federate", "TRUE", "HLAfederate"},
        {"HLAfederate", "true", "HLAfederate"},
        {"Federate", "False", "Federate"},
        {"Federate", "yes", "Federate"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.mom);
        OmtClass item(0, 0, row.name);
        setField(item.momFlag, row.mom);
        EXPECT_STREQ(item.xmlName(), row.exported);
        // A member has its name changed by the flag of the item that owns it, which is why the
        // item is asked and not the attribute.
        EXPECT_STREQ(item.xmlAttributeName(row.name), row.exported);
        OmtInteraction interaction(0, 0, row.name);
        setField(interaction.momFlag, row.mom);
        EXPECT_STREQ(interaction.xmlName(), row.exported);
        EXPECT_STREQ(interaction.xmlParameterName(row.name), row.exported);
    }
}

// Joins name and data type, as in "a/2", so that attributes of equal name can still be told apart
// in the expected order.
std::vector<std::string> attributeNames(const OmtClass& item)
{
    std::vector<std::string> names;
    for (const ClassAttribute* attribute : item.attributes)
        names.push_back(std::string(attribute->name) + "/" + attribute->dataType);
    return names;
}

TEST(OmtClassTest, SortsKeepEqualNamesInOrder)
{
    OmtClass item(0, 0, "Car");
    // The data types number the order of insertion. From b/1, a/2, b/3, a/4 a stable sort must
    // give a/2, a/4, b/1, b/3; an unstable one could swap the pairs.
    for (const auto& [name, type] : std::vector<std::pair<const char*, const char*>>{
             {"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}}) {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, name);
        setField(attribute->dataType, type);
        item.attributes.addElem(attribute, 0);
    }
    item.sortAttributes();
    EXPECT_EQ(attributeNames(item), (std::vector<std::string>{"a/2", "a/4", "b/1", "b/3"}));
    // Of two attributes named b the lookup gives the earlier one, so a sort that reordered equals
    // would change what is found.
    EXPECT_STREQ(item.findAttribute("b")->dataType, "1");
    EXPECT_EQ(item.findAttribute("c"), nullptr);

    OmtInteraction radio(0, 0, "Radio");
    for (const char* name : {"z", "y", "z"}) {
        InterParameter* parameter = OmtInteraction::newParameter();
        setField(parameter->name, name);
        radio.parameters.addElem(parameter, 0);
    }
    // Both z parameters look the same, so the address taken before the sort is what identifies the
    // first one afterwards.
    InterParameter* first = radio.parameters[0];
    radio.sortParameters();
    EXPECT_STREQ(radio.parameters[0]->name, "y");
    EXPECT_EQ(radio.parameters[1], first);
    EXPECT_EQ(radio.findParameter("z"), first);
}

TEST(OmtClassTest, ACopyOutlivesItsSource)
{
    // The copy will point at these two locals. They are declared before it and so are destroyed
    // after it.
    OmtClass super(0, 0, "Root");
    OmtClass used(0, 0, "Speed");
    auto* source = new OmtClass(5, 6, "Car");
    source->classId = 4;
    source->superId = 2;
    source->publish = 1;
    source->superItem = &super;
    source->semantics.set("a car");
    source->usedTypes.addElem(&used, 0);
    ClassAttribute* attribute = OmtClass::newAttribute();
    setField(attribute->name, "Fuel");
    attribute->semantics.set("litres");
    source->attributes.addElem(attribute, 0);
    source->id = 33;
    std::unique_ptr<OmtClass> copy(static_cast<OmtClass*>(source->clone()));
    // The source goes before the checks, so a copy that still shared its texts or attributes would
    // be reading freed memory.
    delete source;
    // The id 33 belongs to the source; a copy starts again without one.
    EXPECT_EQ(copy->id, -1);
    EXPECT_STREQ(copy->omtName, "Car");
    EXPECT_EQ(copy->x, 5);
    EXPECT_EQ(copy->classId, 4);
    EXPECT_EQ(copy->superId, 2);
    EXPECT_EQ(copy->publish, 1);
    // The super item and the used types are links and must be the same objects as before, while
    // the attributes are new objects with their own texts.
    EXPECT_EQ(copy->superItem, &super);
    EXPECT_STREQ(copy->semantics.get(), "a car");
    ASSERT_EQ(copy->attributes.nbElem(), 1);
    EXPECT_STREQ(copy->attributes[0]->name, "Fuel");
    EXPECT_STREQ(copy->attributes[0]->semantics.get(), "litres");
    ASSERT_EQ(copy->usedTypes.nbElem(), 1);
    EXPECT_EQ(copy->usedTypes[0], &used);

    auto* radio = new OmtInteraction(0, 0, "Radio");
    setField(radio->transportation, "reliable");
    InterParameter* parameter = OmtInteraction::newParameter();
    parameter->semantics.set("MHz");
    radio->parameters.addElem(parameter, 0);
    std::unique_ptr<OmtInteraction> radioCopy(static_cast<OmtInteraction*>(radio->clone()));
    delete radio;
    EXPECT_STREQ(radioCopy->transportation, "reliable");
    ASSERT_EQ(radioCopy->parameters.nbElem(), 1);
    EXPECT_STREQ(radioCopy->parameters[0]->semantics.get(), "MHz");
}

TEST(OmtClassTest, TheFomRecordIsFoundWhileTheTreeHoldsIt)
{
    HlaDef hla;
    // The global is pointed at a local and must be put back at the end, or later tests would use a
    // destroyed object.
    HlaDef* previous = currentHlaDef;
    currentHlaDef = &hla;
    auto* record = new FomItem;
    setField(record->name, "Car");
    record->kind = 0;
    hla.objects.addElem(record, 0);
    OmtClass item(0, 0, "Car");
    // The tree already holds a record named Car, yet the item has none until setFomItem links
    // them.
    EXPECT_EQ(item.fomItem(), nullptr);
    item.setFomItem(record);
    EXPECT_EQ(item.fomItem(), record);
    // The link is not reset by hand, so after the clearing fomItem must notice by itself that the
    // record has left the tree and answer null.
    hla.clear();
    EXPECT_EQ(item.fomItem(), nullptr);
    currentHlaDef = previous;
}

}  // namespace
