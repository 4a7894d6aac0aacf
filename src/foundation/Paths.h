// Files, folders and modules by name. Paths use backslashes and stay within MAX_PATH.
#pragma once

#include <windows.h>

#include "foundation/TmyString.h"

bool TmyFileExists(const TmyString& path, WIN32_FIND_DATAA* found = nullptr);

// The empty path, which is the current folder, exists. A root folder exists but has no find data.
bool TmyDirectoryExists(const TmyString& path, WIN32_FIND_DATAA* found = nullptr);

// Creates every folder of the chain. True when the last one exists in the end.
bool TmyForceDirectories(const TmyString& path);

// A shell folder by its CSIDL, created if need be. Empty on failure.
TmyString TmyGetFolderPath(int csidl);
// The user's documents.
TmyString TmyGetPersonalFolder();

// The shell's folder chooser, with BIF_ flags. Empty when the user cancels.
TmyString TmyBrowseForFolder(HWND owner, const TmyString& initialFolder, UINT flags, const TmyString& title);

// The file of a loaded module; null stands for the process's executable. Empty on failure.
TmyString TmyModulePath(HMODULE module);

HMODULE TmyGetKernel32();
