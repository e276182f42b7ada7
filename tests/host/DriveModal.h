#pragma once
// Works the next modal Qt widget of type W from a timer while the code under
// test sits in its modal loop. `look` runs once, when the widget is first up;
// `finish` runs on every tick until the widget is no longer the active modal
// widget, since a dialog may refuse the first try (a file dialog that has not
// read its folder yet ignores accept()). A widget still up at the deadline is
// closed and the test fails, so a test never waits for ever.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

inline constexpr int kModalDeadlineMs = 20000;

template <typename W>
void DriveNextModal(std::function<void(W&)> look, std::function<void(W&)> finish) {
    struct State {
        QPointer<W> widget;
        QElapsedTimer clock;
        bool looked = false;
    };
    auto state = std::make_shared<State>();
    state->clock.start();
    auto* poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, state, look, finish] {
        auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
        const auto stop = [poll] {
            poll->stop();
            poll->deleteLater();
        };
        if (state->looked && (state->widget.isNull() || modal != state->widget.data())) {
            stop(); // the dialog we worked has closed
            return;
        }
        if (state->clock.elapsed() > kModalDeadlineMs) {
            stop();
            ADD_FAILURE() << "the modal dialog did not close in time";
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->close();
            }
            return;
        }
        if (modal == nullptr) {
            return;
        }
        if (!state->looked) {
            state->looked = true;
            state->widget = modal;
            if (look) {
                look(*modal);
            }
        }
        finish(*modal);
    });
    poll->start();
}
