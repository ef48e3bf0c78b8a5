// The generators of the items of outside tools: the functor class "m_<name>" of an M-file
// function that converts its arguments to mwArrays and calls the compiled function, the
// component class "s_<name>" of a Simulink model that steps the coder's model between the
// user's input and output code, and the component class "g_<name>" of a GL Studio design that
// runs the generated application's set-up, frame and shutdown code around the user's code.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Database.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"

namespace {

// These are pass numbers, like the plain 0, 1, 2, 3 and 93 in the switches below. The two table
// passes differ so that a model can ask for one table without getting the other.
constexpr int kCMatLabMember = 36;
constexpr int kSimulinkTable = 96;
constexpr int kGlStudioTable = 97;
constexpr int kExternDeclarations = 56;
constexpr const char* kLongBanner = "//=================================\n";
constexpr const char* kStarBanner = "// ************************************************* \n";
constexpr const char* kShortBanner = "//**********************************\n";

// The release year of the MATLAB folder: the four characters after the 'R' of its first "R20";
// 0 without one.
int matlabRelease()
{
    const std::string& folder = database().models.matlab.matlabDir;
    const size_t at = folder.find("R20");
    // A folder ending in "R2019b" gives "2019" and so 2019. Callers only compare the result with a
    // lower bound, so the 0 for a folder without a release selects the forms for older releases.
    return at == std::string::npos ? 0 : std::atoi(folder.substr(at + 1, 4).c_str());
}

const char* className(const DModRep& item)
{
    // generateToolList builds its "new" expressions from a prefix and the item's name, so the name
    // returned here has to match that spelling.
    return item.defName(nullptr, item.name);
}

const char* modelNameOf(const DModRep& item)
{
    return strToIdentStem(item.ownerModel ? item.ownerModel->name : "");
}

bool counted(const DModRep& item)
{
    // With mdlOptimize at 0 each enabled item counts; otherwise it must be marked too. This
    // decides only about table rows and factory lines, as the items' own generate() tests disabled
    // alone.
    return !item.disabled && (database().options.mdlOptimize == 0 || item.mark);
}

// Each parameter as "<type>& <name>", separated by ", ".
void writeParams(FILE* out, const MFilRep& item)
{
    for (int i = 0; i < item.inputs.nbElem(); ++i)
        genf(out, "%s%s %s", i ? ", " : "", item.inputType(i, true), item.inputName(i));
}

// The call operator's head: the one return value's type, else void.
void writeOperatorHead(FILE* out, const MFilRep& item, const char* scope)
{
    // Two or more outputs also give void; the caller then reads the results from the functor's
    // public members. An empty scope gives the declaration, a class name the definition, and the
    // parenthesis stays open for the caller to close.
    const bool single = item.outputs.nbElem() == 1;
    genf(out, "%s%s%s%soperator()(", single ? item.outputType(0, true) : "void", " ", scope, scope[0] ? "::" : "");
    writeParams(out, item);
}

// Each kind except a struct ends up as a local mwArray called "<name>_ptr". The call written by
// writeFunctionBodies relies on that name, and a struct goes there under its own name.
void writeInputData(FILE* out, const MFilParam* param)
{
    const char* n = param->name;
    if (MFilRep::isVector(param) || MFilRep::isMatrix(param)) {
        genf(out, "\t double* %s_data; \n", n);
        genf(out, "\t mwArray %s_ptr(1, %s.size(), mxDOUBLE_CLASS, mxREAL);\n", n, n);
        genf(out, "\t %s_data = (double*) calloc(%s.size(), sizeof(double)); \n", n, n);
        // Copying element by element converts the values to double, the type that an
        // mxDOUBLE_CLASS array holds.
        genf(out, "\t for (int i=0; i<%s.size(); i++) %s_data[i] = %s[i]; \n", n, n, n);
        genf(out, "\t %s_ptr.SetData(%s_data, %s.size());  \n", n, n, n);
    } else if (MFilRep::isStruct(param)) {
        // passed as it is
    } else if (MFilRep::isString(param)) {
        genf(out, "\t mwArray %s_ptr(%s); \n", n, n);
    } else {
        // SetData reads from a pointer, so even a single value is wrapped in an array of one: x
        // becomes "double x_data[] = {x};".
        genf(out, "\t double %s_data[] = {%s}; \n", n, n);
        genf(out, "\t mwArray %s_ptr(1, 1, mxDOUBLE_CLASS, mxREAL);\n", n);
        genf(out, "\t %s_ptr.SetData(%s_data, 1);\n", n, n);
    }
}

// Copies one result from its local mwArray to the functor's member. It must run after the call,
// and a struct needs no copy because the call wrote straight into the member.
void writeOutputValue(FILE* out, const MFilParam* param, bool firstMatrix)
{
    const char* n = param->name;
    if (MFilRep::isVector(param)) {
        // The member outlives the call, so without this clear a second call would append its
        // results to those of the first.
        genf(out, "\t %s.clear(); \n", n);
        genf(out, "\t for (int i=1; i<=%s_ptr.NumberOfElements(); i++) { \n", n);
        // The first argument of mwArray::Get is the number of indices, so Get(1,i) reads element i
        // by one index. Those indices start at 1, hence the loop from 1 up to and including the
        // element count.
        genf(out, "\t\t %s.push_back(%s_ptr.Get(1,i)); \n", n, n);
        genText(out, "\t } \n");
    } else if (MFilRep::isMatrix(param)) {
        // All matrix results share the variables d, e, n and real_data in one generated scope.
        // Only the first may declare them, as a second declaration wouldn't compile; later ones
        // assign anew, after the previous buffer has been freed.
        const char* declare = firstMatrix ? "int " : "";
        genf(out, "\t // Return value (%s) setup \n", n);
        genf(out, "\t %sd = %s_ptr.GetDimensions(); \n", declare, n);
        genf(out, "\t %se = %s_ptr.NumberOfElements();\n", declare, n);
        genf(out, "\t %sn = e/d;\n", declare);
        genf(out, "\t %s.allocate(n, d);\n", n);
        genf(out, "\t %sreal_data = (double*)calloc(e, sizeof(double));\n", firstMatrix ? "double* " : "");
        genf(out, "\t %s_ptr.GetData(real_data, e);\n", n);
        genText(out, "\t for (int r=0; r<n; r++) {\n\t \t for (int c=0; c<d; c++) {\n");
        // Each row takes d consecutive values from the buffer. With e = 6 and d = 3 there are n =
        // 2 rows, and row 1, column 2 reads real_data[1*3+2], the last of the six.
        genf(out, "\t \t\t %s.set(r,c,real_data[r*d+c]);\n", n);
        genText(out, "\t \t }\n\t } \n\t free(real_data); \n");
    } else if (MFilRep::isStruct(param)) {
        // filled by the call itself
    } else if (MFilRep::isString(param)) {
        genf(out, "\t %s = (char*) malloc(sizeof(char)*(%s_ptr.NumberOfElements()+1)); \n", n, n);
        genf(out, "\t for (int i=1; i<=%s_ptr.NumberOfElements(); i++) { \n", n);
        // The array counts from 1 and the C string from 0, hence the i-1.
        genf(out, "\t \t %s[i-1] = %s_ptr.Get(1,i); \n", n, n);
        genText(out, "\t } \n");
        // The extra byte of the malloc is for this terminator: three characters fill positions 0
        // to 2 and the zero goes to 3.
        genf(out, "\t %s[%s_ptr.NumberOfElements()] = '\\0'; \n", n, n);
    } else {
        // A scalar result is read as the first element of its array.
        genf(out, "\t %s = %s_ptr.Get(1,1); \n", n, n);
    }
}

void writeFunctionClass(FILE* out, const MFilRep& item, const char* c)
{
    genText(out, kLongBanner);
    genf(out, "class %s\n{ \n  public: \n    %s(); \n    ~%s(); \n", c, c, c);
    genText(out, "    ");
    // The empty scope asks for the declaration form; writeFunctionBodies passes the class name to
    // the same helper, which keeps the two heads alike.
    writeOperatorHead(out, item, "");
    genText(out, ");\n");
    if (item.outputs.nbElem() > 0)
        genText(out, "\n  public: \n");
    // Struct results are declared as pointers because the functor owns them: the constructor
    // clears them, each call replaces them and the destructor deletes them.
    for (int i = 0; i < item.outputs.nbElem(); ++i)
        genfAny(out, MFilRep::isStruct(item.outputs[i]) ? "    %s* %s; \n" : "    %s %s; \n", item.outputType(i, false),
             item.outputName(i));
    genText(out, "}; \n\n");
}

// The generated call operator converts the inputs, prepares the outputs, calls the function and
// copies the results back, all in one try block. The temporaries therefore stay in scope until the
// last result is copied.
void writeFunctionBodies(FILE* out, const MFilRep& item, const char* c)
{
    genf(out, "%s%s::%s()\n{\n", kShortBanner, c, c);
    genf(out, "  puts(\"Matlab m.%s() function registered\"); \n", item.name);
    // Both the call operator and the destructor test these pointers before deleting, so they must
    // be NULL before the first call.
    for (const MFilParam* value : item.outputs)
        if (MFilRep::isStruct(value))
            genf(out, "  %s = NULL;\n", value->name);
    genText(out, "}\n\n");
    genf(out, "%s%s::~%s()\n{\n", kShortBanner, c, c);
    for (const MFilParam* value : item.outputs)
        if (MFilRep::isStruct(value))
            genf(out, "  if (%s) delete %s;\n", value->name, value->name);
    genText(out, "}\n\n");

    genText(out, kShortBanner);
    writeOperatorHead(out, item, c);
    genText(out, ")\n{ \n  try { \n\t // Create input data \n");
    for (const MFilParam* param : item.inputs)
        writeInputData(out, param);
    genText(out, "\n     // Create output data \n");
    for (const MFilParam* value : item.outputs)
        if (MFilRep::isStruct(value)) {
            // Deletes the result of the previous call before a fresh array takes its place; on the
            // first call the pointer is still NULL and the delete is skipped.
            genf(out, "\t if (%s) delete %s;\n", value->name, value->name);
            genf(out, "\t %s = new mwArray;\n", value->name);
        } else {
            genf(out, "\t mwArray %s_ptr;\n", value->name);
        }
    genf(out, "\n\t // Call the implementation function \n\t %s(", item.funcName);
    const int results = item.outputs.nbElem();
    const int params = item.inputs.nbElem();
    // A compiled MATLAB function takes the number of requested outputs, then the outputs, then the
    // inputs. Outputs a and b with input x give "f(2, a_ptr, b_ptr, x_ptr);". Without outputs the
    // count is left out as well.
    if (results > 0)
        genf(out, "%d, ", results);
    for (int i = 0; i < results; ++i) {
        const MFilParam* value = item.outputs[i];
        // A struct member is a pointer and must be dereferenced, while the other results are local
        // mwArray objects.
        genfAny(out, MFilRep::isStruct(value) ? "*%s" : "%s_ptr", value->name);
        // The comma depends on what follows: the last result gets one only if there are inputs, so
        // one result without inputs gives "f(1, a_ptr);".
        if (i + 1 < results || params > 0)
            genText(out, ", ");
    }
    for (int i = 0; i < params; ++i)
        genfAny(out, MFilRep::isStruct(item.inputs[i]) ? "%s%s" : "%s%s_ptr", i ? ", " : "", item.inputs[i]->name);
    genText(out, ");\n\n");
    genText(out, "\t // The return value is an mxArray. Use mxGetPr() to get a pointer to data it contains. \n");
    // Stays true across vectors, strings and scalars and turns false after the first matrix, so
    // exactly that matrix declares the shared variables, wherever it stands in the list.
    bool firstMatrix = true;
    for (const MFilParam* value : item.outputs) {
        writeOutputValue(out, value, firstMatrix && MFilRep::isMatrix(value));
        firstMatrix = firstMatrix && !MFilRep::isMatrix(value);
    }
    // Both handlers only print, and control then runs on to the return below. The caller sees no
    // exception; it gets whatever the result member holds at that moment.
    genText(out, "   } \n   catch (const mwException& e) {\n     std::cerr << e.what() << std::endl;\n   } \n"
                 "   catch (...) {\n     std::cerr << \"Unexpected error thrown\" << std::endl; \n   } \n");
    // Uses the same test as writeOperatorHead: a value is returned exactly when the head names a
    // type other than void. The two must change together.
    if (results == 1)
        genf(out, "   return %s%s; \n", MFilRep::isStruct(item.outputs[0]) ? "*" : "", item.outputs[0]->name);
    genText(out, "} \n\n");
}

// Every key of code replaced by the form of the MATLAB release (direct from 2019, through
// ModelData before), filled with the model's name.
const char* expandShortcut(const char* code, const char* key, const char* direct, const char* throughData,
                           const char* model)
{
    // The model's name goes into the form first, then the form replaces the key. For release 2019,
    // key "I:" and model "plant", the code "I:speed" becomes "((ExternalInputs_plant *)
    // mdl->inputs)->speed". It is plain text replacement, so the key is also replaced inside
    // strings and comments of the user code.
    const std::string form = strReplace("%s", model, matlabRelease() >= 2019 ? direct : throughData);
    return strReplace(key, form.c_str(), code);
}

// The user code of a Simulink component: the common shortcuts, then its own.
std::string simulinkCode(const SFilRep& item, const char* code, const std::function<const char*(const char*)>& own)
{
    // The expansions run from the inside out: common shortcuts, then the input or output key, then
    // the parameter key, each on the text left by the one before.
    return item.expandParams(own(expandCodeShortcuts(code)));
}

void writeSimulinkClass(FILE* out, const SFilRep& item, const char* c)
{
    const char* s = item.modelName;
    // From 2015 on the coder's type names carry a "_T". The typedefs restore the shorter names, on
    // which the mdl member, the extern declarations and the expanded shortcuts depend. The port
    // typedefs appear only for a model that has such ports.
    if (matlabRelease() >= 2015) {
        genf(out, "typedef rtModel_%s_T rtModel_%s; \n", s, s);
        if (item.inports.nbElem() > 0)
            genf(out, "typedef ExtU_%s_T ExternalInputs_%s; \n", s, s);
        if (item.outports.nbElem() > 0)
            genf(out, "typedef ExtY_%s_T ExternalOutputs_%s; \n\n", s, s);
    }
    // The name mdl is fixed: init(), tic() and the forms of all three shortcuts refer to it.
    const std::string privates = strReplace("%s", s, "\t rtModel_%s* mdl;\n");
    writeToolComponentClass(out, c, modelNameOf(item), nullptr, privates.c_str());
}

// The react() and setUserCode() of a Simulink or GL Studio component, which do nothing.
void writeEmptyBodies(FILE* out, const char* c)
{
    genf(out, "%sint %s::react(int _event, MData* _mdata)\n{\n   return 0;\n}\n\n", kStarBanner, c);
    genf(out, "%svoid %s::setUserCode()\n{\n}\n\n", kShortBanner, c);
}

// The generated init() creates the model in INIT; in CLEAN it releases the model and sets mdl to
// NULL, so that a repeated CLEAN skips the release. The user code follows both blocks and runs in
// whatever phase init() is called with; during CLEAN it finds mdl already NULL.
void writeSimulinkBodies(FILE* out, SFilRep& item, const char* c)
{
    auto inputs = [&item](const char* text) { return item.expandInputs(text); };
    auto outputs = [&item](const char* text) { return item.expandOutputs(text); };
    genf(out, "%svoid %s::init(int _phase, MData* _mdata)\n{\n", kStarBanner, c);
    genText(out, "   if (_phase == INIT) {\n\t   mdl = rt_createModel();\n\t   rt_initializeModel(mdl);\n   } \n"
                 "   if (_phase == CLEAN) {\n\t   if (mdl) rt_exitModel(mdl);\n\t   mdl = NULL;\n   }\n\n");
    genText(out, simulinkCode(item, item.getCode1(), inputs).c_str());
    genText(out, "}\n\n");
    writeEmptyBodies(out, c);
    genf(out, "%sint %s::tic()\n{\n", kStarBanner, c);
    // Input code has to come before the step, so that the model computes with the new values, and
    // output code after it, so that it reads fresh results. Each text gets only its own key
    // expanded: "I:" here and "O:" after the step.
    genText(out, simulinkCode(item, item.getCode2(), inputs).c_str());
    genText(out, "   rt_OneStep(mdl); \n");
    genText(out, simulinkCode(item, item.getCode3(), outputs).c_str());
    genText(out, "\n  return AGAIN;\n}\n\n");
}

} // namespace

