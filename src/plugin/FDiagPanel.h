// The base of the call panels, each of which shows the latest record of one channel. A panel is active for a
// second after each record, and then turns grey with its values left standing.
#pragma once

#include "forms/FHiddenForm.h"
#include "forms/FormLook.h"
#include "forms/ValueField.h"
#include "plugin/RecordText.h"

class FDiagPanel : public FHiddenForm {
public:
    enum class State { Idle = 1, Active = 3 };

    FDiagPanel(TmyControl* parent, const TmyString& caption, const RECT& bounds);

    virtual void SetState(State state);
    bool IsActive() const { return state_ == State::Active; }
    // The first record after a pause clears the fields. Later ones change only those that they name.
    virtual void Update(RecordFields fields);

    // Empty while the field shows dashes.
    std::string GetTgidText() const { return tgid_.GetText(); }
    std::string GetSidText() const { return sid_.GetText(); }
    std::string GetDidText() const { return did_.GetText(); }

protected:
    static constexpr int kLightWidth = 60;
    static constexpr int kSecondRowY = ValueField::kHeight + 14;

    void Timer(TimerId id) override;
    virtual void Clear();
    std::array<ValueField*, 5> CommonFields() { return {&tgid_, &sid_, &did_, &algid_, &mfid_}; }

    Tmy_Panel* panel_;
    // The derived panel places them.
    ValueField tgid_;
    ValueField sid_;
    ValueField did_;
    ValueField algid_;
    ValueField mfid_;

private:
    using FHiddenForm::Update;

    WgtLed* light_;
    State state_ = State::Idle;
};
