/*
 * Opens a help file through the system's HTML Help, which is loaded at the first request and kept
 * for later ones. Show loads the library, then finds and initialises its function, then opens the
 * file; a stage that fails ends the call, and the next call tries it again.
 */
#include "plugin/HelpViewer.h"

#include "foundation/TmyRegistry.h"

namespace {

enum HelpCommand : UINT { kDisplayContents = 1, kCloseAll = 18, kInitialize = 28, kUninitialize = 29 };

TmyString HelpFolder() {
    const TmyString fallback = R"(C:\Program Files\Tarvex\Plugins)";
    TmyRegistry host(HKEY_LOCAL_MACHINE, KEY_READ);
    // A missing key and a missing value both lead to the fallback folder.
    return host.OpenKey(R"(SOFTWARE\KPL)", false, KEY_READ) ? host.ReadString("SearchPath", fallback)
                                                            : fallback;
}

}  // namespace

HelpViewer::~HelpViewer() {
    if (htmlHelp_) {
        // The windows are closed first, then the session is ended with the cookie that
        // initialising stored.
        htmlHelp_(nullptr, nullptr, kCloseAll, 0);
        htmlHelp_(nullptr, nullptr, kUninitialize, cookie_);
    }
}

void HelpViewer::Show(HelpFile file, TmyControl& owner) {
    if (!library_) {
        library_ = LoadLibraryA("hhctrl.ocx");
    }
    if (!library_) {
        owner.MessageBox("Failed to load hctrl.ocx.", MB_ICONHAND, "Error");
        return;
    }
    if (!htmlHelp_) {
        htmlHelp_ = FindExport<HtmlHelpFunction>(library_, "HtmlHelpA");
        if (!htmlHelp_) {
            return;
        }
        htmlHelp_(nullptr, nullptr, kInitialize, reinterpret_cast<DWORD_PTR>(&cookie_));
    }
    const TmyString path =
        HelpFolder() + (file == HelpFile::Main ? "\\Velmar_KVD-390.chm" : "\\Velmar_KVD-390_nxo.chm");
    if (!htmlHelp_(nullptr, path.CStr(), kDisplayContents, 0)) {
        owner.MessageBox("The Help file is missing.\nThere will be no help facilities available.",
                         MB_ICONHAND, "Error");
    }
}
