#include "administration/servers/AfficheurMessagesEvenementsReseau.h"

#include "CommunProduits/Affichage/dialogs/KtMessagesNCheckBox.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <utility>

KT_DEFINIR_CLASSE(TMessageEvenementReseau, TObject)
KT_DEFINIR_CLASSE(TAbonneRCAfficheurMessageReseau, TAbonneGestionRetablissementConnexion)
KT_DEFINIR_CLASSE(TAfficheurMessagesEvenementsReseau, TObjetInterfacable,
                  IGestionMessagesEvenementsReseau)

KT_CHAINE_RESSOURCE(RS_DiagnostiquerReseau, u"Diagnostiquer ...");

TMessageEvenementReseau::TMessageEvenementReseau(TypeGenreMessageReseau AGenreMessage,
                                                 const String& AAdresseServeur,
                                                 uint16_t APortTCPServeur, const String& AMessage,
                                                 const String& ATitre,
                                                 TypeOptionsMessageReseau AOptions)
    : FGenreMessage(AGenreMessage), FAdresseServeur(AAdresseServeur),
      FPortTCPServeur(APortTCPServeur), FMessage(AMessage), FTitre(ATitre), FOptions(AOptions) {}

TAbonneRCAfficheurMessageReseau::TAbonneRCAfficheurMessageReseau(
    TypeInvocateurRetablissementConnexion* AInvocateur,
    TAfficheurMessagesEvenementsReseau* AAfficheur)
    : TAbonneGestionRetablissementConnexion(AInvocateur), FAfficheur(AAfficheur) {}

void TAbonneRCAfficheurMessageReseau::SurEntreeModeRetablissementConnexion(
    IInfosRetablissementConnexion* AInfosRetablissementConnexion, int32_t) {
    if (FAfficheur) FAfficheur->SurEntreeRetablissement(AInfosRetablissementConnexion);
}

void TAbonneRCAfficheurMessageReseau::SurSortieModeRetablissementConnexion(
    TypeRaisonSortieModeRetablissementConnexion ARaison,
    IInfosRetablissementConnexion* AInfosRetablissementConnexion) {
    if (FAfficheur) FAfficheur->SurSortieRetablissement(ARaison, AInfosRetablissementConnexion);
}

TAfficheurMessagesEvenementsReseau::TAfficheurMessagesEvenementsReseau(
    bool AForcerDelai, IInterface* AInterfaceDelai,
    IGestionTraitementDiffere* AGestionTraitementDiffere, IDiagnosticReseau* ADiagnostic,
    IInterface* ASessionsHttp, IAttente* AAttente,
    TypeInvocateurRetablissementConnexion* ANotifieur)
    : TObjetInterfacable(true), FForcerDelai(AForcerDelai), FInterfaceDelai(AInterfaceDelai),
      FGestionTraitementDiffere(AGestionTraitementDiffere), FDiagnostic(ADiagnostic),
      FSessionsHttp(ASessionsHttp), FAttente(AAttente), FNotifieur(ANotifieur) {
    if (FNotifieur)
        FAbonne = Ref<IAbonneGestionRetablissementConnexion>(
            Creer<TAbonneRCAfficheurMessageReseau>(FNotifieur.Get(), this));
}

TAfficheurMessagesEvenementsReseau::~TAfficheurMessagesEvenementsReseau() {
    if (!FAbonne) return;
    if (auto* abonne = dynamic_cast<TAbonneRCAfficheurMessageReseau*>(FAbonne.Get()))
        abonne->Oublier();
    try {
        FAbonne->Desabonner();
    } catch (const Exception&) {
    }
    FAbonne = nullptr;
}

void TAfficheurMessagesEvenementsReseau::EmpilerMessage(TypeGenreMessageReseau AGenre,
                                                        const TypeInfosMessageReseau& AInfos) {
    std::deque<TypeInfosMessageReseau>& liste = FMessages[AGenre];
    // One disconnection said is enough until it is shown.
    if (AGenre == GM_Deconnexion && !liste.empty()) return;
    liste.push_back(AInfos);
}

bool TAfficheurMessagesEvenementsReseau::ExtraireMessage(TypeGenreMessageReseau AGenre,
                                                         TypeInfosMessageReseau& AInfos) {
    std::deque<TypeInfosMessageReseau>& liste = FMessages[AGenre];
    if (liste.empty()) return false;
    AInfos = std::move(liste.front());
    liste.pop_front();
    return true;
}

