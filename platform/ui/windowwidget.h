#pragma once
// The Qt widget behind a TWindow of the program (windows, dialogs, frames):
// it hands the widget's events to the window object's handlers. The link is
// cut when the window is destroyed, so late events reach no object.

#include <QWidget>

class TWindow;

namespace platform {

class WindowWidget : public QWidget {
public:
    WindowWidget(TWindow* owner, QWidget* parent, Qt::WindowFlags flags);
    TWindow* owner() const { return owner_; }
    void detach() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TWindow* owner_;
};

// The window object whose widget is widget, or nullptr.
TWindow* windowOf(QWidget* widget);

} // namespace platform
