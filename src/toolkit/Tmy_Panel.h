// A windowless container: the face colour inside a border.
#pragma once

#include "toolkit/TmyControl.h"

class Tmy_Panel : public TmyControl {
public:
    Tmy_Panel(TmyControl* parent, int x, int y, int width, int height);

    // Leaves room for the border.
    void FitToChildren(int extraWidth, int extraHeight) override;

protected:
    int Paint(HDC dc) override;
};
