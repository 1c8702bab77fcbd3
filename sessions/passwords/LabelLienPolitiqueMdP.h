#pragma once
// The link "Comment renforcer la sécurité de mon compte ?" beside the password rules: a click
// opens the product documentation page on account security.

#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "platform/rtl/ChainesRessource.h"

class IInformationApplication;

namespace LabelLienPolitiqueMdP {
extern const TChaineRessource RS_CommentRenforcerSecurite;
extern const TChaineRessource RS_LangueDocumentation; // "fr"
} // namespace LabelLienPolitiqueMdP

class TLabelLienPolitiqueMdP : public TKtLabel {
    KT_CLASSE(TLabelLienPolitiqueMdP, TKtLabel)
public:
    TLabelLienPolitiqueMdP(TComponent* AOwner, IInformationApplication* AInformationApplication);

    // The address a click opens; only an https address is opened.
    String Url;

protected:
    void Click() override;
};
