#ifndef BRX_STK_H
#define BRX_STK_H

/* The records the STK scenario exchange hands to the importer plug-in "stk" through its import,
   export and clean calls (brx_import.h). All are little-endian byte blocks. A 32-bit field that
   refers to another block holds a handle of the program's table, never an address: the side that
   makes a block registers it with its size and kind, the other side finds it through the handle
   and the kind, and the maker removes it again (the plug-in in its clean call). */

#include "brx_import.h"

/* The program's handle table: a block's handle (never 0), the block of a handle when it is of
   the kind (null otherwise, with its size in *size when size is not null), and removal. */
BRX_PLUGIN_EXTERN uint32_t brx_handle_add(void* block, int32_t kind, uint32_t size);
BRX_PLUGIN_EXTERN void* brx_handle_find(uint32_t handle, int32_t kind, uint32_t* size);
BRX_PLUGIN_EXTERN void brx_handle_remove(uint32_t handle);

/* The kinds of blocks. */
#define BRX_STK_TRANSLATOR BRX_IMPORT_TRANSLATOR
#define BRX_STK_EXPORT_OPTIONS 2
#define BRX_STK_IMPORT_OPTIONS 3
#define BRX_STK_ITEMS 4 /* the item handles of an array, 4 bytes each */
#define BRX_STK_PLATFORM 5
#define BRX_STK_SENSOR 6
#define BRX_STK_EMITTER 7
#define BRX_STK_RECEIVER 8
#define BRX_STK_ROUTE_POINT 9

/* An array of item handles, 32 bytes. */
#define BRX_STK_ARRAY_SIZE 32
#define BRX_STK_ARRAY_COUNT_AT 0
#define BRX_STK_ARRAY_CAPACITY_AT 4
#define BRX_STK_ARRAY_STEP_AT 8
#define BRX_STK_ARRAY_CHANGES_AT 12
#define BRX_STK_ARRAY_ITEMS_AT 16 /* handle of the BRX_STK_ITEMS block, 0 while empty */
#define BRX_STK_ARRAY_MODE_AT 20  /* 0: the items are the maker's to release */
#define BRX_STK_ARRAY_MAX_AT 24

/* The call block, 400 bytes: the message, a word the import sets to 0, the translator's handle
   and the options block's handle. */
#define BRX_STK_CALL_SIZE 400
#define BRX_STK_CALL_MESSAGE_AT 0
#define BRX_STK_CALL_MESSAGE_SIZE 384
#define BRX_STK_CALL_WORD_AT 384
#define BRX_STK_CALL_TRANSLATOR_AT 392
#define BRX_STK_CALL_OPTIONS_AT 396

/* The export options, 256 bytes: the two include flags and the platforms. */
#define BRX_STK_EXPORT_SIZE 256
#define BRX_STK_EXPORT_ENTITIES_AT 80
#define BRX_STK_EXPORT_ROUTES_AT 84
#define BRX_STK_EXPORT_PLATFORMS_AT 224

/* The import options, 244 bytes: the STK scenario's name, a failure message and the platforms
   the plug-in fills. */
#define BRX_STK_IMPORT_SIZE 244
#define BRX_STK_IMPORT_SCENARIO_AT 0
#define BRX_STK_IMPORT_SCENARIO_SIZE 84
#define BRX_STK_IMPORT_MESSAGE_AT 84
#define BRX_STK_IMPORT_MESSAGE_SIZE 128
#define BRX_STK_IMPORT_PLATFORMS_AT 212

/* One platform, 520 bytes. */
#define BRX_STK_PTF_SIZE 520
#define BRX_STK_PTF_NAME_AT 0
#define BRX_STK_PTF_NAME_SIZE 80
#define BRX_STK_PTF_LINK_AT 80
#define BRX_STK_PTF_LINK_SIZE 256
#define BRX_STK_PTF_SPEED_AT 336   /* double */
#define BRX_STK_PTF_HEADING_AT 344 /* double, degrees */
#define BRX_STK_PTF_CATEGORY_AT 352
#define BRX_STK_PTF_COLOR_AT 356
#define BRX_STK_PTF_KNOWN_AT 360 /* int16 */
#define BRX_STK_PTF_X_AT 364     /* float */
#define BRX_STK_PTF_Y_AT 368
#define BRX_STK_PTF_Z_AT 372
#define BRX_STK_PTF_ROUTE_AT 392
#define BRX_STK_PTF_SENSORS_AT 424
#define BRX_STK_PTF_EMITTERS_AT 456
#define BRX_STK_PTF_RECEIVERS_AT 488

/* A sensor, emitter or receiver: a name, then a profile text. */
#define BRX_STK_DEVICE_SIZE 336
#define BRX_STK_DEVICE_NAME_AT 0
#define BRX_STK_DEVICE_NAME_SIZE 80
#define BRX_STK_DEVICE_PROFILE_AT 80
#define BRX_STK_DEVICE_PROFILE_SIZE 256

#endif
