#include "codegen/federates/FedWords.h"

#include "hla/federation/FedList.h"

namespace {

constexpr const char* kIeeePointer = "BrindlexAmbassador* qx_amb =NULL;\n\n";
constexpr const char* kIeeeUserDeclarations =
    "#include \"usergui.h\"\n\nstatic char sbuff[250]; \n\nextern BrindlexAmbassador* qx_amb;\n\n";

constexpr FedWords kMak1516 = {
    .code = 4,
    .hla13 = false,
    .ambassadorPointer = kIeeePointer,
    .userDeclarations = kIeeeUserDeclarations,
    .includes = "#include <RTI/logicalTimeFactoryImpl.h>\n#include <RTI/logicalTimeImpl.h>\n#include <RTI/logicalTimeIntervalImpl.h>\n",
    .usingDirectives = "using namespace std;\nusing namespace rti1516;\n\n",
    .objectHandle = "ObjectInstanceHandle",
    .objectClassHandle = "ObjectClassHandle",
    .attributeHandle = "AttributeHandle",
    .interactionHandle = "InteractionClassHandle",
    .parameterHandle = "ParameterHandle",
    .handleArgument = "ObjectInstanceHandle const&",
    .tableHandleArgument = "ObjectInstanceHandle const&",
    .attributeValuesSent = "AttributeHandleValueMap&",
    .parameterValuesSent = "ParameterHandleValueMap&",
    .attributeValuesReceived = "AttributeHandleValueMap const&",
    .parameterValuesReceived = "ParameterHandleValueMap const&",
    .scopeSet = "AttributeHandleSet const&",
    .nameType = "std::wstring",
    .tagType = "VariableLengthData",
    .timeType = "LogicalTime",
    .timeFlagType = "bool",
    .access = "->",
    .callbackPump = "evokeMultipleCallbacks",
    .handleToInt = "int(handleNumber(%s))",
    .brxHeaderFolder = "include/hla1516",
};

constexpr FedWords kPitch1516 = {
    .code = 1,
    .hla13 = false,
    .ambassadorPointer = kIeeePointer,
    .userDeclarations = kIeeeUserDeclarations,
    .includes = "",
    .usingDirectives = "using namespace std;\nusing namespace RTI;\n\n",
    .objectHandle = "ObjectInstanceHandle",
    .objectClassHandle = "ObjectClassHandle",
    .attributeHandle = "AttributeHandle",
    .interactionHandle = "InteractionClassHandle",
    .parameterHandle = "ParameterHandle",
    .handleArgument = "ObjectInstanceHandle const&",
    .tableHandleArgument = "ObjectInstanceHandle const&",
    .attributeValuesSent = "AttributeHandleValueMap&",
    .parameterValuesSent = "ParameterHandleValueMap&",
    .attributeValuesReceived = "AttributeHandleValueMap*",
    .parameterValuesReceived = "ParameterHandleValueMap*",
    .scopeSet = "std::auto_ptr< AttributeHandleSet >",
    .nameType = "std::wstring",
    .tagType = "UserSuppliedTag",
    .timeType = "LogicalTime",
    .timeFlagType = "bool",
    .access = "->",
    .callbackPump = "evokeMultipleCallbacks",
    .handleToInt = "%s.getImplementation()",
    .brxHeaderFolder = "include/hla1516",
};

// The IEEE 1516-2010 interface: the 1516 words in namespace rti1516e; its declarations are the
// Evolved writer's own.
constexpr FedWords evolvedWords()
{
    FedWords words = kMak1516;
    words.code = 3;
    words.includes = "";
    words.usingDirectives = "using namespace std;\nusing namespace rti1516e;\n\n";
    words.brxHeaderFolder = "include/hlaEvolved";
    return words;
}

constexpr FedWords kEvolved = evolvedWords();

constexpr FedWords hla13Words(int code, const char* includes)
{
    return {
        .code = code,
        .hla13 = true,
        .ambassadorPointer = "BrindlexAmbassador* qx_amb = NULL;\n\n",
        .userDeclarations = "#include \"usergui.h\"\n\nextern BrindlexAmbassador* qx_amb;\nstatic char sbuff[250]; \n\n",
        .includes = includes,
        .usingDirectives = "",
        .objectHandle = "RTI::ObjectHandle",
        .objectClassHandle = "RTI::ObjectClassHandle",
        .attributeHandle = "RTI::AttributeHandle",
        .interactionHandle = "RTI::InteractionClassHandle",
        .parameterHandle = "RTI::ParameterHandle",
        .handleArgument = "RTI::ObjectHandle",
        .tableHandleArgument = "RTI::ObjectHandle&",
        .attributeValuesSent = "RTI::AttributeHandleValuePairSet*",
        .parameterValuesSent = "RTI::ParameterHandleValuePairSet*",
        .attributeValuesReceived = "const RTI::AttributeHandleValuePairSet&",
        .parameterValuesReceived = "const RTI::ParameterHandleValuePairSet&",
        .scopeSet = "const RTI::AttributeHandleSet&",
        .nameType = "char*",
        .tagType = "const char*",
        .timeType = "RTI::FedTime",
        .timeFlagType = "int",
        .access = ".",
        .callbackPump = "tick",
        .handleToInt = "%s",
        .brxHeaderFolder = "include/hla13",
    };
}

constexpr FedWords kPitch13 = hla13Words(2, "#include \"hla13/PitchFederateAmbassador.h\"\n");
constexpr FedWords kKd13 = hla13Words(7, "");

} // namespace

const FedWords* fedWords(int rtiCode)
{
    switch (rtiCode) {
    case 1: return &kPitch1516;
    case 2: return &kPitch13;
    case 3: return &kEvolved;
    case 4: return &kMak1516;
    case 7: return &kKd13;
    default: return nullptr;
    }
}

const FedWords* fedWords(const FedList& manager)
{
    return fedWords(manager.rtiCode);
}
