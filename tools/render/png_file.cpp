#include "png_file.h"

#include "pending_file.h"

namespace render {

bool savePng(const host::Pixels& pixels, const std::string& path, std::string& error) {
    PendingFile file(path);
    if (!host::savePng(pixels, file.temporary())) {
        error = "cannot write picture '" + path + "'";
        return false;
    }
    return file.commit(error);
}

}  // namespace render
