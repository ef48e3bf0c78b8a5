#pragma once

// Where the File commands find a database file and where save-as puts one. A database is the
// folder "<root>/<name>" holding "<last component of name>.db".

#include <string>

struct DatabaseLocation {
    bool foreign = false;  // an absolute path outside the database folder
    std::string root;      // the folder the name is relative to
    std::string name;      // the database's folder, relative to root
};

// The database of a ".db" file. Inside is judged on canonical paths by whole components
// ("/data/Db2/x/x.db" is not inside "/data/Db"); a relative path is taken within the database
// folder. A foreign database's root is the folder above its own.
DatabaseLocation locateDatabase(const std::string& file, const std::string& databaseFolder);

struct SaveAsTarget {
    std::string folder;    // the folder that holds the new database folder
    std::string name;      // the new database's name
    std::string file;      // its ".db" file once saved
};

// Save-as of a chosen path: blanks become underscores; a path holding ".db" names the database
// after its base name in the folder above its directory, another the last component in its
// directory; a relative folder lies under "<data folder>/Db".
SaveAsTarget saveAsTarget(std::string path, const std::string& dataFolder);

// The file of a recent database: "<database folder>/<name>/<last component of name>.db".
std::string databaseFile(const std::string& databaseFolder, const std::string& name);