// ---------------------------------------------------------------------------------------
// M-file functions

void MFilRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    const char* c = className(*this);
    if (pass == 1)
        writeFunctionClass(out, *this, c);
    else if (pass == kCMatLabMember)
        genf(out, "    %s %s;\n", c, name);
    else if (pass == 2)
        writeFunctionBodies(out, *this, c);
}

void MFilList::generate(FILE* out, int pass, ModelRep*)
{
    // Unlike the lists of tool components, this one writes no table and no factory: the functors
    // are plain members, declared by the kCMatLabMember pass.
    if (pass == 1 || pass == kCMatLabMember || pass == 93 || pass == 2 || pass == 3)
        members.generate(out, pass);
}

// ---------------------------------------------------------------------------------------
// Simulink components

const char* SFilRep::expandParams(const char* code) const
{
    // The parameter key is expanded in both input and output code, since simulinkCode applies it
    // last to either text.
    return expandShortcut(code, "$$", "((Parameters_%s *) mdl->defaultParam)->",
                          "((Parameters_%s *) mdl->ModelData.defaultParam)->", modelName);
}

const char* SFilRep::expandInputs(const char* code) const
{
    return expandShortcut(code, "I:", "((ExternalInputs_%s *) mdl->inputs)->",
                          "((ExternalInputs_%s *) mdl->ModelData.inputs)->", modelName);
}

