// Lines controls up with one of their siblings.
#pragma once

#include <initializer_list>

#include "toolkit/Geometry.h"

class TmyControl;

// Left means "left edges equal", HCenter "centres equal", and so on. With both edges of an axis the controls
// also take the reference's size on that axis.
void TmyAlignControls(Placement edges, const TmyControl& reference,
                      std::initializer_list<TmyControl*> controls);
