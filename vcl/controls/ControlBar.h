#pragma once
// The band container: controls laid out as bands in rows 26 pixels apart. Each band has a grip at
// its left edge by which the user drags it along its row or into another row; the bar's height
// follows the rows in use. Bands never leave the bar; their places can be read and given back, for
// a window that remembers them.

#include "Control.h"

#include <memory>
#include <vector>

class TControlBar : public TControl {
  public:
    static constexpr int RowHeight = 26;
    static constexpr int GripWidth = 11; // before a band's control
    static constexpr int BandEnd = 2;    // after it

    TControlBar();
    ~TControlBar() override;

    // Puts `control` in the bar as a band, its top-left corner at `left`, `top` (the row is the
    // one that `top` falls in).
    void AddBand(TControl* control, int left, int top);

    int RowCount() const;
    // The row (from 0) a band is in.
    int RowOf(const TControl* control) const;
    // Moves a band as dragging its grip does: into `row` (the row after the last starts a new
    // one) with its control's left edge toward `left`. Bands it would overlap move to the right.
    void MoveBand(TControl* control, int row, int left);

    // A band's row and the left edge the user gave its control (where it sits unless a band before
    // it pushes it right).
    struct TBandPlace {
        TControl* Control;
        int Row;
        int Left;
    };
    // Each band's place, in the order the bands were added.
    std::vector<TBandPlace> BandPlaces() const;
    // Puts every band at its place. False, and nothing moves, when the places do not fit the bar:
    // a band missing or given twice, a control that is no band, or a row without bands before a
    // row with bands.
    bool SetBandPlaces(const std::vector<TBandPlace>& places);

  private:
    class Bar;
    class Grip;
    struct Band {
        TControl* control;
        Grip* grip;
        int row;
        int wantedLeft; // where the user put it; the band sits there unless pushed right
    };

    Band* Find(const TControl* control);
    void CloseEmptyRows();
    void Layout();

    Bar* bar_;
    std::vector<Band> bands_;
};
