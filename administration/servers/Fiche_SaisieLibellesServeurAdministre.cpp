/*
 * Builds and runs a small modal dialog that edits two texts, a name and a description. Saisir
 * creates the form, prefills it through SetLibelles, shows it, and copies the texts back only when
 * the modal result is mrOk. The resource function creates the controls and wires their events, and
 * EditNomChange ties the state of the validation button to the content of the name edit.
 */
#include "administration/servers/Fiche_SaisieLibellesServeurAdministre.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"

KT_DEFINIR_CLASSE(TFicheSaisieLibellesServeurAdministre, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_Caption, u"Saisie des libellés du serveur");
KT_CHAINE_RESSOURCE(RS_Nom, u"Nom");
KT_CHAINE_RESSOURCE(RS_Description, u"Description");
KT_CHAINE_RESSOURCE(RS_Annuler, u"&Annuler");
KT_CHAINE_RESSOURCE(RS_Valider, u"&Valider");

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFicheSaisieLibelles(TFicheSaisieLibellesServeurAdministre& F) {
    OuvrirFiche(F, {.ClientSize = TSize{400, 130},
                    .DefaultMonitor = dmMainForm,
                    .Position = poMainFormCenter,
                    .PopupMode = pmAuto});
    // The handler dereferences the labels, edits and buttons created below, so it may only run
    // once this function has built them all.
    F.OnCreate = [&F](TObject* S) { F.KtSkinFormArrondieCreate(S); };
    F.LabelNom = EnfantFiche<TLabel>(F, &F, u"LabelNom", 12, 16, 90, 16);
    F.EditNom = EnfantFiche<TEdit>(F, &F, u"EditNom", 110, 12, 278, 22);
    F.LabelDescription = EnfantFiche<TLabel>(F, &F, u"LabelDescription", 12, 50, 90, 16);
    F.EditDescription = EnfantFiche<TEdit>(F, &F, u"EditDescription", 110, 46, 278, 22);
    // The right edges line up: 222 + 80 leaves a gap of 6 before 308, and 308 + 80 = 388 is also
    // where the edits end (110 + 278), 12 short of the client width of 400.
    F.BtnValider = EnfantFiche<TKtButton>(F, &F, u"BtnValider", 222, 94, 80, 24);
    F.BtnAnnuler = EnfantFiche<TKtButton>(F, &F, u"BtnAnnuler", 308, 94, 80, 24);
    F.BtnValider->SetModalResult(mrOk);
    F.BtnValider->SetDefault(true);
    F.BtnAnnuler->SetModalResult(mrCancel);
    F.BtnAnnuler->SetCancel(true);
    F.EditNom->OnChange = [&F](TObject* S) { F.EditNomChange(S); };
}

} // namespace

KT_RESSOURCE_FICHE(TFicheSaisieLibellesServeurAdministre, RessourceFicheSaisieLibelles)

TFicheSaisieLibellesServeurAdministre::TFicheSaisieLibellesServeurAdministre(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheSaisieLibellesServeurAdministre::~TFicheSaisieLibellesServeurAdministre() = default;

void TFicheSaisieLibellesServeurAdministre::KtSkinFormArrondieCreate(TObject*) {
    LabelNom->SetCaption(RS_Nom);
    LabelDescription->SetCaption(RS_Description);
    SetCaption(RS_Caption);
    BtnAnnuler->SetCaption(RS_Annuler);
    BtnValider->SetCaption(RS_Valider);
    // Brings the button in line with the text the edit starts with, without waiting for a first
    // change event.
    EditNomChange(EditNom);
}

void TFicheSaisieLibellesServeurAdministre::EditNomChange(TObject*) {
    // Only a strictly empty text disables the button: nothing is trimmed, so a single space is
    // accepted, and the description plays no part.
    BtnValider->SetEnabled(!EditNom->Text().empty());
}

void TFicheSaisieLibellesServeurAdministre::SetLibelles(const String& ANom,
                                                        const String& ADescription) {
    EditNom->SetText(ANom);
    EditDescription->SetText(ADescription);
    // Called directly so that the button is right even if setting the text raised no change event.
    EditNomChange(EditNom);
}

String TFicheSaisieLibellesServeurAdministre::GetNom() const {
    return EditNom->Text();
}

String TFicheSaisieLibellesServeurAdministre::GetDescriptif() const {
    return EditDescription->Text();
}

bool TFicheSaisieLibellesServeurAdministre::Saisir(String& ANom, String& ADescriptif) {
    auto* fiche = Creer<TFicheSaisieLibellesServeurAdministre>(Application->MainForm());
    bool valide = false;
    try {
        fiche->SetLibelles(ANom, ADescriptif);
        if (fiche->ShowModal() == mrOk) {
            ANom = fiche->GetNom();
            ADescriptif = fiche->GetDescriptif();
            valide = true;
        }
    } catch (...) {
        // Any exception type frees the form and goes on to the caller; the normal path has its own
        // Free below, so one Free runs on either path.
        fiche->Free();
        throw;
    }
    fiche->Free();
    return valide;
}
