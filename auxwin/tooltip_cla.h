#pragma once
// The balloon tooltip class: one object wraps one window of the common
// tooltip class over a parent window, with its width, colours, delays,
// font and tools. Hosts create it as Marvessa.TooltipCla.
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/ole/object.h"
#include "platform/ole/string.h"
#include "platform/user/types.h"

namespace marvessa {

// The object owns the window of its last Create and the font it made last;
// going away releases them as Destroy does.
class TooltipCla : public ole::Object {
 public:
  TooltipCla();
  ~TooltipCla() override;

  const ole::Interface& dispatchInterface() const override;

  void llamada() {}
  std::int32_t hwnd() const { return static_cast<std::int32_t>(hWndToolTip); }
  std::int32_t BackColor() const { return BackColor_; }
  void SetBackColor(std::int32_t color) { BackColor_ = color; }
  std::int32_t ForeColor() const { return ForeColor_; }
  void SetForeColor(std::int32_t color) { ForeColor_ = color; }
  std::int32_t MaxWidth() const { return MaxWidth_; }
  void SetMaxWidth(std::int32_t& value);
  std::int32_t VisibleTime() const;
  void SetVisibleTime(std::int32_t& value);
  std::int32_t DelayTime() const;
  void SetDelayTime(std::int32_t& value);
  void SetFont(ole::ObjectPtr& font);
  void Create(std::int32_t& lngHwndParent);
  void Destroy();
  void AddControl(const ole::ObjectPtr& ctlTool, const ole::String& PcTexto, const ole::String& PcTitulo,
                  std::int16_t PnIcon, ole::Bool blnCenterTip);

 private:
  void ColoresPorDefecto();

  user::HWND hWndToolTip = 0;
  std::int32_t MaxWidth_ = 0;
  gdi::HFONT hFont = 0;
  std::int32_t BackColor_ = 0;
  std::int32_t ForeColor_ = 0;
};

}  // namespace marvessa
