#include "toolkit/AlignControls.h"

#include "toolkit/TmyControl.h"

namespace {

struct Span {
    int start;
    int length;
};

Span Aligned(Span own, Span reference, bool atStart, bool atEnd, bool centered) {
    if (atStart) {
        return {reference.start, atEnd ? reference.length : own.length};
    }
    if (atEnd) {
        return {reference.start + reference.length - own.length, own.length};
    }
    return centered ? Span{reference.start + reference.length / 2 - own.length / 2, own.length} : own;
}

}  // namespace

void TmyAlignControls(Placement edges, const TmyControl& reference,
                      std::initializer_list<TmyControl*> controls) {
    using enum Placement;
    const RECT to = reference.Bounds();
    for (TmyControl* control : controls) {
        const RECT own = control->Bounds();
        const Span x = Aligned({own.left, WidthOf(own)}, {to.left, WidthOf(to)}, Has(edges, Left),
                               Has(edges, Right), Has(edges, HCenter));
        const Span y = Aligned({own.top, HeightOf(own)}, {to.top, HeightOf(to)}, Has(edges, Top),
                               Has(edges, Bottom), Has(edges, VCenter));
        control->SetBounds(x.start, y.start, x.length, y.length);
    }
}
