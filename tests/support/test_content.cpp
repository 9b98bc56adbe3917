/*
 * Appends the test content and then the bundled folders, behind those already in `options`.
 */
#include "support/test_content.h"

namespace topsy {

Options WithTestContent(Options options) {
    options.resourceFolders.emplace_back(TOPSY_TEST_CONTENT);
    for (const auto& folder : BundledResources()) options.resourceFolders.push_back(folder);
    return options;
}

}  // namespace topsy
