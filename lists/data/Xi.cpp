#include "lists/data/Xi.h"

#include "serialization/options/OptionsLibrairies.h"

KT_CHAINE_RESSOURCE(RS_ArticleInexistant, u"Article inexistant");

KT_DEFINIR_CLASSE(EExceptionArticleInexistant, Exception)

namespace {

// With the debug option, the table's class name leads the text.
String MessageArticleInexistant(const TObject* ATable) {
    String texte = RS_ArticleInexistant;
    if (OptionsLibrairiesCourantes.debug && ATable) texte = ATable->ClassName() + u" " + texte;
    return texte;
}

} // namespace

EExceptionArticleInexistant::EExceptionArticleInexistant(const TObject* ATable, uint32_t ANumero)
    : Exception(MessageArticleInexistant(ATable)), Table(ATable), Numero(ANumero) {}
