#include "CommunProduits/Affichage/dialogs/KtMessages.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Panneaux.h"

KT_DEFINIR_CLASSE(TKtCustomMessage, TKtCustomBoiteDeDialogue, IGestionEmpilable)
KT_DEFINIR_CLASSE(TKtInformation, TKtCustomMessage)
KT_DEFINIR_CLASSE(TKtConfirmation, TKtCustomMessage)
KT_DEFINIR_CLASSE(TKtMrFiche, TKtCustomMessage)

KT_CHAINE_RESSOURCE(RS_KtMessageInformation, u"Information");
KT_CHAINE_RESSOURCE(RS_KtMessageConfiramtion, u"Confirmation");

namespace KtMessages {

namespace {

// The application service's display name, else the executable's name without extension.
String NomApplication() {
    if (Ref<IInformationApplication> info =
            TSingletonDictionnaireExtensions::Get<IInformationApplication>(true))
        return info->GetLibelleApplication();
    String nom = plateforme::ParamStr(0);
    const size_t barre = nom.find_last_of(u"/\\");
    if (barre != String::npos) nom.erase(0, barre + 1);
    const size_t point = nom.rfind(u'.');
    if (point != String::npos && point > 0) nom.erase(point);
    return nom;
}

} // namespace

String CaptionAvecApplication(const String& AEntete) {
    return AEntete + u" - " + NomApplication();
}

} // namespace KtMessages

void TKtCustomMessage::ApresConstructionBoite() {
    OnShow = [this](TObject*) { DonnerFocusBoutonDefaut(); };
    InitialiserApparence();
    SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    PanneauBoutons()->SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    if (Contenu()) Contenu()->SetParentColor(true);
    SetBorderWidth(LargeurFrame());
    SetSansBordure(true);
}

void TKtCustomMessage::DonnerFocusBoutonDefaut() {
    TKtButton* cible = nullptr;
    if (Boutons() == TKtBDBoutons{KtBFermer})
        cible = ControleBouton(KtBFermer);
    else if (Boutons().Contient(KtBYes))
        cible = ControleBouton(KtBYes);
    if (cible && cible->CanFocus()) cible->SetFocus();
}

void TKtCustomMessage::Afficher(bool) {
    ShowModal();
}

TKtInformation::TKtInformation(TComponent* AOwner, TControl* AContenu)
    : TKtInformation(AOwner, TKtBDBoutons{KtBFermer}, AContenu) {}

TKtInformation::TKtInformation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu)
    : TKtCustomMessage(AOwner, ABoutons,
                       KtMessages::CaptionAvecApplication(RS_KtMessageInformation), AContenu) {}

TKtConfirmation::TKtConfirmation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu)
    : TKtCustomMessage(AOwner, ABoutons,
                       KtMessages::CaptionAvecApplication(RS_KtMessageConfiramtion), AContenu) {}

TKtMrFiche::TKtMrFiche(TComponent* AOwner, const String& ATitre, TControl* AContenu)
    : TKtCustomMessage(AOwner, TKtBDBoutons{KtBFermer}, ATitre, AContenu) {}
