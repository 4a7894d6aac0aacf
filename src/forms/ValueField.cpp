#include "forms/ValueField.h"

#include <cstdlib>

#include "forms/FormLook.h"

void ValueField::Create(int rowY, const TmyString& caption, TmyControl* parent, int rightX, int characters,
                        Pitch pitch) {
    const int width = characters * static_cast<int>(pitch);
    characters_ = characters;
    caption_ = AddLabel(parent, caption, 0, 0);
    caption_->Move(rightX - width - 5 - caption_->GetWidth(), rowY + 3);
    value_ = AddValueLabel(parent, RectAt(rightX - width, rowY, width, kHeight));
    Clear();
}

std::string ValueField::GetText() const {
    const TmyString text = value_->GetText();
    return text.Find("--") < 0 ? text.CStr() : "";
}

void ValueField::Clear() {
    SetText(std::string(characters_, '-'));
}

void ValueField::Enable(bool enable) {
    caption_->Enable(enable);
    value_->Enable(enable);
}

void ValueField::ShowHex(int value) {
    TmyString text;
    text.Format("%x h", static_cast<unsigned>(value));
    SetText(text);
}

void ValueField::ShowHexText(const std::string& decimal) {
    ShowHex(std::atoi(decimal.c_str()));
}

void ValueField::ShowPercent(float percent) {
    TmyString text;
    text.Format("%.3g %%", percent);
    SetText(text);
}

void ValueField::ShowPercentText(const std::string& tenthsOfPercent) {
    ShowPercent(static_cast<float>(std::atoi(tenthsOfPercent.c_str()) / 10.0));
}
