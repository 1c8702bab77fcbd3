#pragma once
// Tables: the bodies of TTableManager (declared with the node model) and of the document's
// table routine. The grid is bounded: a hostile table ends in bounded time and memory.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include <cstddef>

namespace KtHtmlTables {

// Grid entries (cells and span placeholders) a table may hold; spans that would go beyond are
// cut, and the cells past it are left out.
inline constexpr size_t kEntreesGrilleMax = size_t{1} << 18;

} // namespace KtHtmlTables
