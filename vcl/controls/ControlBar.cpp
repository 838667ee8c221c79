/*
 * Lays out bands, each a control with a grip, in rows of one bar widget. Each band keeps a row and
 * a wanted left edge. MoveBand and SetBandPlaces change these values, and Layout then places every
 * control and grip, pushes a band right where it would overlap its row neighbour, and sets the
 * bar's height from the row count. A grip drag calls MoveBand on each mouse move and, on release,
 * records the placed left as the wanted one.
 */
#include "ControlBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <qdrawutil.h>

// The bar draws every band as a raised panel.
class TControlBar::Bar : public QWidget {
  public:
    explicit Bar(TControlBar& owner) : owner_(owner) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const Band& band : owner_.bands_) {
            const QWidget* w = band.control->Widget();
            // The panel runs from the grip's left edge to BandEnd past the control and is one row
            // high. It is taken from the control's current place, so it follows Layout.
            const QRect panel(w->x() - GripWidth, band.row * RowHeight,
                              GripWidth + w->width() + BandEnd, RowHeight);
            qDrawShadePanel(&painter, panel, palette(), false, 1);
        }
    }

  private:
    TControlBar& owner_;
};

// The grip of one band: two raised lines, and the handle by which the band is dragged.
class TControlBar::Grip : public QWidget {
  public:
    Grip(TControlBar& owner, TControl* control, QWidget* parent)
        : QWidget(parent), owner_(owner), control_(control) {
        setCursor(Qt::SizeAllCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x : {2, 5})
            qDrawShadeLine(&painter, x, 3, x, height() - 4, palette(), false, 1, 0);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // grab_ keeps where within the grip the press landed, so the band does not jump under the
        // pointer; -1 means no drag.
        if (event->button() == Qt::LeftButton) grab_ = event->position().toPoint().x();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (grab_ < 0) return;
        const QPoint at = mapToParent(event->position().toPoint());
        // A point above the bar counts as row 0; a point below the last row picks a row past it,
        // which MoveBand clamps.
        const int row = std::max(0, at.y()) / RowHeight;
        // at.x() - grab_ is the grip's new left; adding GripWidth gives the control's left, which
        // MoveBand expects.
        owner_.MoveBand(control_, row, at.x() - grab_ + GripWidth);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        grab_ = -1;
        // The left that Layout actually gave the control becomes the wanted one, so a band pushed
        // right stays there at the next Layout.
        owner_.Find(control_)->wantedLeft = control_->Left();
    }

  private:
    TControlBar& owner_;
    TControl* control_;
    int grab_ = -1;
};

TControlBar::TControlBar() : TControl(new Bar(*this)), bar_(static_cast<Bar*>(Widget())) {
    // With no bands yet, the height is only the two BandEnd margins.
    bar_->setFixedHeight(BandEnd * 2);
}

TControlBar::~TControlBar() = default;

void TControlBar::AddBand(TControl* control, int left, int top) {
    control->Widget()->setParent(bar_);
    auto* grip = new Grip(*this, control, bar_);
    // The top in pixels becomes a row by division by RowHeight; a negative top gives row 0.
    bands_.push_back({control, grip, std::max(0, top) / RowHeight, left});
    Layout();
}

int TControlBar::RowCount() const {
    int rows = 0;
    // The highest row plus one, 0 with no bands.
    for (const Band& band : bands_)
        rows = std::max(rows, band.row + 1);
    return rows;
}

int TControlBar::RowOf(const TControl* control) const {
    for (const Band& band : bands_)
        if (band.control == control) return band.row;
    return -1;
}

TControlBar::Band* TControlBar::Find(const TControl* control) {
    for (Band& band : bands_)
        if (band.control == control) return &band;
    return nullptr;
}

void TControlBar::MoveBand(TControl* control, int row, int left) {
    Band* band = Find(control);
    if (!band) return;
    int rows = RowCount();
    // Counted before the move, in the band's old row.
    const bool alone = std::count_if(bands_.begin(), bands_.end(),
                                     [&](const Band& b) { return b.row == band->row; }) == 1;
    // A band alone in the last row cannot start a row after it: that row would be its own.
    const int lastAllowed = alone && band->row == rows - 1 ? rows - 1 : rows;
    // With rows 0 to 2 and the band alone in row 2, a request for row 5 clamps to 2; any other
    // band may go to row 3, a new row.
    band->row = std::clamp(row, 0, lastAllowed);
    // The wanted left never falls below GripWidth, so the grip stays inside the bar.
    band->wantedLeft = std::max(GripWidth, left);
    // Renumbers the rows before Layout in case the move emptied one.
    CloseEmptyRows();
    Layout();
}

