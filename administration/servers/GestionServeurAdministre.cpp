#include "administration/servers/GestionServeurAdministre.h"

#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "application/ImplInformationApplication.h"
#include "application/ServiceKorvaActualisation.h"
#include "communication/InvocateurMultiple.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Controles.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/GestionSessionsUtilisateurs.h"
#include "sessions/rights/DroitAdministrationServeur.h"
#include "sessions/session/NotifieurChangementSession.h"

#include <utility>
#include <vector>

KT_DEFINIR_CLASSE(TGestionServeurAdministre, TEntiteAdministrable, IGestionServeurAdministre)

KT_CHAINE_RESSOURCE(RS_ServiceNonRecense_S, u"Service non recensé %s");
KT_CHAINE_RESSOURCE(RS_Eteint, u"Eteint");
KT_CHAINE_RESSOURCE(RS_Inaccessible, u"Inaccessible");
KT_CHAINE_RESSOURCE(RS_EnService, u"En service");
KT_CHAINE_RESSOURCE(RS_Arrete, u"Arrêté");

bool TypeEtatServeurAdministre::MemeEtatNotifie(const TypeEtatServeurAdministre& AAutre) const {
    return Connecte == AAutre.Connecte && EtatServiceWindows == AAutre.EtatServiceWindows &&
           EtatConnexionServeurDonnees == AAutre.EtatConnexionServeurDonnees &&
           Actif == AAutre.Actif && BaseChargee == AAutre.BaseChargee && Publie == AAutre.Publie;
}

namespace {

// The tabs' states applied while the entity is the current one, the strip redrawn when one
// changed.
class TGestionActualisationMoteurAffichage : public TObjetInterfacable,
                                             public virtual IActualisable {
    KT_CLASSE(TGestionActualisationMoteurAffichage, TObjetInterfacable)
public:
    explicit TGestionActualisationMoteurAffichage(TEntiteAdministrable* AEntite)
        : TObjetInterfacable(false), FEntite(AEntite) {}
    void Actualiser() override {
        TWinControl* controle = FEntite->ControleAffichage();
        if (controle == nullptr) return;
        if (FEntite->MettreAJourAffichages()) controle->Invalidate();
    }

private:
    TEntiteAdministrable* FEntite;
};

// Met once the deferred-treatment queue is idle, or its own deadline has passed.
class TConditionAttenteTraitementDiffere : public TObjetInterfacable,
                                           public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionAttenteTraitementDiffere, TObjetInterfacable)
public:
    TConditionAttenteTraitementDiffere(IGestionTraitementDiffere* AGestion, uint64_t ADelai)
        : TObjetInterfacable(true), FGestion(AGestion),
          FEcheance(KtTickCount::TickCount() + ADelai) {}
    bool EstAtteinte(bool, bool) override {
        if (!FAtteinte)
            FAtteinte = !FGestion || !FGestion->TraitementsEnAttente() ||
                        KtTickCount::TickCount() >= FEcheance;
        return FAtteinte;
    }

private:
    Ref<IGestionTraitementDiffere> FGestion;
    uint64_t FEcheance;
    bool FAtteinte = false;
};

} // namespace

KT_DEFINIR_CLASSE(TGestionActualisationMoteurAffichage, TObjetInterfacable, IActualisable)
KT_DEFINIR_CLASSE(TConditionAttenteTraitementDiffere, TObjetInterfacable, IConditionFinDAttente)

