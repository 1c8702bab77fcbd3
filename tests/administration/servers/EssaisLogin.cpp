/*
 * Answers modal log-on prompts, first-user forms and message boxes from lists a test fills
 * beforehand. TScriptLogin puts a recorder on the message facade's stack and takes over the
 * application's OnIdle; an idle pass deals with one modal form at most, using the front of Invites
 * or Creations. Boxes go through AfficherMessage instead, which returns its answer at once. The
 * application must outlive the script, whose destructor clears the idle handler and takes the
 * recorder off.
 */
#include "tests/administration/servers/EssaisLogin.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "sessions/dialogs/Fiche_CreationNouvelUtilisateur.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"

#include <gtest/gtest.h>

KT_DEFINIR_CLASSE(essais::TMessagesLogin, TObjetInterfacable, IGestionMessageSimple)

namespace essais {

namespace {
constexpr intptr_t KMarqueRepondue = 0x4C6F67;
} // namespace

int32_t TMessagesLogin::AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                                        TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                        TControl*, bool, bool, TypeMiseEnAttenteMessage,
                                        TypeOptionsMessageSimple) {
    // A box that is not to be shown gets the facade's default answer; it is not recorded and uses
    // up no entry of Reponses.
    if (!AAfficher) return I_MessageSimple::ReponseSansAffichage(AGenre, ABoutons);
    Messages.push_back({ATexte, ATitre, AGenre});
    if (!I_MessageSimple::EstUneQuestion(AGenre, ABoutons)) return 1;
    // With Reponses holding only 6, a first question returns 6 and a second one 7. Boxes that are
    // not questions have already returned 1 without touching the list.
    if (Reponses.empty()) return 7;
    const int32_t r = Reponses.front();
    Reponses.pop_front();
    return r;
}

std::vector<std::string> TMessagesLogin::Textes() const {
    std::vector<std::string> r;
    for (const TMessage& m : Messages)
        r.push_back(plateforme::EnUtf8(m.Texte));
    return r;
}

TScriptLogin::TScriptLogin(TApplication& AApplication) : FApplication(AApplication) {
    FGestion = Ref<IGestionMessageSimple>(Creer<TMessagesLogin>());
    Messages = dynamic_cast<TMessagesLogin*>(FGestion.Get());
    // On top of the handlers already there, or as the only one.
    FPile = TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
    if (FPile) {
        FPile->Empiler(FGestion.Get());
    } else {
        FPile = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(FGestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            FPile.Get());
        FPileAjoutee = true;
    }
    FApplication.OnIdle = [this](TObject*, bool& ADone) {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* f = Screen->CustomForms(i);
            // Marked once answered: the next form may come at the same address.
            if (f->Tag == KMarqueRepondue || !f->Visible() || !f->FormState().Contient(fsModal))
                continue;
            // Marked before it is answered: if BtnOKClick runs a nested modal loop, this handler
            // is entered again and must pass over the form in progress.
            f->Tag = KMarqueRepondue;
            ADone = false;
            if (auto* d = dynamic_cast<TDlgVerificationMDP*>(f)) {
                LoginsProposes.push_back(d->PUserName->Text());
                // Counts only prompts that found the list empty; a scripted Annuler also cancels
                // but is not counted.
                if (Invites.empty()) ++SansReponse;
                if (Invites.empty() || Invites.front().Annuler) {
                    if (!Invites.empty()) Invites.pop_front();
                    d->SetModalResult(mrCancel);
                    return;
                }
                // Copied and removed before the click, so a prompt opened during BtnOKClick takes
                // the next entry.
                const TSaisieLogin s = Invites.front();
                Invites.pop_front();
                d->PUserName->SetText(s.Login);
                d->EditMotDePasse->SetText(s.MotDePasse);
                d->BtnOKClick(d->BtnOK);
            } else if (auto* c = dynamic_cast<TFicheCreationNouvelUtilisateur*>(f)) {
                TitresCreation.push_back(c->Caption());
                if (Creations.empty()) ++SansReponse;
                if (Creations.empty() || Creations.front().Annuler) {
                    if (!Creations.empty()) Creations.pop_front();
                    c->SetModalResult(mrCancel);
                    return;
                }
                const TSaisieLogin s = Creations.front();
                Creations.pop_front();
                c->EditNom->SetText(s.Nom);
                c->EditPrenom->SetText(s.Prenom);
                c->EditLogin->SetText(s.Login);
                c->EditMotDePasse->SetText(s.MotDePasse);
                c->EditMotDePasseConf->SetText(s.MotDePasse);
                // Set before the click, so any result BtnOKClick writes replaces mrOk.
                c->SetModalResult(mrOk);
                c->BtnOKClick(c->BtnOK);
            }
            return;
        }
    };
}

TScriptLogin::~TScriptLogin() {
    FApplication.OnIdle = nullptr;
    // Depiler takes off the top handler, so scripts sharing a stack must be destroyed in reverse
    // order of creation.
    if (FPileAjoutee)
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    else
        FPile->Depiler();
}

} // namespace essais
