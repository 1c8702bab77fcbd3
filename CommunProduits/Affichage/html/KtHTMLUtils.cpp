#include "CommunProduits/Affichage/html/KtHTMLUtils.h"

KT_DEFINIR_CLASSE(EMultiPageException, Exception)
KT_DEFINIR_CLASSE(EContentException, Exception)

// Text builders