const char* SFilRep::expandOutputs(const char* code) const
{
    return expandShortcut(code, "O:", "((ExternalOutputs_%s *) mdl->outputs)->",
                          "((ExternalOutputs_%s *) mdl->ModelData.outputs)->", modelName);
}

void SFilRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    const char* c = className(*this);
    const char* s = modelName;
    switch (pass) {
    case 0: genf(out, "#include <%s.h> \n", s); break;
    // The coder's entry points are declared by hand here; init() and tic() from pass 3 call them,
    // so this text has to come before those bodies.
    case kExternDeclarations:
        genf(out, "extern rtModel_%s* rt_createModel(void); \n", s);
        genf(out, "extern int_T rt_exitModel(rtModel_%s*); \n", s);
        genf(out, "extern int_T rt_initializeModel(rtModel_%s*);\n", s);
        genf(out, "extern void rt_OneStep(rtModel_%s*);\n\n", s);
        break;
    case 1: writeSimulinkClass(out, *this, c); break;
    case 3: writeSimulinkBodies(out, *this, c); break;
    case 2: genf(out, "Player* %s::ply() { return (Player*)scen()->ply(); }\n\n", c); break;
    default: break;
    }
}

namespace {

// The list of a tool's components: the model's table at the table pass, its factory and the
// members' pass 2 at pass 2; 0, 1, 36, 56, 93 and 3 go to every member.
void generateToolList(FILE* out, int pass, GfxObjList& members, ModelRep* model, int tablePass, const char* table,
                      const char* factory, const char* prefix)
{
    // Without a model the stem is taken from an empty name instead of following a null pointer.
    const char* m = strToIdentStem(model ? model->name : "");
    if (pass == tablePass) {
        genText(out, "\n\n//==================================\n");
        // The table text arrives as a parameter and contains a %s for the model's stem, so each
        // caller's text must have exactly that one conversion.
        genfAny(out, table, m);
        for (BaseObj* each : members)
            if (counted(*static_cast<DModRep*>(each)))
                genf(out, "\t{1, %d, \"%s\" },\n", each->id, cLiteral(each->name));
        // The row of zeros marks the end of the table, so it must stay last; it is written even
        // when no item counts.
        genText(out, "\t{0, 0, NULL }\n};\n\n");
    } else if (pass == 2) {
        genf(out, "%sQx_Component* %s_Mdl::%s(int id)\n{\n", kShortBanner, m, factory);
        // Filters with the same test as the table, so each id listed there has a line here. A GL
        // Studio item "radar" with id 4 gives "if (id == 4) return new g_radar(4);", and an id
        // without a line reaches the NULL below.
        for (BaseObj* each : members)
            if (counted(*static_cast<DModRep*>(each)))
                genf(out, "  if (id == %d) return new %s%s(%d);\n", each->id, prefix, each->name, each->id);
        genText(out, "  return NULL;\n}\n\n");
        // The factory is already closed at this point, so the members can add their own method
        // bodies, such as ply(), after it.
        members.generate(out, 2);
    } else if (pass == 0 || pass == 1 || pass == kCMatLabMember || pass == kExternDeclarations || pass == 93 ||
               pass == 3) {
        members.generate(out, pass);
    }
}

} // namespace

