#pragma once
// A test over one small window of its own (a FormBase made for the test), shown, active and
// exposed before each test, with message boxes answered by a script; closed (and so deleted)
// after it.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Msg.h"

template <class Window>
class ShownWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    win_ = new Window;  // deletes itself on close
    win_->show();
    QApplication::setActiveWindow(win_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win_));
  }
  void TearDown() override {
    if (win_) win_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  msg::Script script_;
  QPointer<Window> win_;
};
