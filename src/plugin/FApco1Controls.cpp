/*
 * Lays out the call panel in two rows and adds two fields, BER and NAC, to the five of the base
 * class. Update and Clear each run the base version first and then treat the two extra fields.
 */
#include "plugin/FApco1Controls.h"

FApco1Controls::FApco1Controls(TmyControl* parent, const RECT& bounds) : FDiagPanel(parent, "FDMA", bounds) {
    const auto columns = ValueColumns(panel_->GetWidth());
    tgid_.Create(kFirstValueRowY, "TGID", panel_, columns[1], 5);
    sid_.Create(kFirstValueRowY, "SID", panel_, columns[2], 8);
    did_.Create(kFirstValueRowY, "DID", panel_, columns[3], 8);
    algid_.Create(kSecondRowY, "ALGID", panel_, columns[0], 12, ValueField::Pitch::Wide);
    ber_.Create(kSecondRowY, "BER", panel_, columns[1], 7);
    mfid_.Create(kSecondRowY, "MFID", panel_, columns[2], 4);
    nac_.Create(kSecondRowY, "NAC", panel_, columns[3], 4);
}

void FApco1Controls::Update(RecordFields fields) {
    // This must come first: after a pause the base calls the virtual Clear, which would wipe BER
    // and NAC if they had already been set.
    FDiagPanel::Update(fields);
    if (const auto tenthsOfPercent = FindValue(fields, "BER")) {
        ber_.ShowPercentText(*tenthsOfPercent);
    }
    if (const auto nac = FindValue(fields, "Cc")) {
        nac_.SetText(*nac);
    }
}

void FApco1Controls::Clear() {
    FDiagPanel::Clear();
    ber_.Clear();
    nac_.Clear();
}
