#pragma once
// A drawing surface: what picture boxes, user controls and forms draw on.
// One implementation serves all three.
//
// hDC draws into the window's own pixels, or into the persistent image when
// AutoRedraw is true; it has the surface's font selected, text colour
// ForeColor, background colour BackColor, a pen of ForeColor, DrawWidth and
// DrawStyle, a brush of FillColor (hollow when FillStyle is 1), and the
// background mode of FontTransparent: TRANSPARENT (the default) leaves what
// lies around the glyphs of text written on it, OPAQUE fills each text cell
// with BackColor.
//
// Painting, AutoRedraw false: a repaint the platform asks for (first show,
// resize, an invalidation such as a new Picture or BackColor, or a
// lightweight child that changed) erases to BackColor, draws Picture at its
// own size from the top-left corner, raises the paint notification, then
// draws the lightweight children (labels, shapes) over it. What is drawn
// through hDC stays until drawn over. Refresh makes a pending repaint happen
// now, else draws the lightweight children again over what is there; it
// does nothing while the paint notification runs. A surface whose window is
// not on screen draws the erase, Picture and children at once (no
// notification), so hidden work surfaces hold their picture; the repaint
// still comes when it shows.
//
// AutoRedraw true: drawing goes to the persistent image, which is what the
// window shows (with the lightweight children over it); the graphics methods
// show their work at the next repaint, hDC drawing at the next Refresh; no
// paint notification. Cls clears to BackColor and Picture, without a
// notification, and sets CurrentX and CurrentY to 0.
//
// Coordinates of the graphics methods are in the surface's scale; colours
// are OLE colours (system colours translated when drawing).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/forms/color.h"
#include "platform/forms/container.h"
#include "platform/ole/std_font.h"
#include "platform/ole/variant.h"

namespace forms {

// Line's last argument: a line, a box outline (B), a filled box (BF).
enum class LineBox { None, Box, Filled };

class Surface : public Container {
 public:
  gdi::HDC hDC();  // 0 before the surface has a window

  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool value);
  // The background picture, set by reference; null for none.
  ole::ObjectPtr Picture() const { return picture_; }
  void SetPicture(ole::ObjectPtr picture);
  // What the surface shows now (the persistent image with AutoRedraw), as a
  // new picture.
  ole::ObjectPtr Image();

  void Cls();
  void Line(float X1, float Y1, float X2, float Y2, std::optional<std::int32_t> Color = {},
            LineBox box = LineBox::None);
  // Step: relative to CurrentX and CurrentY. The point becomes current.
  void PSet(float X, float Y, std::optional<std::int32_t> Color = {}, bool Step = false);
  // Omitted (Missing) sizes take the picture's; the source part defaults to
  // the whole picture; sizes of the part are in this surface's scale.
  void PaintPicture(const ole::ObjectPtr& Picture, float X1, float Y1, const ole::Variant& Width1 = ole::Variant::Missing(),
                    const ole::Variant& Height1 = ole::Variant::Missing(), const ole::Variant& X2 = ole::Variant::Missing(),
                    const ole::Variant& Y2 = ole::Variant::Missing(), const ole::Variant& Width2 = ole::Variant::Missing(),
                    const ole::Variant& Height2 = ole::Variant::Missing(), const ole::Variant& Opcode = ole::Variant::Missing());
  void RefreshSurface() override;

