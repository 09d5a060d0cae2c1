#include "render/picture_file.h"

#include "platform/file_replace.h"

namespace ansireel {

void WritePictureFile(FileSystem& files, const std::string& name, std::string_view bytes) {
  std::string temporary;
  FileHandle file = files.CreateBeside(name, temporary);
  WriteInPlaceOf(files, name, file, temporary, bytes, /*keep_permissions=*/false);
}

}  // namespace ansireel
