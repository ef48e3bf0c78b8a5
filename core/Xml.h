#pragma once

// A small line-oriented XML writer and reader: one element per line.
//
// The writer indents nested elements in steps of five spaces and remembers the open
// elements; xmlReset() starts a new document. The closing line of an element is written
// at the indentation of its children.
//
// The readers read one line (up to 1023 characters, "\r\n" read like "\n") at a time.
// Values and attributes are returned as pool strings (valid until 1024 further pool
// requests or strFreeAll) with the entities &amp; &lt; &gt; &quot; &apos; decoded;
// xmlWriteString() encodes '&', '<', '>' and '"' in the texts it writes.

#include "core/Array.h"

#include <cstdio>
#include <string>

struct XmlTag {
    char* name;   // pool string
    char* value;  // pool string
};

// Writer
void xmlReset();
void xmlOpen(FILE* file, const char* tag);
void xmlClose(FILE* file, const char* tag);
void xmlWriteInt(FILE* file, const char* tag, long value);
void xmlWriteDouble(FILE* file, const char* tag, double value);
void xmlWriteString(FILE* file, const char* tag, const char* text);

// Readers of a text
char* xmlTagNameAt(const char* text);
int xmlLineHasTag(const char* line, const char* tag);
char* xmlValueOf(const char* line, const char* tag);
char* xmlGetAttr(const char* line, const char* name);

// Readers of a file
int xmlPeekTag(FILE* file, const char* tag);
int xmlSeekTag(FILE* file, const char* tag);
char* xmlReadTagName(FILE* file);
int xmlIsNextTag(FILE* file, const char* tag);
char* xmlReadValue(FILE* file, const char* tag);
char* xmlReadElement(FILE* file, int keepBrackets, int asHeap);

// Tag parser: splits one tag into its name (returned) and the records of xmlTagList(),
// one per attribute, or one {name, inner text} record for a tag without attributes.
char* xmlParseTag(const char* line);
char* xmlTagValue(int index);
DArray<XmlTag>& xmlTagList();
// The tag's name and its first record's value as xmlParseTag() and xmlTagValue(0) give them,
// written to the caller's texts: no pool text and no record list.
void xmlFirstRecord(const char* line, std::string& name, std::string& value);