TGestionServeurAdministre::TGestionServeurAdministre(
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplicationConsole, IAttente* AAttente,
    bool AProposerCreationPremierSuperAdministrateur, const String& ANomIcone,
    const String& ANomIcone64, TypeGenreApplicationKorva AGenreApplication)
    : TEntiteAdministrable(AVerrouillage, AGestionTraitementDiffere, ANomIcone, ANomIcone64),
      FAttente(AAttente),
      FProposerCreationPremierSuperAdministrateur(AProposerCreationPremierSuperAdministrateur),
      FInformationApplicationConsole(AInformationApplicationConsole) {
    FEstLocal = false;
    FAuthentificationNecessaire = true;
    FNotifieurChangementSession =
        Ref<INotifieurChangementSession>(Creer<TNotifieurChangementSession>());
    FNotifieurEventImpactantSession =
        Ref<INotifieurEventImpactantSession>(Creer<TNotifieurEventImpactantSession>());
    FGestionSessions = Ref<IGestionSessionsUtilisateurs>(Creer<TGestionSessionsUtilisateurs>(
        AInformationApplicationConsole, GestionSessionCourante::CreerGestionSessionCourante().Get(),
        FNotifieurChangementSession.Get(), FNotifieurEventImpactantSession.Get(), 0, nullptr,
        nullptr));
    FAbonnesGestionServeurAdministre =
        TInvocateurMultiple::Creer<IAbonneGestionServeurAdministre>(geiPoursuivre);
    FAbonnesEvenementLogin =
        TInvocateurMultiple::Creer<IAbonneEvenementLoginServeurAdministre>(geiPoursuivre);
    if (AInformationApplicationConsole) {
        const TypeVersion version = AInformationApplicationConsole->GetVersion();
        FVersionConsole = TypeVersion::Create(version, 2, true);
        FPaysConsole = static_cast<uint8_t>(AInformationApplicationConsole->GetPays());
        FInformationApplicationAttendue =
            Ref<IInformationApplication>(Creer<TInformationApplication>(
                AInformationApplicationConsole->GetNomModule(),
                AInformationApplicationConsole->GetProduit(), AGenreApplication, version,
                AInformationApplicationConsole->GetPlateforme(),
                AInformationApplicationConsole->GetPays(), kModeEnvironnementAucun));
    }
    FInformationApplication = FInformationApplicationAttendue;
}

TGestionServeurAdministre::~TGestionServeurAdministre() {
    FermerProgressions();
    FProgressions.clear();
    if (FActionConnexion) FActionConnexion->Free();
    FActionConnexion = nullptr;
    if (FGestionSessions) {
        try {
            FGestionSessions->ViderRegistres();
            FGestionSessions->Terminer();
        } catch (const Exception&) {
            // Nothing is left to tell.
        }
        FGestionSessions = nullptr;
    }
}

void TGestionServeurAdministre::AfterConstruction() {
    TEntiteAdministrable::AfterConstruction();
    CreerAffichages();
    DeclarerInstanciateursSessions();
    EnregistrerObjet(TGestionActualisationMoteurAffichage::ClassInfo(),
                     Creer<TGestionActualisationMoteurAffichage>(this), true, false, true);
    FActionConnexion = Creer<TActionServeurAdministre>(
        nullptr, KGroupeActionConnexion,
        [this](TObject* ASender) { ActualiserActionConnexion(ASender); },
        [this](TObject* ASender) { ExecuterActionConnexion(ASender); });
}

Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>>
TGestionServeurAdministre::GetAbonnesGestionServeurAdministre() {
    return FAbonnesGestionServeurAdministre;
}

Ref<IInvocateurMultiple<IAbonneEvenementLoginServeurAdministre>>
TGestionServeurAdministre::AbonnesEvenementLogin() const {
    return FAbonnesEvenementLogin;
}

void TGestionServeurAdministre::SetAuthentificationNecessaire(bool AValeur) {
    FAuthentificationNecessaire = AValeur;
    if (!AValeur) return;
    FAbonnesEvenementLogin->Invocateur()->SurDeLogin(true);
    if (FGestionSessions) FGestionSessions->QuitterSessionClientCourante();
    EffacerIdentifiants();
}

