// The program's windows as the program creates them, with dialogs that record
// what they were asked and answer as told, for tests of the handlers.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <deque>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program_windows.h"
#include "app/user_dialogs.h"
#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/smoothing_params.h"
#include "view/texture_source.h"
#include "view/view_state.h"

namespace plicorama::testing {

// How long to wait for a window or a frame before giving up.
constexpr int kPatience = 30000;

class TRecordingDialogs : public TUserDialogs {
 public:
  std::vector<std::string> Errors;
  std::vector<std::string> Questions;
  bool AnswerYes = true;
  std::deque<TColorValue> ColorAnswers;  // empty: the colour dialog is cancelled
  std::string FileAnswer;                // empty: the file dialog is cancelled

  void ShowError(const std::string& Message) override { Errors.push_back(Message); }
  bool AskYesCancel(const std::string& Question) override {
    Questions.push_back(Question);
    return AnswerYes;
  }
  bool ChooseColor(TColorValue& Color) override {
    if (ColorAnswers.empty()) return false;
    Color = ColorAnswers.front();
    ColorAnswers.pop_front();
    return true;
  }
  bool ChooseOpenFile(const std::string&, std::string& FileName) override { return Answer(FileName); }
  bool ChooseSaveFile(const std::string&, std::string& FileName) override { return Answer(FileName); }

 private:
  bool Answer(std::string& FileName) {
    if (FileAnswer.empty()) return false;
    FileName = FileAnswer;
    return true;
  }
};

// The program's global state as a new run has it.
inline void ResetProgramState() {
  SuppressRebuild = false;
  RebuildList = false;
  SmoothedMode = false;
  BuildForSmoothing = false;
  SmoothLoopRunning = false;
  Race = TRaceState{};
  ExportBusy = false;
  ExportCancel = false;
  SelectedKnot = 0;
  RefineCount = 0;
  SkipRotationRebuild = false;
  ApplicationTerminating = false;
  View = TView{};
  SurfaceCenter = THomeView{};
  SmoothingParams = TSmoothingParams{};
  SurfaceTexture = TIMAGESOURCE{};
  SkyTexture = TIMAGESOURCE{};
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    before_ = SetDialogs(&dialogs_);
    windows_ = CreateProgramWindows();
  }
  void TearDown() override {
    windows_.reset();
    SetDialogs(before_);
  }

  TForm1& Main() { return *windows_->Form1; }
  Tforma& Advanced() { return *windows_->forma; }

  // The splash clicked: the main window shown and its first frame drawn.
  void ShowMainWindow() {
    QTest::mouseClick(windows_->Form2->Image1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main(), kPatience));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().GLPanel1->ContextReady(); }, kPatience));
  }

  // The edit box of an up-down or a named edit.
  QLineEdit* Edit(const char* Name) { return Main().findChild<QLineEdit*>(Name); }

  TRecordingDialogs dialogs_;
  TUserDialogs* before_ = nullptr;
  std::unique_ptr<TProgramWindows> windows_;
};

}  // namespace plicorama::testing
