/*
 * Saves and loads a property bag through callbacks that handle its pictures: saving writes each
 * one to a file and hands back a reference for the bag, and loading turns that reference back into
 * a picture.
 */
#include "host/runner/bag_files.h"

#include <filesystem>

#include "platform/forms/picture.h"
#include "platform/ole/error.h"

namespace host::runner {

namespace fs = std::filesystem;

void SaveBagFile(const ole::PropertyBag& bag, const std::string& path) {
  const fs::path bagPath(path);
  bag.SaveToFile(path, [&bagPath](std::string_view name, const ole::ObjectPtr& object) {
    const std::string file = bagPath.filename().string() + "." + std::string(name) + ".bmp";
    forms::SavePicture(object, (bagPath.parent_path() / file).string());
    // Only the bare name goes into the bag, so the folder can be moved whole, and LoadBagFile
    // refuses anything with a directory part.
    return file;
  });
}

ole::PropertyBag LoadBagFile(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return ole::PropertyBag::LoadFromFile(path, [&folder](std::string_view reference) {
    // Only a file beside the bag: a reference never reaches elsewhere.
    const fs::path file(reference);
    if (reference.empty() || file.has_parent_path() || file == "." || file == "..")
      throw ole::RuntimeError(ole::err::InvalidPropertyValue, "not a file name beside the bag");
    return forms::LoadPicture((folder / file).string());
  });
}

}  // namespace host::runner
