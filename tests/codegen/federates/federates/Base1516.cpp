// The callbacks of a generated ambassador of the Mak RTI 1516 and of the IEEE 1516-2010
// interface, in the signatures it declares, override those of the base federate ambassador,
// which hands the RTI's callback on; the include names the header of the interface's code.

#include BASE_HEADER

#ifdef HLA_EVOLVED
using namespace rti1516e;
// The 2010 interface has another name for this enumeration; the alias lets the one override of the
// registration failure below compile for both interfaces.
typedef SynchronizationPointFailureReason SynchronizationFailureReason;
#else
using namespace rti1516;
#endif

// The same class is built against either interface, so its signatures may use only names that both
// branches above provide. With override on each callback, a mismatch with the base is a compile
// error.
class BrindlexAmbassador : public BaseFederateAmbassador {
public:
      void _discoverObjectInstance( 
              ObjectInstanceHandle const& theObject, 
              ObjectClassHandle const& theObjectClass, 
              std::wstring const& theObjectInstanceName) override {}
      void _removeObjectInstance( 
              ObjectInstanceHandle const& theObject) override {}
      void _attributesInScope( 
              ObjectInstanceHandle theObject, 
              AttributeHandleSet const& theAttributes) override {}
      void _attributesOutOfScope( 
              ObjectInstanceHandle theObject, 
              AttributeHandleSet const& theAttributes) override {}
      void _timeAdvanceGrant(const LogicalTime&) override {}
      void _timeRegulationEnabled(const LogicalTime&) override {}
      void _timeConstrainedEnabled(const LogicalTime&) override {}
	  void _objectInstanceNameReservationSucceeded(std::wstring const&) override {}
	  void _objectInstanceNameReservationFailed(std::wstring const&) override {}
	  void _synchronizationPointRegistrationSucceeded(std::wstring const&) override {}
	  void _synchronizationPointRegistrationFailed(std::wstring const&, 
	                   SynchronizationFailureReason reason) override {}
      void _announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) override {}
	  // Takes the label alone, although the 2010 callback also carries a set of federates; one
	  // signature thus serves both interfaces. The label is kept for main to compare.
	  void _federationSynchronized(std::wstring const& label) override { synchronized = label; }
       // Adds the number of parameters, not their bytes: a map with two parameters raises received
       // by 2, whatever their sizes.
       void _receiveInteraction(
              InteractionClassHandle const& theInteraction,
              ParameterHandleValueMap const& theParameterValues, 
              VariableLengthData const& theUserSuppliedTag) override { received += theParameterValues.size(); }
       void _reflectAttributeValues(
              ObjectInstanceHandle const& theObject,
              AttributeHandleValueMap const& theAttributeValues, 
              VariableLengthData const& theUserSuppliedTag) override { received += theAttributeValues.size(); }

       // std::auto_ptr was removed from the standard library in C++17, so this file needs an
       // earlier language mode or a library that still offers it.
       std::auto_ptr<RTIambassador> _rtiAmbassador;
       size_t received = 0;
       std::wstring synchronized;
};

int main()
{
    BrindlexAmbassador ambassador;
    FederateAmbassador& federate = ambassador;
    // The argument list is split by the preprocessor: the 2010 callback needs a second argument,
    // here an empty set, while the older one takes only the label.
    federate.federationSynchronized(L"ready"
#ifdef HLA_EVOLVED
                                    , FederateHandleSet()
#endif
    );
    // The string starts empty, so it equals "ready" only if the base passed the label on
    // unchanged; otherwise the program exits with 1.
    return ambassador.synchronized == L"ready" ? 0 : 1;
}
