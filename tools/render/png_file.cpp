#include "png_file.h"

#include "pending_file.h"

namespace render {

bool savePng(const host::Pixels& pixels, const std::string& path, const std::string& name,
             std::string& error) {
    PendingFile file(path, "picture '" + name + "'");
    if (!file.create(error)) return false;
    if (!host::savePng(pixels, file.temporary())) {
        error = "cannot write picture '" + name + "'";
        return false;
    }
    return file.commit(error);
}

}  // namespace render
