#pragma once
// Defaults of the result-list and certificate layout tables.

#include "core/event.h"

namespace zielora {

// Layout 0 of the result lists: the columns every competition gets by default.
void setDefaultResultListLayout(ResultListLayout& layout);
// Certificate layout 0: the built-in layout.
void setDefaultCertificateLayout(CertificateLayout& layout);

}  // namespace zielora
