/*
 * Builds documentation links by appending percent-encoded parameters to one fixed address. Both
 * builders read the application's description when there is one, and share a helper that drops
 * empty values, so a link carries only what is known.
 */
#include "foundation/declarations/LienDocumentation.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/values/Version.h"
#include "platform/rtl/CodagePourcent.h"

const Char* const kAdresseDocumentationProduit =
    u"https://documentation.korva-tessaline.example/redirection";

namespace {

// Every parameter starts with an ampersand, even the first, so the caller must deal with the one
// after the question mark. Only the value is encoded: ANom must already be fit for a URL.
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
    // Written without the helper, so the page key stays in the link even when APage is empty.
    String lien = String(kAdresseDocumentationProduit) + u"?LienDocProduit=" +
                  plateforme::EncoderPourcent(APage);
    if (AInformation != nullptr) {
        AjouterParametre(lien, u"produit", AInformation->GetNomModule());
        AjouterParametre(lien, u"genre", AInformation->GetIdentifiantGenre());
        AjouterParametre(lien, u"annee", AInformation->GetAnnee());
    }
    return lien;
}

String LienDocumentationPage(IInformationApplication* AInformation, const String& APage,
                             const String& ALangue, const String& AFlag) {
    String lien = String(kAdresseDocumentationProduit) + u"?";
    if (AInformation != nullptr) {
        AjouterParametre(lien, u"produit", AInformation->GetNomModule());
    }
    AjouterParametre(lien, u"page", APage);
    if (AInformation != nullptr) {
        AjouterParametre(lien, u"version",
                         TypeVersion::Create(AInformation->GetVersion(), 4, true).EnChaine());
        // A country beyond the code table gets no "distrib" rather than a read past its end.
        const auto pays = static_cast<size_t>(AInformation->GetPays());
        if (pays < CodesPaysDistribution.size())
            AjouterParametre(lien, u"distrib", CodesPaysDistribution[pays]);
    }
    AjouterParametre(lien, u"lg", ALangue);
    AjouterParametre(lien, u"flag", AFlag);
    AjouterParametre(lien, u"type", u"LienDocProduit");
    // The first key follows the question mark directly.
    const size_t premier = lien.find(u"?&");
    // "?&page=x" becomes "?page=x". The constant "type" parameter guarantees at least one
    // ampersand to remove, even with a null description and empty texts.
    if (premier != String::npos) lien.erase(premier + 1, 1);
    return lien;
}

} // namespace LienDocumentation
