#pragma once
// The library's full-screen presentation window: the unit map draws the
// whole plan into it and a title over it; the form closes itself on the
// first click or key. One shared instance per thread, loaded on first use
// and afresh after each unload.
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/user/types.h"

namespace marvessa {

class FrmMonitor : public forms::Form {
 public:
  FrmMonitor();

  forms::PictureBox PicImagenTitulo;
  forms::Label LbEspectaculo;
  forms::Label LbSombra;

 protected:
  user::LRESULT HandleMessage(user::UINT message, user::WPARAM wParam, user::LPARAM lParam) override;

 private:
  void Form_Load();
};

// This thread's shared instance.
forms::FormSlot<FrmMonitor>& oFrmMonitor();

// A fresh thread state for the auxiliary windows: the shared monitor form
// and the balloon procedures' data (tests start every case with it).
void ReiniciarVentanasAuxiliares();

}  // namespace marvessa
