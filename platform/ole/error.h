#pragma once
// Run-time errors of the automation runtime: a number, its standard
// description and the source that raised it. Every failing call, conversion
// and member lookup throws one of these; the platform's entry points into
// control code (notifications, timers, window procedures) catch them.
//
//   throw ole::RuntimeError(ole::err::Overflow);            // "Overflow"
//   catch (const ole::RuntimeError& e) { e.number(); e.description(); }
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ole {

class RuntimeError : public std::runtime_error {
 public:
  // Description empty: the standard description of the number.
  explicit RuntimeError(std::int32_t number, std::string description = {}, std::string source = {});

  std::int32_t number() const { return number_; }
  const std::string& description() const { return description_; }  // UTF-8
  const std::string& source() const { return source_; }

 private:
  std::int32_t number_;
  std::string description_;
  std::string source_;
};

// The standard description of a run-time error number ("Overflow" for 6);
// numbers without one of their own read "Application-defined or
// object-defined error", as the runtime gives them.
std::string StandardDescription(std::int32_t number);

// Error numbers the controls raise and test for.
namespace err {
constexpr std::int32_t InvalidProcedureCall = 5;
constexpr std::int32_t Overflow = 6;
constexpr std::int32_t OutOfMemory = 7;
constexpr std::int32_t SubscriptOutOfRange = 9;
constexpr std::int32_t DivisionByZero = 11;
constexpr std::int32_t TypeMismatch = 13;
constexpr std::int32_t OutOfStackSpace = 28;
constexpr std::int32_t FileNotFound = 53;
constexpr std::int32_t PathFileAccessError = 75;
constexpr std::int32_t ObjectNotSet = 91;
constexpr std::int32_t InvalidUseOfNull = 94;
constexpr std::int32_t DataValueNotFound = 327;
constexpr std::int32_t ControlArrayElementMissing = 340;
constexpr std::int32_t NotAnArray = 343;
constexpr std::int32_t InvalidPropertyValue = 380;
constexpr std::int32_t PropertyReadOnly = 383;
constexpr std::int32_t PropertyWriteOnly = 394;
constexpr std::int32_t ObjectRequired = 424;
constexpr std::int32_t CannotCreateObject = 429;
constexpr std::int32_t MemberNotSupported = 438;
constexpr std::int32_t ArgumentNotOptional = 449;
constexpr std::int32_t WrongArgumentCount = 450;
constexpr std::int32_t InvalidPicture = 481;
constexpr std::int32_t PrinterError = 482;
constexpr std::int32_t DialogCancelled = 32755;
constexpr std::int32_t IndexOutOfBounds = 35600;
}  // namespace err

}  // namespace ole
