#include "contextmenurules.h"

namespace ContextMenuRules {

QString suggestedFileName(const QString &address) {
    // lastIndexOf gives -1 without a "/", and mid(0) is the whole address.
    return address.mid(address.lastIndexOf(u'/') + 1);
}

} // namespace ContextMenuRules
