#pragma once
// The program's frame on the offscreen Qt host: started as "dalmoe FILE..."
// is, its message boxes answered with Enter (a deadline ends any left up).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "TestApplication.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"

using qthost::QtHost;

class FrameOnScreenTest : public FrameTest {
protected:
    void SetUp() override {
        TestApplication();
        FrameTest::SetUp();
        // The Qt host's own message boxes, not the scripted ones.
        host = std::make_unique<QtHost>(1);
    }
    void TearDown() override {
        StopAnswering();
        app.reset();
        frame = nullptr;
        host.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrameTest::TearDown();
    }

    // Answers each message box that comes up with Enter, counting them; a
    // deadline closes anything still modal, so no test waits for ever.
    void AnswerMessages() {
        poll_ = std::make_unique<QTimer>();
        poll_->setInterval(5);
        QObject::connect(poll_.get(), &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == answered_) {
                return;
            }
            answered_ = modal;
            ++answers;
            QTest::keyClick(modal, Qt::Key_Return);
        });
        poll_->start();
        deadline_ = std::make_unique<QTimer>();
        deadline_->setSingleShot(true);
        QObject::connect(deadline_.get(), &QTimer::timeout, [] {
            while (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a modal window was still up";
                modal->close();
            }
        });
        deadline_->start(10000);
    }
    void StopAnswering() {
        poll_.reset();
        deadline_.reset();
        answered_ = nullptr;
    }

    // Starts as "dalmoe FILE..." does and lets the desktop settle.
    void StartShown(std::vector<std::string> files) {
        AnswerMessages();
        Start(std::move(files));
        StopAnswering();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void Stop() {
        app.reset();
        frame = nullptr;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMainWindow* Main() const { return qobject_cast<QMainWindow*>(host->widgetOf(frame->HWindow)); }
    QMdiArea* Area() const { return host->mdiAreaOf(frame->ClientWnd->HWindow); }

    std::unique_ptr<QtHost> host;
    int answers = 0;

private:
    std::unique_ptr<QTimer> poll_;
    std::unique_ptr<QTimer> deadline_;
    QWidget* answered_ = nullptr;
};