void TAfficheurMessagesEvenementsReseau::AjouterMessage(
    TypeGenreMessageReseau AGenre, const String& AAdresseServeur, uint16_t APortTCPServeur,
    const String& AMessage, const String& ATitre, TypeOptionsMessageReseau AOptions) {
    if (AGenre > GM_ReussiteTestConnexion) return;
    if (FRetablissement) {
        TDictionnaireObjetParClasse* dictionnaire = FRetablissement->GetDictionnaire();
        if (!dictionnaire) return;
        TObject* existant = nullptr;
        if (dictionnaire->TryGet_(TMessageEvenementReseau::ClassInfo(), existant) && existant)
            return;
        auto message = std::make_unique<TMessageEvenementReseau>(
            AGenre, AAdresseServeur, APortTCPServeur, AMessage, ATitre, AOptions);
        dictionnaire->EnregistrerObjet(TMessageEvenementReseau::ClassInfo(), message.get(), true);
        message.release();
        return;
    }
    TypeInfosMessageReseau infos;
    infos.AdresseIpServeur = AAdresseServeur;
    infos.PortTCPServeur = APortTCPServeur;
    infos.StrMessage = AMessage;
    infos.StrTitre = ATitre;
    infos.Options = AOptions;
    EmpilerMessage(AGenre, infos);
}

void TAfficheurMessagesEvenementsReseau::AfficherMessages(TypeGenreMessageReseau AGenre,
                                                          bool AForcerDelai) {
    if (FAffichageEnCours || AGenre > GM_ReussiteTestConnexion) return;
    TypeInfosMessageReseau infos;
    if (!ExtraireMessage(AGenre, infos)) return;
    FAffichageEnCours = true;
    struct TFin {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FAffichageEnCours};
    FAdresseDernierMessage = infos.AdresseIpServeur;
    FPortDernierMessage = infos.PortTCPServeur;
    const TypeOptionsMessageSimple options =
        infos.Options.Contient(omrFormatHTML) ? omsTexteHtml : 0;
    if (AForcerDelai || FForcerDelai || FInterfaceDelai) {
        I_MessageSimple::MessageAvecDelai(infos.StrMessage, infos.StrTitre,
                                          KDelaiBoiteMessageReseau, tmsInformationSimple,
                                          bmsValider, true, 0, options);
    } else if (infos.Options.Contient(omrAvecBoutonDiagReseau) && FDiagnostic) {
        AfficherAvecBoutonDiagnostic(infos);
    } else {
        // Without a diagnosis service the button would do nothing: the plain box.
        I_MessageSimple::MessageAvecTitre(infos.StrMessage, infos.StrTitre, options);
    }
}

void TAfficheurMessagesEvenementsReseau::AfficherAvecBoutonDiagnostic(
    const TypeInfosMessageReseau& AInfos) {
    std::unique_ptr<TKtInformationNCheckBox> boite =
        std::make_unique<TKtInformationNCheckBox>(nullptr);
    TKtInformationNCheckBox* b = boite.get();
    b->SetDisplayHTML(AInfos.Options.Contient(omrFormatHTML));
    b->SetTitreMessage(AInfos.StrTitre);
    b->SetTexteMessage(AInfos.StrMessage);
    FDiagnosticDemande = false;
    b->AjouterUnBouton(String(RS_DiagnostiquerReseau), KNomBoutonDiagReseau, 1,
                       [this, b](TObject*) {
                           FDiagnosticDemande = true;
                           b->SetModalResult(1);
                       });
    MontrerBoiteDiagnostic(*b);
    boite.reset();
    if (FDiagnosticDemande && FDiagnostic) FDiagnostic->Demarrer(0);
}

int32_t
TAfficheurMessagesEvenementsReseau::MontrerBoiteDiagnostic(TKtInformationNCheckBox& ABoite) {
    return ABoite.ShowModal();
}

void TAfficheurMessagesEvenementsReseau::SurEntreeRetablissement(
    IInfosRetablissementConnexion* AInfos) {
    FRetablissement = AInfos;
}

void TAfficheurMessagesEvenementsReseau::SurSortieRetablissement(
    TypeRaisonSortieModeRetablissementConnexion ARaison, IInfosRetablissementConnexion* AInfos) {
    Ref<IInfosRetablissementConnexion> infos(AInfos ? AInfos : FRetablissement.Get());
    FRetablissement = nullptr;
    if (ARaison != RSMRC_ReconnexionImpossible || !infos) return;
    TDictionnaireObjetParClasse* dictionnaire = infos->GetDictionnaire();
    TObject* objet = nullptr;
    if (!dictionnaire || !dictionnaire->TryGet_(TMessageEvenementReseau::ClassInfo(), objet))
        return;
    auto* m = dynamic_cast<TMessageEvenementReseau*>(objet);
    if (!m) return;
    AjouterMessage(m->FGenreMessage, m->FAdresseServeur, m->FPortTCPServeur, m->FMessage, m->FTitre,
                   m->FOptions);
}
