#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "database/Annotation.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedHookPlacement.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"

// The federate's way into the federation and out of it: makeUniq, clean, connect (create, then
// up to five joins under a name made unique by the clock; the 1516-2010 federate connects to
// the RTI first), createRegions and disconnect (which the 1516-2010 federate ends by leaving the
// RTI).

namespace {

constexpr const char* kSeparator = "//********************************** \n";
// The logical time the 1516-2010 federation is created with, the federate's LogicalTimeDouble.
constexpr const char* kEvolvedTimeName = "HLAfloat64Time";

// What the connection's text names differently in each interface.
struct ConnectWords {
    int code;
    const char* rtiAmbassador;    // the creation of the RTI ambassador; "" for the 1.3 member
    const char* exceptionScope;   // of the named RTI exceptions
    const char* anyError;         // the catch of any RTI exception
    const char* errorText;        // its text, for the wide error stream
    const char* alreadyExists;    // the message's end
    const char* wideName;         // the wide copy of _fedname; "" for 1.3
    const char* joinName;         // a format of one %s, the federate name setting's literal
    const char* joinTail;         // the join's arguments after the federation's name
    const char* handleDeclaration;
    const char* resignAction;
};

constexpr const char* kFactory = "   RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();\n"
                                 "   vector<wstring> args;\n";
constexpr const char* kEvolvedFactory = "   RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();\n";
constexpr const char* kNarrowName = "   string str = string(static_cast< const char* >(_fedname), strlen(_fedname));\n";

constexpr ConnectWords kConnectWords[] = {
    {4, kFactory, "", "catch (Exception& e)", "e.what()", "\" << std::endl;",
     "   wstring wlocal = string2wstring(str);\n", "wlocal", "*this", "FederateHandle federateHandle;",
     "DELETE_OBJECTS"},
    // The 1516-2010 federate joins under its name, its type the federate name setting.
    {3, kEvolvedFactory, "", "catch (Exception& e)", "e.what()", "\" << std::endl;",
     "   wstring wlocal = string2wstring(str);\n", "wlocal, %s", "", "FederateHandle federateHandle;",
     "DELETE_OBJECTS"},
    {1, kFactory, "RTI::", "catch (RTI::exception& e)", "e.what()", "\" << std::endl;",
     "   wstring wlocal;\n   string2wstring(wlocal, str);\n", "wlocal", "*this, _myTimeFactory, _myIntervalFactory",
     "FederateHandle federateHandle(0);", "DELETE_OBJECTS"},
    {2, "", "RTI::", "catch (RTI::Exception& e)", "e._reason", "\\n\";", "", "_fedname",
     "this", "RTI::FederateHandle federateHandle = 0;", "RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES"},
};

const ConnectWords& connectWords(const FedWords& words)
{
    for (const ConnectWords& row : kConnectWords)
        if (row.code == (words.hla13 ? 2 : words.code))
            return row;
    return kConnectWords[2];
}

class ConnectionWriter {
public:
    ConnectionWriter(const FedWords& words, FedList& manager, FILE* out)
        : words_(words), cw_(connectWords(words)), manager_(manager), out_(out),
          federation_(literal(manager.fomName))
    {
    }

    void writeConnection()
    {
        makeUniq();
        clean();
        connect();
        createRegions();
    }

    void writeDisconnect()
    {
        head("disconnect");
        const int placement = placementOf(FedList::kDisconnect);
        if (!writeHookBefore(out_, placement, "usrDisconnect")) {
            genText(out_, "}\n\n");
            return;
        }
        // A federate that gave up joining has nothing to release, resign or destroy.
        genText(out_, "   if (_enabled && _joined) {\n");
        releasePublishedInstances();
        genf(out_, "      _rtiAmbassador%sresignFederationExecution(%s);\n", words_.access, cw_.resignAction);
        genf(out_, "      try {\n         _rtiAmbassador%sdestroyFederationExecution(%s);\n", words_.access,
             federation_.c_str());
        genf(out_, "      } catch (%sFederatesCurrentlyJoined&) {\n", cw_.exceptionScope);
        genText(out_, "         qx_err << \"Cannot Destroy Federation\\n\" << std::endl;\n");
        genf(out_, "      } %s {\n         qx_err << %s << std::endl;\n      }\n", cw_.anyError, cw_.errorText);
        if (words_.code == 3)
            genText(out_, "      _rtiAmbassador->disconnect();\n");
        genText(out_, "   }\n   _enabled = 0;\n   _joined = 0;\n");
        writeHookReturn(out_, placement, "usrDisconnect", "1");
        genText(out_, "}\n\n");
    }

private:
    // A name's string literal: wide in the 1516 interfaces.
    std::string literal(const char* text) const
    {
        return std::string(words_.hla13 ? "" : "L") + "\"" + cLiteral(text) + "\"";
    }
    int placementOf(FedList::Section section) const { return manager_.placements[section - 1]; }
    void head(const char* function)
    {
        genText(out_, kSeparator);
        genf(out_, "int BrindlexAmbassador::%s()\n{\n", function);
    }

