/*
 * Draws small button icons, each on its own image filled with button-face grey and returned by
 * value. Parts are painted from back to front, and a later one overwrites what lies under it, so
 * the order of the statements is the depth of the picture. Plain boxes go straight into the image;
 * slanted or curved outlines are gathered in a Shape, filled, and then edged.
 */
#include "unitmap/design/button_icons.h"

namespace marvessa::design {
namespace {

constexpr Rgb kOutline = 0x202020;

}  // namespace

Image PrinterIcon() {
  Image image = Blank(16, 16, kButtonFace);
  // Sheet waiting at the back.
  FillRect(image, 4, 1, 8, 6, kWhite);
  // The sheet's last row is 1 + 6 - 1 = 6, the first row of the body, which covers it and so seems
  // to stand in front.
  FrameRect(image, 4, 1, 8, 6, kOutline);
  // Body, lit from above.
  FillRect(image, 1, 6, 14, 6, 0x9A9A9A);
  FillRect(image, 2, 7, 12, 1, 0xDCDCDC);
  FrameRect(image, 1, 6, 14, 6, kOutline);
  PutPixel(image, 12, 9, 0x20C020);
  // Printed sheet coming out at the front.
  FillRect(image, 3, 11, 10, 4, kWhite);
  FrameRect(image, 3, 11, 10, 4, kOutline);
  DrawLine(image, 5, 12, 10, 12, 0x808080);
  DrawLine(image, 5, 13, 8, 13, 0x808080);
  return image;
}

Image DiskIcon() {
  Image image = Blank(16, 16, kButtonFace);
  const PointF outline[] = {{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}};
  Shape body(16, 16);
  body.AddPolygon(outline);
  Paint(image, body, 0x2848A0);
  // After the fill, which would otherwise cover the outline.
  Paint(image, Edge(body), 0x101838);
  // Metal shutter with its window.
  FillRect(image, 4, 1, 8, 5, 0xD0D0D0);
  FrameRect(image, 4, 1, 8, 5, 0x101838);
  FillRect(image, 9, 2, 2, 3, 0x505050);
  // Label.
  FillRect(image, 3, 8, 10, 6, kWhite);
  DrawLine(image, 4, 10, 11, 10, 0x6080C0);
  DrawLine(image, 4, 12, 11, 12, 0x6080C0);
  return image;
}

Image InfoBalloonIcon() {
  Image image = Blank(16, 16, kButtonFace);
  const PointF tail[] = {{4.5, 9}, {9, 10.5}, {2.5, 15}};
  Shape balloon(16, 16);
  // Ellipse and tail form one shape, so the edge runs round both with no line between them.
  balloon.AddEllipse(8, 6.5, 7.5, 5.6).AddPolygon(tail);
  Paint(image, balloon, 0xFFFFE1);
  Paint(image, Edge(balloon), kOutline);
  // The "i".
  constexpr Rgb kBlue = 0x0030C0;
  FillRect(image, 7, 2, 2, 2, kBlue);
  FillRect(image, 7, 5, 2, 5, kBlue);
  FillRect(image, 6, 5, 1, 1, kBlue);
  FillRect(image, 6, 10, 4, 1, kBlue);
  return image;
}

Image MonitorIcon() {
  // The odd width gives a middle column, 8: the neck spans columns 7 to 9 and the foot 4 to 12.
  Image image = Blank(17, 16, kButtonFace);
  Shape casing(17, 16);
  casing.AddRoundRect(0, 0, 17, 12, 1.5);
  Paint(image, casing, 0xD8D8D8);
  Paint(image, Edge(casing), kOutline);
  // Screen with a glint in its upper corner.
  FillRect(image, 2, 2, 13, 8, 0x006A80);
  FillRect(image, 3, 3, 3, 1, 0x60C8D8);
  PutPixel(image, 3, 4, 0x60C8D8);
  FrameRect(image, 2, 2, 13, 8, 0x505050);
  // Neck and foot.
  FillRect(image, 7, 12, 3, 2, 0x909090);
  FillRect(image, 4, 13, 9, 3, 0xC8C8C8);
  FrameRect(image, 4, 13, 9, 3, kOutline);
  return image;
}

}  // namespace marvessa::design
