#pragma once
// The automation conversions, exactly as the runtime applies them.
//
// To integers (CInt 16-bit, CLng 32-bit, CByte 8-bit unsigned): round half
// to even, error 6 past the type's bounds. From text: the current locale's
// number rules (number_text.h), error 13 for empty or non-numeric text. From
// Null: error 94. From a boolean: -1 or 0 (CByte: 255 or 0). From Empty: 0.
// From an object: its default member (dispatch id 0); error 91 for Nothing.
//
//   std::int16_t x = ole::CInt(ole::Int(ole::CDbl(ole::Mid(s, 1, 5))));
//   std::uint8_t e = ole::CByte(ole::Val(ole::Mid(s, 1, 3)));
//   ole::String t = ole::CStr(ole::CSng(code));        // "123"
#include <concepts>
#include <cstdint>

#include "platform/ole/variant.h"

namespace ole {

// Round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);
double Int(double x);  // toward minus infinity
double Fix(double x);  // toward zero

std::int16_t CInt(double x);
std::int32_t CLng(double x);
std::uint8_t CByte(double x);
float CSng(double x);
Currency CCur(double x);

std::int16_t CInt(StringView text);
std::int32_t CLng(StringView text);
std::uint8_t CByte(StringView text);
float CSng(StringView text);
double CDbl(StringView text);
Bool CBool(StringView text);

std::int16_t CInt(const Variant& v);
std::int32_t CLng(const Variant& v);
std::uint8_t CByte(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
String CStr(const Variant& v);
Bool CBool(const Variant& v);
// An object reference: Nothing for Empty; error 13 for anything else.
ObjectPtr CObj(const Variant& v);

String CStr(std::int16_t x);
String CStr(std::int32_t x);
String CStr(std::uint8_t x);
String CStr(float x);   // up to 7 significant digits
String CStr(double x);  // up to 15
String CStr(Currency x);
String CStr(Bool x);    // the locale's words ("True", "Verdadero")

// A C++ bool would pass silently as 1 or 0: say ole::Bool.
template <std::same_as<bool> B>
std::int16_t CInt(B) = delete;
template <std::same_as<bool> B>
std::int32_t CLng(B) = delete;
template <std::same_as<bool> B>
std::uint8_t CByte(B) = delete;
template <std::same_as<bool> B>
float CSng(B) = delete;
template <std::same_as<bool> B>
Currency CCur(B) = delete;
template <std::same_as<bool> B>
String CStr(B) = delete;

// The value converted to `type`; VarType::vbVariant leaves it as it is.
Variant ChangeType(const Variant& v, VarType type);

// Text: whether it converts to a number; numbers, booleans and Empty: true.
bool IsNumeric(const Variant& v);
// Whether the Variant holds a number already: Empty, a numeric type or a
// boolean (text is not, even when it reads as a number).
bool HoldsNumber(const Variant& v);

// The runtime's Val: the leading number of the text (number_text.h).
double Val(StringView text);

}  // namespace ole
