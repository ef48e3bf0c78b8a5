#ifndef BRX_PLUGIN_H
#define BRX_PLUGIN_H

/* What every plug-in of the workstation builds against. A plug-in is a shared object whose
   entry points are extern "C" with pointer-sized arguments; it holds one brx_plugin_abi entry,
   which the host calls before it looks any other symbol up, and closes the library when the
   number differs from its own. A plug-in does no work in static constructors: they run when
   the library opens, before that check. The drawing functions and the classes a plug-in calls
   come from the program that loads it. */

#include <stdint.h>

/* Raised whenever the layout of a record or class handed across the boundary changes. */
#define BRX_PLUGIN_ABI 1

/* The number a plug-in is built for: this header's, unless the build says otherwise. */
#ifndef BRX_PLUGIN_BUILT_ABI
#define BRX_PLUGIN_BUILT_ABI BRX_PLUGIN_ABI
#endif

#ifdef __cplusplus
#define BRX_PLUGIN_EXTERN extern "C"
#else
#define BRX_PLUGIN_EXTERN
#endif

/* An entry point the host looks up by name. */
#define BRX_PLUGIN_EXPORT BRX_PLUGIN_EXTERN __attribute__((visibility("default")))

/* The name of the ABI entry, and the entry itself: one BRX_PLUGIN_DECLARE in each plug-in. */
#define BRX_PLUGIN_ABI_ENTRY "brx_plugin_abi"
#define BRX_PLUGIN_DECLARE()                                                                  \
    BRX_PLUGIN_EXPORT intptr_t brx_plugin_abi(void) { return BRX_PLUGIN_BUILT_ABI; }

#ifdef __cplusplus
class Draw;
#else
typedef struct Draw Draw;
#endif

/* A map-drawing call: the drawing object (or null), the object drawn and an event code. */
typedef int (*BrxSlotCall)(Draw* draw, void* data, int mode);
#define BRX_SLOT_CALL(name) BRX_PLUGIN_EXPORT int name(Draw* draw, void* data, int mode)

/* A validation routine's two calls. check: (event code, owning entity, parameter set, caller's
   argument); for code 134 the argument is the address of a text pointer, where a non-zero answer
   leaves the routine's message (which stays the routine's). notify: (context, first value,
   second value, event code). */
typedef int (*BrxValidCheck)(intptr_t code, void* owner, void* values, void* argument);
typedef int (*BrxValidNotify)(void* context, void* first, void* second, intptr_t code);
#define BRX_VALID_CHECK(name) BRX_PLUGIN_EXPORT int name(intptr_t code, void* owner, void* values, void* argument)
#define BRX_VALID_NOTIFY(name) BRX_PLUGIN_EXPORT int name(void* context, void* first, void* second, intptr_t code)

#endif
