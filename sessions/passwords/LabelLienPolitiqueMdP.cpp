#include "sessions/passwords/LabelLienPolitiqueMdP.h"

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Chaines.h"

KT_DEFINIR_CLASSE(TLabelLienPolitiqueMdP, TKtLabel)

namespace LabelLienPolitiqueMdP {
KT_CHAINE_RESSOURCE(RS_CommentRenforcerSecurite, u"Comment renforcer la sécurité de mon compte ?");
KT_CHAINE_RESSOURCE(RS_LangueDocumentation, u"fr");
} // namespace LabelLienPolitiqueMdP

namespace {

// The documentation is read over TLS only: a changed endpoint must not send the user, and
// the product's version and country, in clear.
bool EstAdresseHttps(const String& AUrl) {
    constexpr std::u16string_view schema = u"https://";
    return AUrl.size() > schema.size() &&
           plateforme::EgalSansCasseAscii(std::u16string_view(AUrl).substr(0, schema.size()),
                                          schema);
}

} // namespace

TLabelLienPolitiqueMdP::TLabelLienPolitiqueMdP(TComponent* AOwner,
                                               IInformationApplication* AInformationApplication)
    : TKtLabel(AOwner) {
    SetCaption(LabelLienPolitiqueMdP::RS_CommentRenforcerSecurite);
    Url = InformationApplication::LienDocRenforcerSecurite(
        AInformationApplication, LabelLienPolitiqueMdP::RS_LangueDocumentation, u"clientlourd");
    SetLblStyle(lHyperText);
    SetAutoSize(true);
    SetLayout(tlCenter);
}

void TLabelLienPolitiqueMdP::Click() {
    // The label's own link stays empty: the inherited click opens nothing.
    TKtLabel::Click();
    if (EstAdresseHttps(Url)) OuvrirUrl(Url);
}
