// What the main window asks of the host. UI thread only.
#pragma once

#include "api/HostInterface.h"
#include "plugin/Names.h"

class HostLink {
public:
    HostLink(HostCallback callback, HWND window) : callback_(callback), window_(window) {}

    // The three settings of the receiver that the decoder depends on.
    void ForceDemodMode() const { Request(HostRequest::SetDemodMode, kRequiredDemodMode); }
    void ForceBandwidth() const { Request(HostRequest::SetBandwidth, kRequiredBandwidthHz); }
    void ClearHostOption() const { Request(HostRequest::SetHostOption, 0); }

    void ReportDecoding() const { Request(HostRequest::SetActivity, kActivityDecoding); }
    void ReportIdle() const { Request(HostRequest::SetActivity, kActivityIdle); }
    void ReportClosed() const {
        Request(HostRequest::PluginClosed, 0, kPluginName.size(),
                reinterpret_cast<intptr_t>(kPluginName.data()));
    }

private:
    void Request(HostRequest request, int32_t value1, int32_t value2 = 0, intptr_t value3 = 0) const {
        if (callback_) {
            callback_(window_, request, value1, value2, value3);
        }
    }

    HostCallback callback_;
    HWND window_;
};
