#include "sigdec/CodecPorts.h"

#include "codec/win32/CodecPipeClient.h"
#include "codec/win32/FtdiCodec.h"
#include "foundation/Paths.h"
#include "foundation/TmyApplication.h"

namespace {

std::string LibraryFolder() {
    return std::string(TmyModulePath(Application().ModuleInstance()).DirPart().View());
}

}  // namespace

std::unique_ptr<CodecPort> MakeDirectPort() {
    return std::make_unique<FtdiCodec>(LibraryFolder());
}

std::unique_ptr<CodecPort> MakeManagerPort() {
    return std::make_unique<CodecPipeClient>(LibraryFolder());
}
