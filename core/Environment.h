#pragma once

// The folders the workstation runs from, taken from the environment with built-in defaults, the
// tagged values of the runtime headers, and the local host's address.

// The installation folder: BRINDLEX_DIR without trailing '/' and then trailing '\\'; when it is
// not set, the built-in default (a build setting, /opt/brindlex), or the build's staged folder
// when the default does not exist. Computed once; freeGlobalStrings releases it.
const char* getInstallDir();
// A folder as a file keeps it: relative to the installation folder when it lies inside it
// (read back against the installation folder) and its relative form is no empty token, else as
// it is. Points into path.
const char* installRelativePath(const char* path);
// A folder read from a file: a relative one lies in the installation folder. Pool text.
char* installAbsolutePath(const char* path);
// The built-in default installation folder (a build setting, /opt/brindlex).
const char* defaultInstallDir();
// The data folder: BRINDLEX_DATA as it is; when not set, the installation folder + "/Data".
const char* getDataDir();
// The sister 3-D viewer's folder: OSTRAVEL_DIR as it is; when not set, a build setting.
const char* getViewerDir();
// The path, in lower case, holds "quarrymoor", "brindlex" and "data", and word too when a
// non-empty word is given.
bool isProductDataPath(const char* path, const char* word);

// The value of a tagged key in the runtime header "<model folder>/include/<name>.h" (".h" not
// added when name holds it already), the model folder being the preferences' modelPath. A line
// holding "[!QX]" or "[!VL]" and the key gives the text after the key, trimmed, without tabs and
// comments. An empty value on a "[!QX]" line starts a value of the following lines, up to a line
// holding "[!QX]" and "END". Null for a null or empty name or a header that cannot be opened;
// "" when the key is not found. Module buffer.
const char* getHeaderTag(const char* key, const char* name);
// getHeaderTag as a truth value: "true" and "on" give 1, "false" and "off" 0 (in any case), any
// other text its leading integer (0 when there is none); a missing or empty value gives def.
int getHeaderBool(const char* key, const char* name, int def);

// The dotted address of the first IPv4 interface that is not a loopback; "127.0.0.1" when there
// is none. Module buffer.
const char* getLocalIp();
