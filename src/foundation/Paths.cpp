#include "foundation/Paths.h"

#include <shlobj.h>

#include "foundation/UniqueHandle.h"

namespace {

void FreeItemList(PIDLIST_ABSOLUTE list) {
    CoTaskMemFree(list);
}

// The attributes of what the path names, or INVALID_FILE_ATTRIBUTES.
DWORD Find(const TmyString& path, WIN32_FIND_DATAA* found) {
    WIN32_FIND_DATAA data;
    const HANDLE search = FindFirstFileA(path.CStr(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        return INVALID_FILE_ATTRIBUTES;
    }
    FindClose(search);
    if (found) {
        *found = data;
    }
    return data.dwFileAttributes;
}

int CALLBACK TmyBrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM initialFolder) {
    if (message == BFFM_INITIALIZED) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, initialFolder);
    }
    return 0;
}

}  // namespace

bool TmyFileExists(const TmyString& path, WIN32_FIND_DATAA* found) {
    const DWORD attributes = Find(path, found);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TmyDirectoryExists(const TmyString& path, WIN32_FIND_DATAA* found) {
    if (path.IsEmpty()) {
        return true;
    }
    if (found) {
        Find(path.View().ends_with('\\') ? path.DirPart() : path, found);
    }
    // A search would miss "D:\" and "\\server\share", which no folder lists.
    const DWORD attributes = GetFileAttributesA(path.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TmyForceDirectories(const TmyString& path) {
    const int32_t drive = path.Find(":\\");
    for (int32_t end = path.FindChar('\\', drive + 2); end >= 0; end = path.FindChar('\\', end + 1)) {
        CreateDirectoryA(path.SubString(0, end).CStr(), nullptr);
    }
    CreateDirectoryA(path.CStr(), nullptr);
    return TmyDirectoryExists(path);
}

TmyString TmyGetFolderPath(int csidl) {
    char path[MAX_PATH];
    const HRESULT result =
        SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return result == S_OK ? path : "";
}

TmyString TmyGetPersonalFolder() {
    return TmyGetFolderPath(CSIDL_PERSONAL);
}

TmyString TmyBrowseForFolder(HWND owner, const TmyString& initialFolder, UINT flags, const TmyString& title) {
    BROWSEINFOA request{};
    request.hwndOwner = owner;
    request.lpszTitle = title.IsEmpty() ? nullptr : title.CStr();
    request.ulFlags = flags;
    request.lpfn = TmyBrowseCallback;
    request.lParam = reinterpret_cast<LPARAM>(initialFolder.CStr());

    const Unique<PIDLIST_ABSOLUTE, FreeItemList> chosen(SHBrowseForFolderA(&request));
    char path[MAX_PATH];
    return chosen && SHGetPathFromIDListA(chosen.Get(), path) ? path : "";
}

TmyString TmyModulePath(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return TmyString(path, length < MAX_PATH ? length : 0);
}

HMODULE TmyGetKernel32() {
    return GetModuleHandleA("kernel32.dll");
}
