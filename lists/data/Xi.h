#pragma once
// What the tree lists need so far of the Xi tables: the exception of a number that
// designates no article.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

// "Article inexistant"
extern const TChaineRessource RS_ArticleInexistant;

// Raised when a table is asked for the record of a number it does not hold; it keeps the
// table (not owned) and the number.
class EExceptionArticleInexistant : public Exception {
    KT_EXCEPTION(EExceptionArticleInexistant, Exception)
public:
    EExceptionArticleInexistant(const TObject* ATable, uint32_t ANumero);
    const TObject* Table = nullptr;
    uint32_t Numero = 0;
};