void TGestionServeurAdministre::GetDescriptionErreurConnexion(String& ATexte) {
    switch (GetProblemeAcces()) {
    case 0:
        ATexte.clear();
        return;
    case 2:
        ATexte = GetTexteProblemeAcces();
        return;
    case 1:
        break;
    default:
        ATexte.clear();
        return;
    }
    if (EstLocal()) {
        ATexte = GetTexteServeurLocalInaccessible();
        return;
    }
    std::vector<String> lignes;
    {
        const String texte = RS_VerifierServeurInaccessible;
        size_t debut = 0;
        while (lignes.size() < 7) {
            const size_t fin = texte.find(u"\r\n", debut);
            lignes.push_back(KtHTMLUtils::EchapperHtml(texte.substr(debut, fin - debut)));
            if (fin == String::npos) break;
            debut = fin + 2;
        }
        lignes.resize(7);
    }
    const String identifiant = KtHTMLUtils::EchapperHtml(Identifiant());
    ATexte = Format(
        u"<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">%s</p><div>%s</div><ul>"
        u"<li>%s</li><li>%s</li><li>%s</li><li>%s</li><li><a href=\"%s\">%s</a></li></ul><div "
        u"style=\"color: red;\" id=\"%s\" title=\"%s\">%s</div></div>",
        {KtHTMLUtils::EchapperHtml(RS_ServeurInaccessible), lignes[0], lignes[1], lignes[2],
         lignes[3], lignes[4], identifiant, lignes[5], String(KIdErreurConnexion), identifiant,
         lignes[6]});
}

void TGestionServeurAdministre::GetDiodeEtat(String& ANomIcone, String& ATexte) {
    const TypeEtatServeurAdministre etat = GetEtat();
    if (!etat.Connecte) {
        ANomIcone.clear();
        ATexte = EstLocal() ? String(RS_Eteint) : String(RS_Inaccessible);
    } else if (etat.Actif && etat.BaseChargee && etat.Publie) {
        ANomIcone = KDiodeVerte;
        ATexte = RS_EnService;
    } else {
        ANomIcone = KDiodeRouge;
        ATexte = RS_Arrete;
    }
}

void* TGestionServeurAdministre::GetServiceDeGuid(const TGUID& AGuid) {
    void* service = nullptr;
    if (!TryGetServiceDeGuid(AGuid, service) || service == nullptr)
        throw EProxyNonRecense_GraveNePasIgnorer(
            Format(RS_ServiceNonRecense_S, {GUIDToString(AGuid)}));
    return service;
}

TypeEtatServeurAdministre
TGestionServeurAdministre::EnregistrerEtat(const TypeEtatServeurAdministre& ANouvel) {
    if (!ANouvel.MemeEtatNotifie(FEtat)) {
        FEtat = ANouvel;
        NotifierChangementEtat();
    }
    return ANouvel;
}

void TGestionServeurAdministre::NotifierChangementEtat() {
    FAbonnesGestionServeurAdministre->Invocateur()->SurChangementEtat(this);
}

void TGestionServeurAdministre::SetLibelles(const String& ANom, const String& ADescriptif) {
    if (ANom == FNom && ADescriptif == FDescriptif) return;
    FNom = ANom;
    FDescriptif = ADescriptif;
    FAbonnesGestionServeurAdministre->Invocateur()->SurModificationLibelles(this);
}

void TGestionServeurAdministre::MemoriserIdentifiants(const String& ALogin,
                                                      const TypeMotDePasseOffusque& AMotDePasse) {
    EffacerIdentifiants();
    if (ALogin.empty() || AMotDePasse.ValeurOffusquee.empty()) return;
    FLoginMemorise.Affecter(ALogin);
    FMotDePasseMemorise = AMotDePasse.Dupliquer();
}

