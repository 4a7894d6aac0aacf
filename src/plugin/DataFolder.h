// Where the plug-in keeps the user's files.
#pragma once

#include "foundation/Paths.h"

// The path of a file or folder in the data folder, which need not exist yet. Empty for an account without a
// documents folder.
inline std::string DataPath(std::string_view name) {
    std::string path(TmyGetPersonalFolder().View());
    if (path.empty()) {
        return path;
    }
    return path.append(path.ends_with('\\') ? "" : "\\").append(R"(Tarvex\APCO2\)").append(name);
}