std::vector<TControlBar::TBandPlace> TControlBar::BandPlaces() const {
    std::vector<TBandPlace> places;
    for (const Band& band : bands_)
        places.push_back({band.control, band.row, band.wantedLeft});
    return places;
}

bool TControlBar::SetBandPlaces(const std::vector<TBandPlace>& places) {
    const int count = static_cast<int>(bands_.size());
    // Every band needs exactly one place. An unknown control, a repeat, or a row outside 0 to
    // count - 1 fails the whole call before anything changes.
    if (places.size() != bands_.size()) return false;
    std::vector<const TBandPlace*> placeOf(bands_.size(), nullptr);
    // One slot per band, since n bands fill at most n rows.
    std::vector<bool> rowUsed(bands_.size(), false);
    for (const TBandPlace& place : places) {
        const auto band = std::find_if(bands_.begin(), bands_.end(),
                                       [&](const Band& b) { return b.control == place.Control; });
        if (band == bands_.end() || place.Row < 0 || place.Row >= count) return false;
        const auto at = static_cast<std::size_t>(band - bands_.begin());
        if (placeOf[at]) return false;
        placeOf[at] = &place;
        rowUsed[static_cast<std::size_t>(place.Row)] = true;
    }
    // Rows in use come first: no empty row before one that holds a band.
    if (!std::is_sorted(rowUsed.begin(), rowUsed.end(), std::greater<>())) return false;
    // The bands change only after every check has passed: used rows true, true, false pass; true,
    // false, true fail.
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        bands_[i].row = placeOf[i]->Row;
        bands_[i].wantedLeft = std::max(GripWidth, placeOf[i]->Left);
    }
    Layout();
    return true;
}

// A row left without bands closes, and the rows below it move up.
void TControlBar::CloseEmptyRows() {
    std::vector<int> rowsInUse;
    for (const Band& band : bands_)
        rowsInUse.push_back(band.row);
    std::sort(rowsInUse.begin(), rowsInUse.end());
    rowsInUse.erase(std::unique(rowsInUse.begin(), rowsInUse.end()), rowsInUse.end());
    // Each row becomes its rank among the rows in use: rows 0, 2 and 5 become 0, 1 and 2.
    for (Band& band : bands_)
        band.row = static_cast<int>(std::lower_bound(rowsInUse.begin(), rowsInUse.end(), band.row) -
                                    rowsInUse.begin());
}

// In each row the bands keep the order of their wanted places, and one that would overlap its left
// neighbour is pushed right.
void TControlBar::Layout() {
    std::vector<Band*> order;
    for (Band& band : bands_)
        order.push_back(&band);
    // stable_sort keeps bands with the same row and wanted left in the order they were added.
    std::stable_sort(order.begin(), order.end(), [](const Band* a, const Band* b) {
        return a->row != b->row ? a->row < b->row : a->wantedLeft < b->wantedLeft;
    });
    int row = -1, end = 0;
    for (Band* band : order) {
        // end is the right edge of the previous band in this row, reset to 0 at each new row.
        if (band->row != row) row = band->row, end = 0;
        QWidget* w = band->control->Widget();
        // A neighbour ending at 100 pushes a band that wants 90 to 100 + GripWidth, which leaves
        // room for its grip.
        const int left = std::max(band->wantedLeft, end + GripWidth);
        // Centres the control vertically in its row.
        const int top = row * RowHeight + (RowHeight - w->height()) / 2;
        w->move(left, top);
        // The grip is 2 pixels narrower than GripWidth, which leaves a gap before the control.
        band->grip->setGeometry(left - GripWidth, row * RowHeight, GripWidth - 2, RowHeight);
        end = left + w->width() + BandEnd;
    }
    // The bar's height fits every row up to the highest, plus two BandEnd margins.
    bar_->setFixedHeight(RowCount() * RowHeight + BandEnd * 2);
    bar_->update();
}
