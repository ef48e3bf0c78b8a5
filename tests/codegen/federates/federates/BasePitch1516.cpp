// The callbacks of a generated ambassador of the Pitch RTI 1516, in the signatures it
// declares, override those of the base federate ambassador, and its time members are those
// of the interface; received values reach the member through a map of their own, handles as
// those of namespace RTI.

#include BASE_HEADER
#include "Hla1516/LogicalTimeDouble.h"

using namespace std;
using namespace RTI;

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
      // The auto_ptr comes by value, so the callback owns the set, which is deleted along with the
      // parameter. The size must be read here, as the pointer is not kept.
      void _attributesInScope( 
              ObjectInstanceHandle const& theObject, 
              std::auto_ptr< AttributeHandleSet > theAttributes) override { scoped += theAttributes->size(); }
      void _attributesOutOfScope( 
              ObjectInstanceHandle const& theObject, 
              std::auto_ptr< AttributeHandleSet > theAttributes) override {}
      void _announceSynchronizationPoint(std::wstring const&, UserSuppliedTag const&) override {}
      // One is added so that a handle whose value is 0 leaves 1 in removed, which can be told from
      // the initial 0 of a callback that never came.
      void _removeObjectInstance(ObjectInstanceHandle const& theObject) override { removed = theObject.getImplementation() + 1; }
       // The map comes as a plain pointer; it is read during the call and neither kept nor deleted
       // here.
       void _receiveInteraction(
              InteractionClassHandle const& theInteraction,
              ParameterHandleValueMap* theParameterValues, 
              UserSuppliedTag const& theUserSuppliedTag) override { received += theParameterValues->size(); }
       void _reflectAttributeValues(
              ObjectInstanceHandle const& theObject,
              AttributeHandleValueMap* theAttributeValues, 
              UserSuppliedTag const& theUserSuppliedTag) override { received += theAttributeValues->size(); }

       auto_ptr<RTIambassador>   _rtiAmbassador; 
       LogicalTimeDoubleFactory  _myTimeFactory; 
       LogicalTimeDouble         _rtiTime;  
       LogicalTimeIntervalDouble _lookahead;  
       LogicalTimeIntervalFactoryDouble _myIntervalFactory; 
       size_t received = 0;
       size_t scoped = 0;
       unsigned long removed = 0;
};

int main()
{
    BrindlexAmbassador ambassador;
    ambassador._lookahead = LogicalTimeIntervalDouble(0.333);
    LogicalTimeDouble rtcTime(2.0);
    // A copy is advanced because increaseBy changes its object in place; the ambassador's own time
    // moves only once the comparison has passed. From a start of 0 the next time is 0.333, and 2.0
    // is later, so the test goes on.
    LogicalTimeDouble nextTime(ambassador._rtiTime);
    nextTime.increaseBy(ambassador._lookahead);
    if (!rtcTime.isGreaterThan(nextTime))
        return 1;
    ambassador._rtiTime = nextTime;
    AttributeHandleValueMap values;
    // One default handle with a one-byte value makes a map of size 1, which is the count expected
    // in received at the end.
    values[AttributeHandle()] = UserSuppliedTag("x", 1);
    AttributeHandleSet attributes;
    attributes.insert(AttributeHandle());
    FederateAmbassador& federate = ambassador;
    federate.reflectAttributeValues(ObjectInstanceHandle(), values, UserSuppliedTag(), RECEIVE, RELIABLE);
    federate.attributesInScope(ObjectInstanceHandle(), attributes);
    federate.removeObjectInstance(ObjectInstanceHandle(), UserSuppliedTag(), RECEIVE);
    // Each callback leaves exactly 1 in its own member, so a callback that is lost, or delivered
    // twice to a counter, gives exit code 1.
    return ambassador.received == 1 && ambassador.scoped == 1 && ambassador.removed == 1 ? 0 : 1;
}
