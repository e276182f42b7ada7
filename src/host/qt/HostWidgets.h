#pragma once
// The Qt windows that carry platform windows: each one hands the user's
// close request to the program, which decides whether the window goes.
#include <QDialog>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <functional>

namespace qthost {

using CloseRequest = std::function<void()>;

class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FrameWindow(CloseRequest onClose) : onClose_(std::move(onClose)) {}

    // The platform window is gone: closing is the host's own business now.
    void detach() { onClose_ = {}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseRequest onClose_;
};

class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(CloseRequest onClose) : onClose_(std::move(onClose)) {}

    // The platform window is gone: closing is the host's own business now.
    void detach() { onClose_ = {}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseRequest onClose_;
};

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(QWidget* parent, CloseRequest onClose)
        : QDialog(parent), onClose_(std::move(onClose)) {}

    // Escape and the close button: the program's dialog decides.
    void reject() override;
    void detach() { onClose_ = {}; }

private:
    CloseRequest onClose_;
};

} // namespace qthost
