/*
 * Puts the stored properties into a request, lets AskUser answer it, and treats a missing answer
 * as Cancel.
 */
#include "platform/forms/common_dialog.h"

#include "platform/forms/dialog_answers.h"
#include "platform/ole/error.h"

namespace forms {

void CommonDialog::ShowSave() {
  DialogRequest request;
  request.notice.kind = DialogKind::Save;
  request.notice.title = dialogTitle_.empty() ? ole::String(u"Save As") : dialogTitle_;
  request.fileName = fileName_;
  request.filter = filter_;
  request.filterIndex = filterIndex_;
  const auto answer = detail::AskUser(request);
  // If Cancelled does not throw, this still returns before fileName_ is touched.
  if (!answer) return Cancelled();
  fileName_ = ole::FromUtf8(*answer);
}

void CommonDialog::ShowPrinter() {
  DialogRequest request;
  request.notice.kind = DialogKind::Printer;
  const auto answer = detail::AskUser(request);
  // Any answer other than "ok" also counts as Cancel.
  if (!answer || *answer != "ok") return Cancelled();
}

void CommonDialog::Cancelled() const {
  if (cancelError_) throw ole::RuntimeError(ole::err::DialogCancelled);
}

}  // namespace forms
