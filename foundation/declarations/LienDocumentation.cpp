#include "foundation/declarations/LienDocumentation.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/CodagePourcent.h"

const Char* const kAdresseDocumentationProduit =
    u"https://documentation.korva-tessaline.example/redirection";

namespace {

void AjouterParametre(String& ALien, const Char* ANom, const String& AValeur) {
    if (AValeur.empty()) return;
    ALien += u'&';
    ALien += ANom;
    ALien += u'=';
    ALien += plateforme::EncoderPourcent(AValeur);
}

} // namespace

namespace LienDocumentation {

String LienDocumentationProduit(IInformationApplication* AInformation, const String& APage) {
    String lien = String(kAdresseDocumentationProduit) + u"?LienDocProduit=" +
                  plateforme::EncoderPourcent(APage);
    if (AInformation != nullptr) {
        AjouterParametre(lien, u"produit", AInformation->GetNomModule());
        AjouterParametre(lien, u"genre", AInformation->GetIdentifiantGenre());
        AjouterParametre(lien, u"annee", AInformation->GetAnnee());
    }
    return lien;
}

} // namespace LienDocumentation
