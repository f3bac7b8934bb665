#pragma once
// The common dialog component: the save dialog and the printer dialog, with
// the members the controls set and read. It has no window of its own; each
// Show... asks the user through dialog_answers.h and returns once answered.
//
// Cancel: with CancelError true the call fails with error 32755 and
// FileName stays as it was; with CancelError false it just returns.
#include <cstdint>
#include <utility>

#include "platform/ole/string.h"

namespace forms {

class CommonDialog {
 public:
  const ole::String& FileName() const { return fileName_; }
  void SetFileName(ole::String v) { fileName_ = std::move(v); }
  std::int32_t Flags() const { return flags_; }
  void SetFlags(std::int32_t v) { flags_ = v; }
  const ole::String& Filter() const { return filter_; }
  void SetFilter(ole::String v) { filter_ = std::move(v); }
  std::int16_t FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(std::int16_t v) { filterIndex_ = v; }
  const ole::String& DialogTitle() const { return dialogTitle_; }
  void SetDialogTitle(ole::String v) { dialogTitle_ = std::move(v); }
  bool CancelError() const { return cancelError_; }
  void SetCancelError(bool v) { cancelError_ = v; }

  // The save dialog, titled DialogTitle, or "Save As" when that is empty.
  void ShowSave();
  void ShowPrinter();

 private:
  void Cancelled() const;

  ole::String fileName_;
  std::int32_t flags_ = 0;
  ole::String filter_;
  std::int16_t filterIndex_ = 0;
  ole::String dialogTitle_;
  bool cancelError_ = false;
};

}  // namespace forms
