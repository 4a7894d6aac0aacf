// The call panel of Phase 1.
#pragma once

#include "plugin/FDiagPanel.h"

class FApco1Controls : public FDiagPanel {
public:
    FApco1Controls(TmyControl* parent, const RECT& bounds);

    void Update(RecordFields fields) override;

protected:
    // Reached through the base's Update, so the fields declared below have to be cleared here too.
    void Clear() override;

private:
    ValueField ber_;
    ValueField nac_;
};
