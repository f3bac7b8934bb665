#pragma once
// The forms layer names the runtime's path helper as its own.
#include "platform/ole/file_path.h"

namespace forms {
using ole::FilePath;
}  // namespace forms
