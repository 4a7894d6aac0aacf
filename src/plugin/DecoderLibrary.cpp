#include "plugin/DecoderLibrary.h"

#include "foundation/Paths.h"
#include "foundation/TmyApplication.h"

void DecoderLibrary::LoadDecoder() {
    const std::string plugin = TmyModulePath(Application().ModuleInstance()).CStr();
    // Without a folder, the path would start at the root of the current drive.
    if (module_ || plugin.empty()) {
        return;
    }
    const std::string path = plugin.substr(0, plugin.find_last_of("/\\")) + R"(\Velmar_KVD-390\sigdec.dll)";
    module_.Reset(LoadLibraryA(path.c_str()));
    if (const auto create = FindExport<CreateDecoderFunction>(module_.Get(), "CreateInstance")) {
        decoder_.Reset(create());
    }
    if (decoder_) {
        decoder_.Get()->AddRef();
    }
}
