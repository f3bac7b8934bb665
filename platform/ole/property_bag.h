#pragma once
// The property bag a container gives a control to persist its properties:
// an ordered store of named values (names without regard to case).
//
//   bag.WriteProperty("PasoCortoV", ole::Variant(step), ole::Variant(std::int16_t{10}));
//   step = bag.Read<std::int16_t>("PasoCortoV", 10);   // errors 13 / 6 as converted
//
// WriteProperty stores a value only when it differs from the default given
// with it (and removes the name when it doesn't); ReadProperty gives the
// default for a missing name. A bag is saved to and loaded from a text
// file, one property a line:
//
//   # comment
//   PasoCortoV = Integer 25
//   Escala = Double 1.5
//   Cementerio = String "Patio \"A\"\n"
//   bMapeado = Boolean True
//   Picture = Nothing
//
// Types: Empty, Null, Nothing, Integer, Long, Byte, Single, Double,
// Currency, Boolean, String. Strings are UTF-8 in double quotes with the
// escapes \" \\ \n \r \t and \uHHHH (any UTF-16 code unit). An empty picture
// is saved as Nothing. Any other object is kept in a file of its own, which
// the caller writes and reads: `Picture = File "plan.Picture.bmp"` holds the
// reference the writer gave; without a writer (or a reader) such a bag is
// refused (std::invalid_argument on saving, PropertyBagError on reading). A malformed or
// oversized file is refused with PropertyBagError (line and reason).
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole/automation_type.h"

namespace ole {

class PropertyBagError : public std::runtime_error {
 public:
  PropertyBagError(int line, std::string reason);
  int line() const { return line_; }  // 0: the file as a whole
  const std::string& reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

class PropertyBag {
 public:
  struct Entry {
    std::string name;  // UTF-8
    Variant value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxNameBytes = 255;

  // A name is 1 to 255 bytes of UTF-8 without control characters or "=",
  // not starting with "#" or a blank and not ending with a blank; any other
  // fails with error 5. A Missing default means "no default": always stored.
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue = Variant::Missing());
  // A missing name without a default fails with error 327.
  Variant ReadProperty(std::string_view name, const Variant& defaultValue = Variant::Missing()) const;

  // The stored value converted to T, or the default when the name is missing.
  template <Automatable T>
  T Read(std::string_view name, T defaultValue) const {
    const Variant* v = Find(name);
    return v ? AutomationType<T>::From(*v) : defaultValue;
  }

  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<Entry>& entries() const { return entries_; }

  // Keeps an object in a file of its own and gives the reference to it.
  using ObjectWriter = std::function<std::string(std::string_view name, const ObjectPtr& object)>;
  // The object a reference names; a run-time error refuses the bag at its line.
  using ObjectReader = std::function<ObjectPtr(std::string_view reference)>;

  std::string ToText(const ObjectWriter& writer = {}) const;
  static PropertyBag FromText(std::string_view text, const ObjectReader& reader = {});
  void SaveToFile(const std::string& path, const ObjectWriter& writer = {}) const;
  static PropertyBag LoadFromFile(const std::string& path, const ObjectReader& reader = {});

  friend bool operator==(const PropertyBag&, const PropertyBag&) = default;

 private:
  const Variant* Find(std::string_view name) const;
  std::vector<Entry> entries_;
  std::vector<String> keys_;  // the names folded, for lookup
};

}  // namespace ole
