#pragma once
// A control's saved properties as a text bag file. Pictures, which the text
// cannot hold, go in BMP files beside it named after the bag and the
// property ("form.bag" keeps its "Picture" in "form.bag.Picture.bmp").
#include <string>

#include "platform/ole/property_bag.h"

namespace host::runner {

// Throws ole::PropertyBagError or ole::RuntimeError (a picture not written).
void SaveBagFile(const ole::PropertyBag& bag, const std::string& path);
// Throws ole::PropertyBagError, with the line of a picture that cannot be read.
ole::PropertyBag LoadBagFile(const std::string& path);

}  // namespace host::runner
