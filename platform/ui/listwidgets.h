#pragma once
// The Qt widget of combo boxes; list boxes have their own (listboxwidget.h).
// Each keeps whether its layout asked for a sorted list, which every string
// added reads.

#include <QComboBox>

namespace platform {

// Its drop-down list is at least as wide as its longest item, so names wider
// than the box are read whole instead of cut in the middle.
class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(bool sorted, QWidget* parent) : QComboBox(parent), sorted_(sorted) {}
    bool sorted() const { return sorted_; }
    void showPopup() override;

private:
    bool sorted_;
};

// Whether widget is the list of a sorted list box or combo box.
bool isSortedList(const QWidget* widget);

} // namespace platform