  std::int32_t BackColor() const { return backColor_; }
  void SetBackColor(std::int32_t color);  // clears what is drawn, as Cls
  std::int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::int32_t color);
  std::int32_t FillColor() const { return fillColor_; }
  void SetFillColor(std::int32_t color);
  std::int16_t FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
  void SetFillStyle(std::int16_t style);
  std::int16_t DrawMode() const { return drawMode_; }  // 1 to 16, 13 copy pen
  void SetDrawMode(std::int16_t mode);
  std::int16_t DrawStyle() const { return drawStyle_; }  // 0 solid, 1 dash, 2 dot ... 6 inside solid
  void SetDrawStyle(std::int16_t style);
  std::int16_t DrawWidth() const { return drawWidth_; }  // 1 to 32767
  void SetDrawWidth(std::int16_t width);
  std::int16_t BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void SetBorderStyle(std::int16_t style);
  std::int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(std::int16_t style);
  std::int16_t Appearance() const { return appearance_; }
  void SetAppearance(std::int16_t value);
  float CurrentX() const { return currentX_; }
  void SetCurrentX(float x) { currentX_ = x; }
  float CurrentY() const { return currentY_; }
  void SetCurrentY(float y) { currentY_ = y; }

  // The font object, shared by reference (Set Font = another's Font).
  std::shared_ptr<ole::StdFont> Font() const { return font_; }
  void SetFont(std::shared_ptr<ole::StdFont> font);
  ole::String FontName() const { return font_->Name(); }
  void SetFontName(ole::String name) { font_->SetName(std::move(name)); }
  float FontSize() const;
  void SetFontSize(float points);  // above 0 and up to 2160, else 380
  bool FontBold() const { return static_cast<bool>(font_->Bold()); }
  void SetFontBold(bool v) { font_->SetBold(ole::Bool(v)); }
  bool FontItalic() const { return static_cast<bool>(font_->Italic()); }
  void SetFontItalic(bool v) { font_->SetItalic(ole::Bool(v)); }
  bool FontUnderline() const { return static_cast<bool>(font_->Underline()); }
  void SetFontUnderline(bool v) { font_->SetUnderline(ole::Bool(v)); }
  bool FontStrikethru() const { return static_cast<bool>(font_->Strikethrough()); }
  void SetFontStrikethru(bool v) { font_->SetStrikethrough(ole::Bool(v)); }
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool value);

  void InvalidateSurface() override;

 protected:
  Surface();
  ~Surface() override;

  // The owner's paint notification (OnPaint, UserControl_Paint); the
  // surface runs it behind the guard.
  virtual void RaisePaint() = 0;
  // Whether BorderStyle 1 draws a frame (picture boxes).
  virtual bool DrawsBorder() const { return false; }

  // The owner's window appeared, resized, is going.
  void AttachWindow();
  void WindowResized();
  void DetachWindow();
  // WM_PAINT.
  void PaintRequested();

  bool painting() const { return painting_; }

 private:
  gdi::HDC DrawingDC();  // synced hDC, 0 when none
  void SyncDC(gdi::HDC dc);
  int BackgroundMode() const;
  void ResizeImage();
  void MakeImage();
  void ClearImage();
  // The image's top-left size.cx x size.cy onto `to`, as a copy from it.
  void CopyImage(gdi::HDC to, gdi::SIZE size);
  void Erase(gdi::HDC dc);
  void Repaint(bool notify);
  void Overlay(gdi::HDC dc);
  void ShowImage();
  void Drawn();  // a graphics method drew
  std::int32_t Px(float x) const;
  std::int32_t Py(float y) const;

  bool autoRedraw_ = false;
  ole::ObjectPtr picture_;
  std::int32_t backColor_ = vbButtonFace;
  std::int32_t foreColor_ = vbButtonText;
  std::int32_t fillColor_ = 0;
  std::int16_t fillStyle_ = 1;
  std::int16_t drawMode_ = 13;
  std::int16_t drawStyle_ = 0;
  std::int16_t drawWidth_ = 1;
  std::int16_t borderStyle_ = 0;
  std::int16_t backStyle_ = 1;
  std::int16_t appearance_ = 1;
  float currentX_ = 0;
  float currentY_ = 0;
  bool fontTransparent_ = true;
  std::shared_ptr<ole::StdFont> font_;

  // Device contexts: one on the window, one on the persistent image. The
  // image's pixels are made only when something needs what they hold: its
  // device context is taken, it is drawn on, a picture is drawn into it, it
  // starts as a copy of the window. Until then the image is all imageFill_,
  // of a size a bitmap can have, and its device context exists and is kept
  // as it would be with the pixels, so that they are made as they would
  // have been.
  gdi::HDC windowDC_ = 0;
  gdi::HDC imageDC_ = 0;
  gdi::HBITMAP image_ = 0;
  gdi::HBITMAP imageDefault_ = 0;  // the memory DC's own bitmap, put back before deleting
  gdi::SIZE imageSize_{};
  bool imageMade_ = false;
  gdi::COLORREF imageFill_ = 0;
  struct Selected;
  std::unique_ptr<Selected> selected_;
  bool painting_ = false;
};

}  // namespace forms
