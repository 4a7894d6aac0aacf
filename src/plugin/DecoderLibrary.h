// sigdec.dll, from the folder beside the plug-in, and one decoder of it.
#pragma once

#include "api/ISgDecoder.h"
#include "foundation/UniqueHandle.h"

class DecoderLibrary {
public:
    // Leaves it empty when the library, its export or the decoder is missing.
    void LoadDecoder();

    explicit operator bool() const { return static_cast<bool>(decoder_); }
    ISgDecoder* operator->() const { return decoder_.Get(); }

private:
    static void Release(ISgDecoder* decoder) { decoder->Release(); }

    UniqueModule module_;
    Unique<ISgDecoder*, Release> decoder_;
};