bool TGestionServeurAdministre::ExtraireIdentifiants(String& ALogin,
                                                     TypeMotDePasseOffusque& AMotDePasse) {
    if (FLoginMemorise.ValeurOffusquee.empty() || FMotDePasseMemorise.ValeurOffusquee.empty()) {
        EffacerIdentifiants();
        return false;
    }
    ALogin = FLoginMemorise.EnClair();
    AMotDePasse = FMotDePasseMemorise.Dupliquer();
    EffacerIdentifiants();
    return true;
}

void TGestionServeurAdministre::EffacerIdentifiants() {
    OffuscationMemoire::Effacer(FLoginMemorise.ValeurOffusquee);
    OffuscationMemoire::Effacer(FMotDePasseMemorise.ValeurOffusquee);
    FLoginMemorise = TypeLoginOffusque();
    FMotDePasseMemorise = TypeMotDePasseOffusque();
}

void TGestionServeurAdministre::SetLoginPrecedent(const String& ALogin) {
    FLoginPrecedent.Affecter(ALogin);
}

void TGestionServeurAdministre::ArreterApplication() {
    try {
        SetServiceActualisationActif(false);
        if (TCollectionAffichage* collection = CollectionAffichage())
            collection->SetObjetAffichageCourant(nullptr);
        if (TWinControl* controle = ControleAffichage()) {
            controle->SetEnabled(false);
            controle->Invalidate();
        }
        if (FAttente) {
            Ref<IConditionFinDAttente> condition(
                Creer<TConditionAttenteTraitementDiffere>(GestionTraitementDiffere(), 2000));
            FAttente->Attendre(condition.Get(), 2000);
        }
    } catch (const Exception&) {
        // The stop is asked all the same.
    }
    try {
        GetService<IServiceAdministrationApplicatifServeur>()->StopperApplication();
    } catch (const Exception& E) {
        // Shown, not swallowed: the user must know that the server still runs.
        try {
            I_MessageSimple::MessageSansTitre(E.Message);
        } catch (const Exception&) {
        }
        return;
    }
    try {
        if (Verrouillage()) Verrouillage()->DefinirVerrouillage(true);
    } catch (const Exception&) {
    }
}

bool TGestionServeurAdministre::GetDroitAdministration(Ref<IDroitAdministrationServeur>& ADroit) {
    ADroit = nullptr;
    if (!FGestionSessions) return false;
    try {
        Ref<IAccesseurLectureEcritureSessionCourante> accesseur =
            FGestionSessions->GetAccesseurSessionCourante();
        if (!accesseur) return false;
        Ref<ISessionUtilisateur> session = accesseur->GetSessionCourante();
        if (!session) return false;
        return session->TryGetExtension(ADroit) && ADroit;
    } catch (const Exception&) {
        ADroit = nullptr;
        return false;
    }
}

bool TGestionServeurAdministre::DroitAdministrationAccorde() {
    Ref<IDroitAdministrationServeur> droit;
    return GetDroitAdministration(droit) && droit->AutoriseBit3();
}

void TGestionServeurAdministre::AjouterProgression(const TGUID& AGuid, IProgression* AProgression) {
    FProgressions[AGuid] = Ref<IProgression>(AProgression);
}

void TGestionServeurAdministre::RetirerProgression(const TGUID& AGuid) {
    FProgressions.erase(AGuid);
}

bool TGestionServeurAdministre::TryGetProgression(const TGUID& AGuid,
                                                  Ref<IProgression>& AProgression) {
    const auto it = FProgressions.find(AGuid);
    AProgression = it == FProgressions.end() ? Ref<IProgression>() : it->second;
    return static_cast<bool>(AProgression);
}

bool TGestionServeurAdministre::ProgressionAffichee() {
    for (auto& [guid, progression] : FProgressions)
        if (progression && progression->EstAffiche()) return true;
    return false;
}

void TGestionServeurAdministre::FermerProgressions() {
    auto progressions = FProgressions;
    for (auto& [guid, progression] : progressions) {
        try {
            if (progression) progression->Masquer();
        } catch (const Exception&) {
        }
    }
}
