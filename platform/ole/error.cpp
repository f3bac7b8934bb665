#include "platform/ole/error.h"

#include <utility>

namespace ole {

// The base class is initialised first and settles the text, so copying what() keeps description()
// in step with it: number 6 alone gives "Overflow", number 6 with a text gives that text. The
// source stays empty when none is passed.
RuntimeError::RuntimeError(std::int32_t number, std::string description, std::string source)
    : std::runtime_error(description.empty() ? StandardDescription(number) : description),
      number_(number),
      description_(what()),
      source_(std::move(source)) {}

std::string StandardDescription(std::int32_t number) {
  switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::OutOfStackSpace: return "Out of stack space";
    case err::ObjectNotSet: return "Object variable or With block variable not set";
    case err::InvalidUseOfNull: return "Invalid use of Null";
    case err::DataValueNotFound: return "Data value named not found";
    case err::InvalidPropertyValue: return "Invalid property value";
    case err::PropertyReadOnly: return "Property is read-only";
    case err::PropertyWriteOnly: return "Property is write-only";
    case err::ObjectRequired: return "Object required";
    case err::CannotCreateObject: return "ActiveX component can't create object";
    case err::MemberNotSupported: return "Object doesn't support this property or method";
    case err::ArgumentNotOptional: return "Argument not optional";
    case err::WrongArgumentCount: return "Wrong number of arguments or invalid property assignment";
    case err::DialogCancelled: return "Cancel was selected.";
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace ole
