// The "Identifiers" dialog, in which the user types the network's identifiers in hexadecimal.
#pragma once

#include "plugin/NetIdentifiers.h"
#include "toolkit/IntEdit.h"

class FApcoNetDlg : public TmyComponent {
public:
    // ShowModal returns IDOK for "Ok" and IDCANCEL for "Cancel".
    explicit FApcoNetDlg(const NetIdentifiers& ids);

    // As they were given, until "Ok" replaces them.
    const NetIdentifiers& Identifiers() const { return ids_; }

private:
    Tmy_IntEdit* AddHexEdit(const char* caption, int x, int width, int digits, int32_t value);
    void OnOk();

    NetIdentifiers ids_;
    Tmy_IntEdit* wacn_;
    Tmy_IntEdit* systemId_;
    Tmy_IntEdit* colorCode_;
};