    void makeUniq()
    {
        genText(out_, kSeparator);
        genText(out_, "char* BrindlexAmbassador::makeUniq(char* str)\n{\n"
                      "   char* ident = strGetNew((int)strlen(str)+10);\n"
                      "   snprintf(ident, strlen(str)+10, \"%s-%d\", str, (int)fed_id);\n"
                      "   return ident;\n}\n\n");
    }

    void clean()
    {
        genText(out_, kSeparator);
        genText(out_, "void BrindlexAmbassador::clean()\n{\n   fed_list.clean(MDELETE);\n}\n\n");
    }

    void connect()
    {
        head("connect");
        // A federate that gave up joining tries again.
        genText(out_, "   if (_enabled && _joined) return 1;\n");
        const int placement = placementOf(FedList::kConnect);
        if (!writeHookBefore(out_, placement, "usrConnect")) {
            genText(out_, "}\n\n");
            return;
        }
        create();
        federateName();
        join();
        writeHookReturn(out_, placement, "usrConnect", "_joined");
        genText(out_, "}\n\n");
    }

    void create()
    {
        genText(out_, cw_.rtiAmbassador);
        if (words_.code == 1) {
            genf(out_, "   args.push_back(L\"crcHost = %s\");\n", cLiteral(manager_.crcHost));
            genf(out_, "   args.push_back(L\"crcPort = %d\");\n", manager_.crcPort);
        }
        const bool evolved = words_.code == 3;
        if (evolved)
            connectionSettings();
        genf(out_, "   printf(\"Create Federation Execution: %%s\\n\", \"%s\");\n", cLiteral(manager_.fomName));
        genText(out_, "   try {\n");
        if (evolved) {
            // The federate evokes its callbacks itself: the RTI takes no lock of its own.
            genText(out_, "      _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador();\n"
                          "      _rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator);\n");
            genf(out_, "      _rtiAmbassador->createFederationExecution(%s, FOMmoduleUrls, L\"%s\");\n",
                 federation_.c_str(), kEvolvedTimeName);
        } else {
            if (*cw_.rtiAmbassador)
                genText(out_, "      _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(args);\n");
            genf(out_, "      _rtiAmbassador%screateFederationExecution(%s, %s);\n", words_.access, federation_.c_str(),
                 literal(fomPath(manager_).c_str()).c_str());
        }
        genf(out_, "   } catch (%sFederationExecutionAlreadyExists&) {\n", cw_.exceptionScope);
        genf(out_, "      qx_err << \"Federation Already Exists%s\n", cw_.alreadyExists);
        const bool factory = *cw_.rtiAmbassador;
        genf(out_, "   } %s {\n      qx_err << %s << std::endl;\n", cw_.anyError, cw_.errorText);
        if (factory)
            genText(out_, "      delete rtiAmbassadorFactory;\n");
        genText(out_, "      qxPause();\n      return 0;\n   }\n");
        if (factory)
            genText(out_, "   delete rtiAmbassadorFactory;\n");
        genText(out_, "   _enabled = 1;\n");
    }

    // The FOM module and the RTI's address of the 1516-2010 connection: a CRC address holding
    // "://" is a designator's URL, the port after it; else host and port make a CRC address.
    void connectionSettings()
    {
        genText(out_, "   vector<wstring> FOMmoduleUrls;\n");
        genf(out_, "   FOMmoduleUrls.push_back(%s);\n", literal(fomPath(manager_).c_str()).c_str());
        genf(out_, "   wstring host = L\"%s\";\n", cLiteral(manager_.crcHost));
        genf(out_, "   wstring port = L\"%d\";\n", manager_.crcPort);
        if (std::strstr(manager_.crcHost, "://"))
            genText(out_, "   wstring localSettingsDesignator(host + L\":\" + port);\n");
        else
            genText(out_, "   wstring localSettingsDesignator(L\"crcAddress=\" + host + L\":\" + port);\n");
    }

