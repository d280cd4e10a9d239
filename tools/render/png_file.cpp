/*
 * Encodes the pixels under the temporary name, then renames it over the target.
 */
#include "png_file.h"

namespace render {

bool savePng(const host::Pixels& pixels, PendingFile& file, const std::string& name,
             std::string& error) {
    // Left uncommitted, the temporary is removed by PendingFile's destructor.
    if (!host::savePng(pixels, file.temporary())) {
        error = "cannot write picture '" + name + "'";
        return false;
    }
    return file.commit(error);
}

}  // namespace render
