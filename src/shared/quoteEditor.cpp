#include "shared/quoteEditor.h"

namespace brioluz {

// The editor window comes with the own-quotes editing work; until then the button opens nothing.
void showEditQuote(AppContext&, const EditorPlace&) {}

}  // namespace brioluz