    // "<federateName>-<fed_id>", fed_id the clock's last three digits.
    void federateName()
    {
        genText(out_, "   snprintf(_fedname, sizeof _fedname, \"%ld\", (long)time(0));\n"
                      "   fed_id = atoi(_fedname+strlen(_fedname)-3);\n");
        genf(out_, "   snprintf(_fedname, sizeof _fedname, \"%%s-%%d\", \"%s\", (int)fed_id);\n",
             cLiteral(manager_.federateName));
        if (*cw_.wideName) {
            genText(out_, kNarrowName);
            genText(out_, cw_.wideName);
        }
    }

    void join()
    {
        const std::string valid = validHandle();
        genText(out_, "   _joined = false;\n   const int max_try  = 5;\n   int num_try = 0;\n"
                      "   printf(\"Join Federation Execution \\n\");\n");
        genf(out_, "   %s\n   while (!_joined && num_try++ < max_try) {\n      try {\n", cw_.handleDeclaration);
        const std::string name = poolPrintf(cw_.joinName, literal(manager_.federateName).c_str());
        genf(out_, "         federateHandle = _rtiAmbassador%sjoinFederationExecution(%s, %s%s%s);\n", words_.access,
             name.c_str(), federation_.c_str(), *cw_.joinTail ? ", " : "", cw_.joinTail);
        genText(out_, "         _joined = true;\n");
        // Two 1516-2010 federates started in the same second join under the next number.
        if (words_.code == 3)
            genf(out_, "      } catch (FederateNameAlreadyInUse&) {\n"
                       "         snprintf(_fedname, sizeof _fedname, \"%%s-%%d\", \"%s\", (int)++fed_id);\n"
                       "         wlocal = char2wstring(_fedname);\n",
                 cLiteral(manager_.federateName));
        genf(out_, "      } %s {\n         qx_err << %s << std::endl;\n      }\n", cw_.anyError, cw_.errorText);
        genf(out_, "      if (%s) _rtiAmbassador%s%s(0.1, 0.2);\n   }\n", valid.c_str(), words_.access, words_.callbackPump);
        // A federate that gave up is not enabled: it sends and pumps nothing until it joins.
        genText(out_, "   if (_joined) puts(\"Joined Federation\");\n   else {\n      puts(\"Giving up.\");\n"
                      "      _enabled = 0;\n");
        genf(out_, "      if (%s) _rtiAmbassador%sdestroyFederationExecution(%s);\n", valid.c_str(), words_.access,
             federation_.c_str());
        genText(out_, "      qxPause();\n      return 0;\n   }\n");
    }

    std::string validHandle() const
    {
        std::string expression = words_.handleToInt;
        return expression.replace(expression.find("%s"), 2, "federateHandle");
    }

    void createRegions()
    {
        head("createRegions");
        const int placement = placementOf(FedList::kRegions);
        if (writeHookBefore(out_, placement, "usrCreateRegions"))
            writeHookReturn(out_, placement, "usrCreateRegions", "1");
        genText(out_, "}\n\n");
    }

    // The instance tables of the activated, published object classes with attributes.
    void releasePublishedInstances()
    {
        const DArray<SomEntry>& entries = manager_.merged;
        for (int at = 0; at + 1 < entries.nbElem(); ++at) {
            const SomEntry* entry = entries[at];
            if (entry->kind == SomEntry::kObjectClass && entry->active && entry->published &&
                entries[at + 1]->kind == SomEntry::kAttribute)
                genf(out_, "      %s.instances.release();\n", recordMemberName(entry));
        }
    }

    const FedWords& words_;
    const ConnectWords& cw_;
    FedList& manager_;
    FILE* out_;
    const std::string federation_;
};

} // namespace

void writeConnection(const FedWords& words, FedList& manager, FILE* out)
{
    ConnectionWriter(words, manager, out).writeConnection();
}

void writeDisconnect(const FedWords& words, FedList& manager, FILE* out)
{
    ConnectionWriter(words, manager, out).writeDisconnect();
}