// The prefix "s_" must match the start of the class name that SFilRep::generate gets from
// className, or the factory would create a class that isn't declared.
void SFilList::generate(FILE* out, int pass, ModelRep* model)
{
    generateToolList(out, pass, members, model, kSimulinkTable, "SimulinkTbl %s_Mdl::simulink_tbl[] = {\n",
                     "createSimulink", "s_");
}

// ---------------------------------------------------------------------------------------
// GL Studio components

void GlStRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    const char* c = className(*this);
    const char* d = appName;
    switch (pass) {
    case 1: writeToolComponentClass(out, c, modelNameOf(*this), getCode3(), nullptr); break;
    // At this pass a GL Studio item includes its application's header, where a Simulink item
    // writes extern declarations.
    case kExternDeclarations: genf(out, "#include \"%sApp.h\"\n\n", d); break;
    case 3:
        // Written once for each component; C++ accepts a repeated using directive, so several
        // components can share one source file.
        genText(out, "using namespace disti; \n\n");
        genf(out, "%svoid %s::init(int _phase, MData* _mdata)\n{\n", kStarBanner, c);
        genText(out, "   if (_phase == INIT) {\n");
        // In INIT the component's own code runs before the application's set-up, and in CLEAN it
        // runs before the application's shutdown, while the application is still up. Code in
        // either slot depends on that order.
        genText(out, frameCode(initCode.text));
        genText(out, frameCode(appInitCode.text));
        genText(out, "   } \n   if (_phase == CLEAN) {\n");
        genText(out, frameCode(cleanCode.text));
        genText(out, frameCode(appExitCode.text));
        genText(out, "   }\n\n}\n\n");
        writeEmptyBodies(out, c);
        genf(out, "%sint %s::tic()\n{\n", kStarBanner, c);
        // One frame runs the component's runtime code, sets the frame interval, runs the
        // application's loop code and animates last, so changes made by the earlier steps show in
        // the same frame.
        genText(out, frameCode(runtimeCode.text));
        // The 1.f keeps the division in floating point; an integer 1 divided by an integer
        // frequency above 1 would give 0. Storing the product in an int drops its fraction.
        genText(out, "int _ti = 1.f/qx_rtc->getCurrentClockFreq()*166666; \n");
        genf(out, "%s->FrameInterval(_ti); \n", d);
        // The loop code's readings of its own frame timer are redirected to the clock of qx_rtc,
        // the source that also sets the interval above. A null loop text is replaced by an empty
        // one before the search.
        genText(out, frameCode(strReplace("frameTimer.ElapsedSecondsDouble()", "qx_rtc->getCurrentRealTime()",
                                          appLoopCode.text ? appLoopCode.text : "")));
        genf(out, "  %s->FrameAnimate();\n", d);
        genText(out, "\n  return AGAIN;\n}\n\n");
        break;
    case 2: genf(out, "Player* %s::ply() { return (Player*)scen()->ply(); }\n\n", c); break;
    default: break;
    }
}

// Differs from the Simulink list only in its table pass, texts and prefix; the filter, the closing
// row and the forwarding of passes are shared through generateToolList.
void GlStList::generate(FILE* out, int pass, ModelRep* model)
{
    generateToolList(out, pass, members, model, kGlStudioTable, "GlStudioTbl %s_Mdl::glstudio_tbl[] = {\n",
                     "createGlStudio", "g_");
}
