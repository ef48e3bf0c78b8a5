// A recording, scriptable stand-in for the RTI ambassador of the 1516-2010 interface: the
// factory of the federate's program makes it in place of the library's. Connection, creation,
// join (which the script may refuse), name reservation (answered at the next pump, refused when
// the script says), resignation, destruction and the callback pumps are recorded; each pump hands the connected federate the next scripted callback; every other call
// is recorded and refused (UNFAKED_CALLS, made from the interface's header). The handles, data
// and times are the library's.

#include <RTI/RTI1516.h>
#include <RTI/time/HLAfloat64Time.h>

#include "FakeRecord.h"

namespace fake {
using namespace rti1516e;

[[noreturn]] void unfaked(const char* call)
{
    record(std::string(call) + " (not in the fake)");
    throw RTIinternalError(L"not in the fake RTI");
}

// Every call of the interface, recorded and refused.
class UnfakedAmbassador : public RTIambassador {
public:
#include UNFAKED_CALLS
};

class FakeAmbassador : public UnfakedAmbassador {
public:
    void connect(FederateAmbassador& federate, CallbackModel model, std::wstring const& settings) override
    {
        record("connect " + std::to_string(static_cast<int>(model)) + " " + text(settings));
        connected_ = &federate;
    }
    void disconnect() override
    {
        record("disconnect");
        connected_ = nullptr;
    }
    void createFederationExecution(std::wstring const& name, std::wstring const& fomModule,
                                   std::wstring const& timeName) override
    {
        record("createFederationExecution " + text(name) + " " + baseName(text(fomModule)) + timeOf(timeName));
    }
    void createFederationExecution(std::wstring const& name, std::vector<std::wstring> const& fomModules,
                                   std::wstring const& timeName) override
    {
        std::string modules;
        for (const std::wstring& module : fomModules)
            modules += " " + baseName(text(module));
        record("createFederationExecution " + text(name) + modules + timeOf(timeName));
    }
    FederateHandle joinFederationExecution(std::wstring const& type, std::wstring const& name,
                                           std::vector<std::wstring> const&) override
    {
        record("joinFederationExecution " + text(type) + " " + text(name));
        return FederateHandle();
    }
    // A join the script refuses ("refuseJoin") throws the RTI's exception after its record.
    FederateHandle joinFederationExecution(std::wstring const& federate, std::wstring const& type,
                                           std::wstring const& name, std::vector<std::wstring> const&) override
    {
        record("joinFederationExecution " + text(federate) + " " + text(type) + " " + text(name));
        if (script().take("refuseJoin"))
            throw FederationExecutionDoesNotExist(L"join refused");
        return FederateHandle();
    }
    void resignFederationExecution(ResignAction action) override
    {
        record("resignFederationExecution " + std::to_string(static_cast<int>(action)));
    }
    void destroyFederationExecution(std::wstring const& name) override
    {
        record("destroyFederationExecution " + text(name));
    }
    // A name is reserved, or refused from the script's "refuseNames" on; the answer comes at the
    // next pump.
    void reserveObjectInstanceName(std::wstring const& name) override
    {
        record("reserveObjectInstanceName " + text(name));
        refusingNames_ = refusingNames_ || script().take("refuseNames");
        reservations_.push_back({name, !refusingNames_});
    }
    bool evokeCallback(double) override { return pump("evokeCallback"); }
    bool evokeMultipleCallbacks(double, double) override { return pump("evokeMultipleCallbacks"); }

private:
    static std::string timeOf(std::wstring const& timeName) { return timeName.empty() ? "" : " " + text(timeName); }

    // One pump, recorded: the next scripted callback to the connected federate, true when there
    // was one.
    bool pump(const char* call)
    {
        record(call);
        if (connected_ && !reservations_.empty()) {
            const Reservation reservation = reservations_.front();
            reservations_.erase(reservations_.begin());
            if (reservation.granted)
                connected_->objectInstanceNameReservationSucceeded(reservation.name);
            else
                connected_->objectInstanceNameReservationFailed(reservation.name);
            return true;
        }
        Callback callback;
        if (!connected_ || !script().next(callback))
            return false;
        const std::string first = callback.word(0);
        const std::string second = callback.word(1);
        const std::wstring label(first.begin(), first.end());
        if (callback.name == "announceSynchronizationPoint")
            connected_->announceSynchronizationPoint(label, VariableLengthData(second.data(), second.size()));
        else if (callback.name == "federationSynchronized")
            connected_->federationSynchronized(label, FederateHandleSet());
        else if (callback.name == "timeRegulationEnabled")
            connected_->timeRegulationEnabled(HLAfloat64Time(std::stod(first)));
        else if (callback.name == "timeConstrainedEnabled")
            connected_->timeConstrainedEnabled(HLAfloat64Time(std::stod(first)));
        else if (callback.name == "timeAdvanceGrant")
            connected_->timeAdvanceGrant(HLAfloat64Time(std::stod(first)));
        else
            record("unknown scripted callback " + callback.name);
        return true;
    }

    struct Reservation {
        std::wstring name;
        bool granted;
    };

    FederateAmbassador* connected_ = nullptr;
    std::vector<Reservation> reservations_;
    bool refusingNames_ = false;
};

} // namespace fake

RTI_UNIQUE_PTR<rti1516e::RTIambassador> rti1516e::RTIambassadorFactory::createRTIambassador()
{
    fake::record("createRTIambassador");
    return RTI_UNIQUE_PTR<RTIambassador>(new fake::FakeAmbassador);
}
