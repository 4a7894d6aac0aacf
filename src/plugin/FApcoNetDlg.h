// The "Identifiers" dialog, in which the user types the network's identifiers in hexadecimal.
#pragma once

#include <span>

#include "plugin/NetIdentifiers.h"
#include "toolkit/IntEdit.h"

class Tmy_Label;

class FApcoNetDlg : public TmyComponent {
public:
    // ShowModal returns IDOK for "Ok" and IDCANCEL for "Cancel".
    explicit FApcoNetDlg(const NetIdentifiers& ids);

    // As they were given, until "Ok" replaces them.
    const NetIdentifiers& Identifiers() const { return ids_; }

private:
    int GroupGap(std::span<Tmy_Label* const> captions) const;
    Tmy_IntEdit* AddHexEdit(Tmy_Label* caption, int x, int width, int digits, int32_t value);
    void OnOk();

    NetIdentifiers ids_;
    Tmy_IntEdit* wacn_;
    Tmy_IntEdit* systemId_;
    Tmy_IntEdit* colorCode_;
};
