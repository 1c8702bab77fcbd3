/*
 * Keeps one administered server's entity in step with its communication channel: it attempts the
 * connection, checks the identity of a remote server that arrives, takes it as the current server
 * and undoes all that when it leaves. Small companion objects, registered with the channel, the
 * idle services and the wait handling, turn outside events into calls on the entity through a raw
 * pointer that the destructor cuts. Arrival and departure set and clear FInterlocuteurServeur, on
 * which the service lookups and the Connecte flag depend, so steps before and after that
 * assignment must keep their order. Work that cannot run inside a channel notice goes to the
 * deferred treatment queue. Connection failures end up in FDerniereErreur.
 */
#include "administration/servers/GestionServeurAdministreSignale.h"

#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "CommunProduits/Affichage/dialogs/PatienceInterlocuteur.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/AfficheurMessagesServeurAS.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionASMessagesServeur.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "application/I_MessageSimple.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/ServiceKorvaActualisation.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/FormesMinimisees.h"
#include "serialization/json/I_RefJsonObject.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"
#include "windows/I_JournalEvenements.h"

#include <utility>

KT_DEFINIR_CLASSE(TGestionServeurAdministreSignale, TGestionServeurAdministre)

KT_CHAINE_RESSOURCE(RS_ServeurIncompatible, u"Serveur incompatible");
// The name's ending gives the arguments of the text: SS takes two, S takes one. Here the console's
// label comes first and the server's second, as TexteIncompatibilite passes them.
KT_CHAINE_RESSOURCE(RS_ApplicationsIncompatibles_SS,
                    u"%s ne peut pas administrer à distance %s.\r\nLes deux applications sont "
                    u"incompatibles.");
KT_CHAINE_RESSOURCE(RS_PaysDistributionDifferents_SS,
                    u"Les deux applications ne sont pas du même pays de distribution (%s - %s).");
KT_CHAINE_RESSOURCE(RS_ServiceWindowsAssocie_S, u"Service Windows associé : %s");
KT_CHAINE_RESSOURCE(RS_ArreterApplication_S, u"Arrêter l'application %s");
KT_CHAINE_RESSOURCE(RS_ArretPourMajRefuse_S,
                    u"Arrêt pour mise à jour refusé : il ne vient pas du service de mise à jour "
                    u"(%s).");

namespace {

// --- companions ----------------------------------------------------------------------------

// The console's interlocutor's events, handed to the entity while it lives.
class TAbonneInterlocuteurClient : public TAbonneInterlocuteur {
    KT_CLASSE(TAbonneInterlocuteurClient, TAbonneInterlocuteur)
public:
    explicit TAbonneInterlocuteurClient(TGestionServeurAdministreSignale* AEntite)
        : FEntite(AEntite) {}
    // Cuts the way back to the entity, after which each notice does nothing. The destructor calls
    // it before it releases the channel, so events raised by that release cannot enter an entity
    // being destroyed.
    void Oublier() { FEntite = nullptr; }

    void SurConnexion(IInterlocuteur* AInterlocuteur) override {
        if (FEntite) FEntite->SurConnexion(AInterlocuteur);
    }
    void SurDeconnexion(IInterlocuteur* AInterlocuteur) override {
        if (FEntite) FEntite->SurDeconnexion(AInterlocuteur);
    }
    // The kind of error is dropped here; the entity gets the text alone and decides in SurErreur
    // whether it may replace the one already kept.
    void SurErreur(IInterlocuteur*, const String& AMessage,
                   TypeGenresErreurInterlocuteur) override {
        if (FEntite) FEntite->SurErreur(AMessage);
    }

private:
    TGestionServeurAdministreSignale* FEntite;
};

// Every KDelaiReconnexion ms of the tick count, a connection attempt.
class TServiceReconnexionServeurAdministre : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceReconnexionServeurAdministre, TServiceKorvaNonReentrant)
public:
    // The first attempt is due one full delay after construction, because the entity's constructor
    // makes an immediate attempt of its own.
    explicit TServiceReconnexionServeurAdministre(TGestionServeurAdministreSignale* AEntite)
        : TServiceKorvaNonReentrant(true), FEntite(AEntite),
          FProchaineTentative(KtTickCount::TickCount() + KDelaiReconnexion) {}
    void Oublier() { FEntite = nullptr; }

    bool Executer() override {
        if (!FEntite) return true;
        const uint64_t maintenant = KtTickCount::TickCount();
        if (maintenant >= FProchaineTentative) {
            // The next deadline is set before the attempt and counts from the current tick, not
            // from the old deadline, so periods missed during a stall are not caught up. With a
            // delay of 5000, a deadline at 10000 and a pass at 27000, one attempt is made and the
            // next is due at 32000.
            FProchaineTentative = maintenant + KDelaiReconnexion;
            // No test of the connection is made here: Connecter runs at each deadline whatever the
            // state of the channel, and leaves it to the connector's Demarrer to deal with one
            // already started.
            FEntite->Connecter();
        }
        return true;
    }

private:
    TGestionServeurAdministreSignale* FEntite;
    uint64_t FProchaineTentative;
};

// The calls' wait form shows only while none of the server's progress windows does.
class TPatienceInterlocuteurAS : public TPatienceInterlocuteur {
    KT_CLASSE(TPatienceInterlocuteurAS, TPatienceInterlocuteur)
public:
    explicit TPatienceInterlocuteurAS(TGestionServeurAdministreSignale* AEntite)
        : TPatienceInterlocuteur(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }

protected:
    // Once the entity is forgotten no progress window can be in the way, so the wait form is
    // allowed.
    bool AfficherPatience() override { return !FEntite || !FEntite->ProgressionAffichee(); }

private:
    TGestionServeurAdministreSignale* FEntite;
};

// A test installed in ServicesConsole takes precedence over the platform's own. The function is
// also handed to the message display in the constructor, so both follow the same rule.
bool FenetrePrincipaleMinimisee() {
    const auto& minimisee =
        TGestionServeurAdministreSignale::ServicesConsole().FenetrePrincipaleMinimisee;
    if (minimisee) return minimisee();
    return FormePrincipaleMinimisee();
}

// Turns the option set into a bit mask, with the option's ordinal as bit number: a set holding
// ordinals 0 and 2 gives 1 + 4 = 5. The result is one byte, so ordinals above 7 would have no bit
// in it.
uint8_t OctetOptions(const TKtPatienceOptions& AOptions) {
    uint8_t octet = 0;
    for (int i = KtPOAvecInterruption; i <= KtPOForcerProcessMessage; ++i)
        if (AOptions.Contient(static_cast<TKtPatienceOption>(i))) octet |= uint8_t(1u << i);
    return octet;
}

// The server's progress windows, by GUID; a GUID without an entry is ignored.
class TAbonneNotificationsProgression : public TObjetInterfacable,
                                        public virtual IFabriqueProgressionAsync {
    KT_CLASSE(TAbonneNotificationsProgression, TObjetInterfacable)
public:
    explicit TAbonneNotificationsProgression(TGestionServeurAdministreSignale* AEntite)
        : TObjetInterfacable(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }

    void Instancier(TGUID AIdentifiant, TKtPatienceOptions AOptions, String ACaption) override {
        if (!FEntite) return;
        const auto& creer = TGestionServeurAdministreSignale::ServicesConsole().CreerProgression;
        // The creator installed in ServicesConsole replaces the standard form when there is one.
        // If the creation yields null nothing is recorded, and later notices for that GUID are
        // then ignored like those for an unknown one.
        Ref<IProgression> progression = creer
                                            ? creer(AOptions, ACaption)
                                            : KtFichePatience::CreerProgression(AOptions, ACaption);
        if (progression) FEntite->AjouterProgression(AIdentifiant, progression.Get());
    }
    void Liberer(TGUID AIdentifiant) override {
        if (FEntite) FEntite->RetirerProgression(AIdentifiant);
    }
    void Afficher(TGUID AIdentifiant) override {
        Ref<IProgression> p;
        // Trouver is false when the entity is forgotten, and the short circuit then keeps FEntite
        // from being dereferenced. Nothing is shown either while refreshing is off, that is,
        // before the server has joined or after it has left.
        if (!Trouver(AIdentifiant, p) || !FEntite->ServiceActualisationActif()) return;
        // A request that comes while the main window is minimised is dropped, not remembered: the
        // window appears only if the server asks again later.
        if (FenetrePrincipaleMinimisee()) return;
        p->Afficher();
    }
    void Masquer(TGUID AIdentifiant) override {
        // Appliquer runs the lambda only after Trouver has succeeded, so FEntite is not null
        // inside it. An unknown GUID therefore causes no forced refresh either.
        Appliquer(AIdentifiant, [&](IProgression& AProgression) {
            AProgression.Masquer();
            FEntite->ForcerActualisation(true, 0, 0);
        });
    }
    void SetChangeTitre(TGUID AIdentifiant, String ATexte) override {
        Appliquer(AIdentifiant, [&](IProgression& AProgression) { AProgression.SetTitre(ATexte); });
    }
    void SetTexteInfo(TGUID AIdentifiant, String ATexte) override {
        Appliquer(AIdentifiant, [&](IProgression& AProgression) { AProgression.SetTexte(ATexte); });
    }
    void SetValeur(TGUID AIdentifiant, int32_t AValeur) override {
        Appliquer(AIdentifiant,
                  [&](IProgression& AProgression) { AProgression.SetValeur(AValeur); });
    }
    void SetValeurMin(TGUID AIdentifiant, int32_t AValeurMin) override {
        Appliquer(AIdentifiant,
                  [&](IProgression& AProgression) { AProgression.SetMin(AValeurMin); });
    }
    void SetValeurMax(TGUID AIdentifiant, int32_t AValeurMax) override {
        Appliquer(AIdentifiant,
                  [&](IProgression& AProgression) { AProgression.SetMax(AValeurMax); });
    }
    void SetOptions(TGUID AIdentifiant, TKtPatienceOptions AOptions) override {
        Appliquer(AIdentifiant, [&](IProgression& AProgression) {
            // The display takes its options as a byte, while the notice brings a set, hence the
            // conversion.
            AProgression.SetOptions(OctetOptions(AOptions));
        });
    }

private:
    bool Trouver(const TGUID& AIdentifiant, Ref<IProgression>& AProgression) {
        return FEntite && FEntite->TryGetProgression(AIdentifiant, AProgression);
    }
    // AChangement on the display AIdentifiant names, when there is one.
    template <typename F>
    void Appliquer(const TGUID& AIdentifiant, F&& AChangement) {
        // The local reference keeps the display alive for the whole change, even if the entity
        // drops its own entry for the GUID meanwhile.
        Ref<IProgression> p;
        if (Trouver(AIdentifiant, p)) AChangement(*p.Get());
    }

    TGestionServeurAdministreSignale* FEntite;
};

// The server's labels, as it notifies them.
class TAbonneAdministrationApplicatifServeur
    : public TObjetInterfacable,
      public virtual INotifieurCSAdministrationApplicatifServeur {
    KT_CLASSE(TAbonneAdministrationApplicatifServeur, TObjetInterfacable)
public:
    explicit TAbonneAdministrationApplicatifServeur(TGestionServeurAdministreSignale* AEntite)
        : TObjetInterfacable(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }

    void SurChangementsLibelles(String ANom, String ADescriptif) override {
        if (FEntite) FEntite->SetLibelles(ANom, ADescriptif);
    }

private:
    TGestionServeurAdministreSignale* FEntite;
};

// The update client's notices as a server's channel brings them.
class TAbonneClientSvcMajServeurAdministre : public TObjetInterfacable,
                                             public virtual IAbonneClientSvcMaj {
    KT_CLASSE(TAbonneClientSvcMajServeurAdministre, TObjetInterfacable)
public:
    explicit TAbonneClientSvcMajServeurAdministre(TGestionServeurAdministreSignale* AEntite)
        : TObjetInterfacable(true), FEntite(AEntite) {}
    void Oublier() { FEntite = nullptr; }

    void SurArretPourMaj() override {
        // The entity's own title is given as the origin, so the refusal text and the journal name
        // the server whose channel brought the notice.
        if (FEntite) FEntite->SurArretPourMaj(FEntite->GetTitre());
    }
    // Scheduled and cancelled updates have no effect on the entity; the stop notice is the one
    // that gets an answer.
    void SurMajProgrammee(TypeProduitKorvaTessaline, TypeGenreApplicationKorva, TypeVersion,
                          int32_t, TypeNatureDelaiAvantMaj) override {}
    void SurMajAnnulee() override {}

private:
    TGestionServeurAdministreSignale* FEntite;
};

// The console's update to a server's newer version, offered unless a newer one came since.
class TTraitementDiffereMiseAJour : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereMiseAJour, TTraitementDiffere)
public:
    // The version is fixed when the treatment is scheduled, so that Executer can tell whether the
    // client has learnt of a newer one while it waited.
    TTraitementDiffereMiseAJour(const TypeVersion& AVersion, IClientSvcMajSecondaire* AClient)
        : TTraitementDiffere(u"MiseAJour"), FVersion(AVersion), FClient(AClient) {}
    bool Executer() override {
        if (!FClient) return true;
        const TypeVersion recente = FClient->GetVersionServeurLaPlusRecente();
        // Several servers may connect before the queue runs. If 7.2.1 scheduled this treatment and
        // 7.2.3 was recorded since, the comparison is above zero and this one ends without an
        // offer, leaving it to the treatment scheduled for 7.2.3.
        if (TypeVersion::Comparer(recente, FVersion) > 0) return true;
        FClient->ProposerMiseAJour(recente, true, true);
        return true;
    }

private:
    TypeVersion FVersion;
    Ref<IClientSvcMajSecondaire> FClient;
};

// The countries' display names.
String NomPays(TypePaysDistribution APays) {
    // The names are indexed by the numeric value of TypePaysDistribution, so their order must
    // follow that type. Value 0 gives France, 4 gives Pays-Bas, and 10 or more gives an empty
    // string instead of reading past the table.
    static const Char* const noms[] = {u"France",   u"Italie",    u"Belgique",   u"Suisse",
                                       u"Pays-Bas", u"Allemagne", u"Angleterre", u"Maroc",
                                       u"Canada",   u"USA"};
    return APays < std::size(noms) ? String(noms[APays]) : String();
}

// A connection refused from inside its own notice ends once the notice is over.
class TTraitementDiffereFermerConnexion : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereFermerConnexion, TTraitementDiffereAbonneEntiteAdministrable)
public:
    explicit TTraitementDiffereFermerConnexion(TGestionServeurAdministreSignale* AEntite)
        : TTraitementDiffereAbonneEntiteAdministrable(AEntite, u"FermerConnexion"),
          FServeur(AEntite) {}

protected:
    bool ExecuterSurEntite() override {
        FServeur->FermerConnexion();
        return true;
    }

private:
    // The same object as the one given to the base class, kept under its own type so that
    // FermerConnexion can be called on it.
    TGestionServeurAdministreSignale* FServeur;
};

// Closes the channel later instead of at once, because the callers are still inside SurConnexion,
// called by that very channel. Without a deferred treatment queue nothing is scheduled.
void ProgrammerFermetureConnexion(TGestionServeurAdministreSignale* AEntite) {
    if (!AEntite->GestionTraitementDiffere()) return;
    Ref<ITraitementDiffere> fermeture(Creer<TTraitementDiffereFermerConnexion>(AEntite));
    AEntite->GestionTraitementDiffere()->AjouterTraitement(fermeture.Get(), true);
}

template <class I>
void Abonner(IInterlocuteur* AInterlocuteur, const Ref<IInterface>& AAbonne) {
    Ref<I> abonne;
    if (!AInterlocuteur || !Supports(AAbonne, abonne)) return;
    AInterlocuteur->GetGestionnaireInvocateursMultiples()->GetInvocateur<I>()->Abonner(abonne,
                                                                                       false);
}

// The counterpart of Abonner. It must be called with the same I, otherwise it would look for the
// subscriber in another interface's invoker and leave the subscription in place.
template <class I>
void Desabonner(IInterlocuteur* AInterlocuteur, const Ref<IInterface>& AAbonne) {
    Ref<I> abonne;
    if (!AInterlocuteur || !Supports(AAbonne, abonne)) return;
    AInterlocuteur->GetGestionnaireInvocateursMultiples()->GetInvocateur<I>()->Desabonner(abonne);
}

// The entity holds its companions through interfaces that have no Oublier, so the concrete class C
// is recovered by a dynamic cast. A null reference, or an object of another class, does nothing.
template <class C>
void Oublier(const Ref<IInterface>& AObjet) {
    if (auto* objet = dynamic_cast<C*>(AObjet.Get())) objet->Oublier();
}

} // namespace

KT_DEFINIR_CLASSE(TAbonneInterlocuteurClient, TAbonneInterlocuteur)
KT_DEFINIR_CLASSE(TServiceReconnexionServeurAdministre, TServiceKorvaNonReentrant)
KT_DEFINIR_CLASSE(TPatienceInterlocuteurAS, TPatienceInterlocuteur)
KT_DEFINIR_CLASSE(TAbonneNotificationsProgression, TObjetInterfacable, IFabriqueProgressionAsync)
KT_DEFINIR_CLASSE(TAbonneAdministrationApplicatifServeur, TObjetInterfacable,
                  INotifieurCSAdministrationApplicatifServeur)
KT_DEFINIR_CLASSE(TAbonneClientSvcMajServeurAdministre, TObjetInterfacable, IAbonneClientSvcMaj)
KT_DEFINIR_CLASSE(TTraitementDiffereMiseAJour, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereFermerConnexion, TTraitementDiffereAbonneEntiteAdministrable)

// --- the entity -------------------------------------------------------------------------------

TypeServicesConsoleServeurAdministre& TGestionServeurAdministreSignale::ServicesConsole() {
    // One instance shared by all entities, created at the first call. It is returned by reference,
    // so a hook installed once applies to every administered server.
    static TypeServicesConsoleServeurAdministre services;
    return services;
}

// Builds the channel, then its subscribers, then the actions and the message handling, and
// connects last. A connection started earlier could bring notices that no subscriber is there to
// receive, or reach members not yet set.
TGestionServeurAdministreSignale::TGestionServeurAdministreSignale(
    IFabriqueConnecteursServicesCommunication* AFabrique, bool AIndicateurContexte,
    const String& ACleContexte, IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplicationConsole,
    IClientSvcMajSecondaire* AClientMiseAJour, bool AProposerCreationPremierSuperAdministrateur,
    const String& ANomIcone, const String& ANomIcone64, TypeGenreApplicationKorva AGenreApplication,
    IAttente* AAttente, IRefJsonObject* AIdentite)
    : TGestionServeurAdministre(
          AVerrouillage, AGestionTraitementDiffere, AInformationApplicationConsole, AAttente,
          AProposerCreationPremierSuperAdministrateur, ANomIcone, ANomIcone64, AGenreApplication),
      FCleContexte(ACleContexte) {
    FServiceReconnexion = Ref<IServiceKorva>(Creer<TServiceReconnexionServeurAdministre>(this));
    TServicesApplication::Ajouter(FServiceReconnexion.Get(), dsiIdle, psiIndifferent, true);

    // The raw pointer is kept because the object is needed twice: FPatience owns it for the entity
    // and lets the destructor reach it, and the invoker factory uses it during calls.
    TPatienceInterlocuteurAS* patience = Creer<TPatienceInterlocuteurAS>(this);
    FPatience = Ref<IGestionAttenteMaxInterlocuteur>(patience);
    FFabriqueInvocateurs = Ref<IFabriqueInvocateursInterlocuteurs>(
        Creer<TFabriqueInvocateursInterlocuteurs>(128, AAttente, patience));

    // The factory decides both the kind of connector and whether the server is local. Without one
    // the entity counts as remote and gets a socket connector on an address left blank.
    if (AFabrique) {
        FEstLocal = AFabrique->EstConnexionLocale();
        FConnecteur = AFabrique->CreerConnecteur(AAttente, FFabriqueInvocateurs.Get());
    } else {
        FEstLocal = false;
        sockaddr_storage vide{};
        FConnecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
            AAttente, vide, FFabriqueInvocateurs.Get(), VERSION_ECHANGES_ACTUELLE));
    }
    // A local server never gets the update client, so VerifierCompatibilite can schedule an update
    // offer for remote servers alone.
    if (!FEstLocal) FClientMiseAJour = AClientMiseAJour;

    FInterlocuteurCommunication =
        Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Creer<TInterlocuteurServiceCommunication>(
            KRolesConsole, FConnecteur.Get(), AIdentite, false, nullptr, nullptr)));
    Ref<IAbonneInterlocuteur> abonne(Creer<TAbonneInterlocuteurClient>(this));
    FAbonneInterlocuteur = abonne;
    // This subscription brings SurConnexion and SurDeconnexion to the entity; it has to be in
    // place before Connecter is called at the end of the constructor.
    FInterlocuteurCommunication->GetAbonnes()->Abonner(abonne, false);

    if (!FCleContexte.empty()) {
        Ref<IContexteExecution> contexte(
            Creer<TContexteExecution>(AIndicateurContexte, u"Serveur"));
        contexte->SetInformation(FCleContexte);
        FContexteExecution = contexte;
    }
    // The special folder is built from the application's information, so it needs that information
    // as well as a local server; otherwise FDossierSpecial stays unset, though the flag after it
    // is set in both cases.
    if (FEstLocal && FInformationApplication)
        FDossierSpecial =
            Ref<IDossierSpecial>(Creer<TDossierSpecial>(FInformationApplication.Get()));
    FDossierSpecialPrepare = true;

    FAbonneClientSvcMaj =
        Ref<IAbonneClientSvcMaj>(Creer<TAbonneClientSvcMajServeurAdministre>(this));
    Abonner<IAbonneClientSvcMaj>(FInterlocuteurCommunication.Get(), FAbonneClientSvcMaj);
    FAbonneProgression =
        Ref<IFabriqueProgressionAsync>(Creer<TAbonneNotificationsProgression>(this));
    Abonner<IFabriqueProgressionAsync>(FInterlocuteurCommunication.Get(), FAbonneProgression);
    FAbonneAdministrationApplicatif = Ref<INotifieurCSAdministrationApplicatifServeur>(
        Creer<TAbonneAdministrationApplicatifServeur>(this));
    Abonner<INotifieurCSAdministrationApplicatifServeur>(FInterlocuteurCommunication.Get(),
                                                         FAbonneAdministrationApplicatif);

    // The handlers capture the entity's raw pointer, so the actions must not outlive it. They are
    // held as plain pointers and the destructor frees them.
    FActionArretApplication = Creer<TActionServeurAdministre>(
        nullptr, KGroupeActionArretApplication,
        [this](TObject* ASender) { ActualiserActionArretApplication(ASender); },
        [this](TObject* ASender) { ExecuterActionArretApplication(ASender); });
    FActionServiceWindows = Creer<TActionServeurAdministre>(
        nullptr, KGroupeActionServiceWindows,
        [this](TObject* ASender) { ActualiserActionServiceWindows(ASender); },
        [this](TObject* ASender) { ExecuterActionServiceWindows(ASender); });
    // FInformationApplication may be filled before the actions exist, and the setter writes the
    // caption only on an existing action. Passing the same information again gives the stop action
    // its product name.
    if (FInformationApplication) SetInformationApplication(FInformationApplication.Get());

    // The server's messages and their display, both owned by Objets.
    Creer<TGestionASMessagesServeur>(
        this, GetNotifieurMessagesServeur()->GetInvocateur<INotificationMessagesServeur>().Get());
    Creer<TAfficheurMessagesServeurAS>(this, AAttente, FenetrePrincipaleMinimisee);

    // A failed start does not come out of the constructor: Connecter stores its text, and the
    // reconnection service tries again later.
    Connecter();
}

// Tears down in the reverse direction: the companions forget the entity first, then the
// subscriptions go, then the interlocutor and last the connector it was built on.
TGestionServeurAdministreSignale::~TGestionServeurAdministreSignale() {
    if (FServiceReconnexion) {
        // The service is told to forget before it is removed from the list, so that a pass still
        // holding a reference to it finds no entity to call.
        Oublier<TServiceReconnexionServeurAdministre>(FServiceReconnexion);
        TServicesApplication::Enlever(FServiceReconnexion.Get());
        FServiceReconnexion = nullptr;
    }
    Oublier<TPatienceInterlocuteurAS>(FPatience);
    Oublier<TAbonneClientSvcMajServeurAdministre>(FAbonneClientSvcMaj);
    Oublier<TAbonneNotificationsProgression>(FAbonneProgression);
    Oublier<TAbonneAdministrationApplicatifServeur>(FAbonneAdministrationApplicatif);
    Oublier<TAbonneInterlocuteurClient>(FAbonneInterlocuteur);
    if (FInterlocuteurCommunication) {
        // A destructor must not let an exception out, since C++ would end the program. Failures of
        // the channel while it is released are therefore dropped, here and for the connector
        // below.
        try {
            Desabonner<IAbonneClientSvcMaj>(FInterlocuteurCommunication.Get(), FAbonneClientSvcMaj);
            Desabonner<IFabriqueProgressionAsync>(FInterlocuteurCommunication.Get(),
                                                  FAbonneProgression);
            Desabonner<INotifieurCSAdministrationApplicatifServeur>(
                FInterlocuteurCommunication.Get(), FAbonneAdministrationApplicatif);
            // The interlocutor's subscriber has already forgotten the entity, so a disconnection
            // notice raised by this release does not run SurDeconnexion on a partly destroyed
            // object.
            FInterlocuteurCommunication->Liberer();
            Ref<IAbonneInterlocuteur> abonne;
            if (Supports(FAbonneInterlocuteur, abonne))
                FInterlocuteurCommunication->GetAbonnes()->Desabonner(abonne);
        } catch (const Exception&) {
            // The channel is gone either way.
        }
    }
    // Both references to interlocutors are dropped before the connector is released, because the
    // communication interlocutor was created on top of it.
    FInterlocuteurServeur = nullptr;
    FInterlocuteurCommunication = nullptr;
    if (FConnecteur) {
        try {
            FConnecteur->Liberer();
        } catch (const Exception&) {
        }
    }
    FConnecteur = nullptr;
    if (FActionArretApplication) FActionArretApplication->Free();
    if (FActionServiceWindows) FActionServiceWindows->Free();
    FActionArretApplication = FActionServiceWindows = nullptr;
}

// --- overrides ----------------------------------------------------------------------------------

void TGestionServeurAdministreSignale::SetAuthentificationNecessaire(bool AValeur) {
    TGestionServeurAdministre::SetAuthentificationNecessaire(AValeur);
    // Acts only when authentication becomes necessary while a server is joined. With no server
    // there is no channel partner to set the encryption up with, and switching the need off leaves
    // the channel as it is.
    if (AValeur && FInterlocuteurServeur) RetablirChiffrementIdentification();
}

uint8_t TGestionServeurAdministreSignale::GetGenreEntite() {
    return EstLocal() ? 3 : 2;
}

String TGestionServeurAdministreSignale::GetIndication() {
    String texte = TGestionServeurAdministre::GetIndication();
    if (!FIdentifiantServiceWindows.empty())
        texte += u"\r\n\r\n" + Format(RS_ServiceWindowsAssocie_S, {FIdentifiantServiceWindows});
    return texte;
}

String TGestionServeurAdministreSignale::GetTitre() {
    IInformationApplication* console = InformationApplicationConsole();
    IInformationApplication* serveur = InformationApplication();
    // Until the server has been described, either by its identity on arrival or by
    // DefinirVersionApplication, the base class gives the title.
    if (!console || !serveur) return TGestionServeurAdministre::GetTitre();
    // Local: "Administration <product>" then the server's version and platform alone.
    if (EstLocal())
        return console->LibelleVersion(0, kOptionLibelleAvecGenre) +
               serveur->LibelleVersion(4, kOptionLibelleSansNom | kOptionLibelleAvecPlateforme);
    // Remote: the console's label, " / ", the address, " - " and the server's label. The address
    // tells apart two servers of the same product and version.
    return console->LibelleVersion(4, kOptionLibelleAvecGenre | kOptionLibelleAvecPlateforme) +
           u" / " + FAdresseServeur + u" - " +
           serveur->LibelleVersion(4, kOptionLibelleAvecGenre | kOptionLibelleAvecPlateforme);
}

// Tells whether the channel is active, which is not the same as having a server: between the
// opening and the end of SurConnexion it may be true while FInterlocuteurServeur is still null. A
// connector that throws counts as inactive.
bool TGestionServeurAdministreSignale::EstEnCommunication() {
    if (!FConnecteur) return false;
    try {
        return FConnecteur->EstActif();
    } catch (const Exception&) {
        return false;
    }
}

TypeEtatServeurAdministre TGestionServeurAdministreSignale::GetEtat() {
    // Here the computed state passes through EnregistrerEtat, whereas SurConnexion and
    // SurDeconnexion write FEtat themselves and then notify the change explicitly.
    return EnregistrerEtat(CalculerEtat());
}

TypeEtatServeurAdministre TGestionServeurAdministreSignale::CalculerEtat() {
    TypeEtatServeurAdministre etat;
    // Means that a server has joined, not that the channel is open, so it turns true only once
    // SurConnexion has accepted the server and loaded its services.
    etat.Connecte = FInterlocuteurServeur != nullptr;
    etat.EtatServiceWindows = GetEtatServiceWindows();
    etat.EtatConnexionServeurDonnees = GetEtatConnexionServeurDonnees();
    etat.ProblemeAcces = GetProblemeAcces();
    GetEtatService(etat.Actif, etat.BaseChargee, etat.Publie);
    return etat;
}

bool TGestionServeurAdministreSignale::EstServiceRecense(const TGUID& AGuid) {
    if (!FInterlocuteurServeur) return false;
    TListeProxiesServicesInvocables* liste = FInterlocuteurServeur->GetListeProxies();
    return liste && liste->ProxyRecense(AGuid);
}

bool TGestionServeurAdministreSignale::TryGetServiceDeGuid(const TGUID& AGuid, void*& AService) {
    // Cleared first, so a caller that overlooks a false result finds null and not a stale pointer.
    AService = nullptr;
    if (!FInterlocuteurServeur) return false;
    TListeProxiesServicesInvocables* liste = FInterlocuteurServeur->GetListeProxies();
    return liste && liste->TryGetServiceDeGuid(AGuid, AService);
}

Ref<IInterlocuteur> TGestionServeurAdministreSignale::GetInterlocuteurDeRole(int32_t ARole) {
    if (!FInterlocuteurServeur) return nullptr;
    // ARole is a mask and one common bit is enough: with 6 asked and 4 held, 4 & 6 is 4 and the
    // server itself is returned. Only without a common bit does the search go on from the server
    // to other interlocutors.
    if ((FInterlocuteurServeur->GetRoles() & ARole) != 0) return FInterlocuteurServeur;
    return I_Interlocuteur::ChercherInterlocuteurDeRole(FInterlocuteurServeur.Get(), ARole);
}

void TGestionServeurAdministreSignale::ActualiserActionArretApplication(TObject*) {
    if (!FActionArretApplication) return;
    FActionArretApplication->SetVisible(false);
    FActionArretApplication->SetEnabled(false);
}

void TGestionServeurAdministreSignale::ExecuterActionArretApplication(TObject*) {}

void TGestionServeurAdministreSignale::ActualiserActionServiceWindows(TObject*) {
    if (!FActionServiceWindows) return;
    FActionServiceWindows->SetVisible(false);
    FActionServiceWindows->SetEnabled(false);
}

void TGestionServeurAdministreSignale::ExecuterActionServiceWindows(TObject*) {}

// --- connection ---------------------------------------------------------------------------------

void TGestionServeurAdministreSignale::Connecter() {
    if (!FConnecteur) return;
    // A channel at rest means a new attempt, whose errors may be reported again. While a refused
    // channel is still active the flag stays, so that the errors of its closing do not hide the
    // reason for the refusal.
    if (!EstEnCommunication()) FRaisonRefusGardee = false;
    try {
        FConnecteur->Demarrer();
    } catch (const Exception& E) {
        // Stored and not thrown, because the callers are the constructor and the idle service,
        // neither of which handles a failed attempt.
        FDerniereErreur = E.Message;
    }
}

void TGestionServeurAdministreSignale::SurErreur(const String& ATexte) {
    // After a refusal FDerniereErreur holds the explanation written by VerifierCompatibilite; what
    // the channel reports while it closes is less useful and is ignored until Connecter lifts the
    // flag.
    if (!FRaisonRefusGardee) FDerniereErreur = ATexte;
}

void TGestionServeurAdministreSignale::FermerConnexion() {
    if (!FConnecteur) return;
    try {
        // The connector is switched off but kept, so Connecter can start it again.
        // FInterlocuteurServeur is not touched here: it is cleared by SurDeconnexion when the
        // departure is notified.
        FConnecteur->Activer(false);
    } catch (const Exception& E) {
        FDerniereErreur = E.Message;
    }
}

bool TGestionServeurAdministreSignale::EstServiceWindowsDemarre() {
    return ServicesWindowsServeurAdministre::EtatService(FIdentifiantServiceWindows) == 4;
}

uint8_t TGestionServeurAdministreSignale::GetEtatServiceWindows() {
    // A remote server gets 0 without any query; the installation of the associated service is
    // looked up for a local one alone.
    if (!EstLocal()) return 0;
    return ServicesWindowsServeurAdministre::ServiceEstInstalle(FIdentifiantServiceWindows) ? 2 : 1;
}

void TGestionServeurAdministreSignale::SetInformationApplication(
    IInformationApplication* AInformation) {
    // Null is accepted and clears the information, but the stop action then keeps the caption of
    // the last known product.
    FInformationApplication = AInformation;
    if (FActionArretApplication && AInformation)
        FActionArretApplication->SetCaption(
            Format(RS_ArreterApplication_S, {AInformation->GetNomProduit()}));
}

void TGestionServeurAdministreSignale::DefinirVersionApplication(const TypeVersion& AVersion,
                                                                 TypePlateforme APlateforme,
                                                                 TypePaysDistribution APays) {
    IInformationApplication* attendue = InformationApplicationAttendue();
    if (!attendue) return;
    // Module, product and genre are taken from the expected application; the version, platform and
    // country come from the caller. Nothing is compared here, unlike for an identity received on
    // connection, and without an expected application the call has no effect.
    Ref<IInformationApplication> information(Creer<TInformationApplication>(
        attendue->GetNomModule(), attendue->GetProduit(), attendue->GetGenre(), AVersion,
        APlateforme, APays, kModeEnvironnementAucun));
    SetInformationApplication(information.Get());
}

TGestionnaireInvocateursMultiplesCS*
TGestionServeurAdministreSignale::GetNotifieurMessagesServeur() {
    return FInterlocuteurCommunication
               ? FInterlocuteurCommunication->GetGestionnaireInvocateursMultiples()
               : nullptr;
}

void TGestionServeurAdministreSignale::ModifierLibelles() {
    try {
        // Authentication comes before the input, so the user is not asked for labels that could
        // not be sent. A refusal ends the method without a message, whereas an exception is shown.
        if (!Authentifier()) return;
        const auto& saisir = ServicesConsole().SaisirLibelles;
        String nom = Nom();
        String descriptif = Descriptif();
        // The two local strings start with the current labels and are edited in place by the hook.
        // Without a hook, or when it returns false, nothing reaches the server.
        if (!saisir || !saisir(nom, descriptif)) return;
        // The entity's own labels are not changed here; they follow through SetLibelles when the
        // server notifies the change. If the server refuses by an exception, the forced refresh is
        // skipped and the message is shown.
        GetService<IServiceAdministrationApplicatifServeur>()->AffecterLibelles(nom, descriptif);
        ForcerActualisation(true, 0, 0);
    } catch (const Exception& E) {
        I_MessageSimple::MessageSansTitre(E.Message);
    }
}

String
TGestionServeurAdministreSignale::TexteIncompatibilite(IInformationApplication* AInformation) {
    IInformationApplication* console = InformationApplicationConsole();
    // Either side may be unknown; its label is then an empty string, and the sentence is still
    // produced.
    const String texteConsole =
        console ? console->LibelleVersion(4, kOptionLibelleAvecGenre) : String();
    const String texteServeur =
        AInformation ? AInformation->LibelleVersion(4, kOptionLibelleAvecGenre) : String();
    String texte = Format(RS_ApplicationsIncompatibles_SS, {texteConsole, texteServeur});
    // The second line appears only when both sides are known and their countries differ. It adds
    // to the explanation: the country is not one of the criteria VerifierCompatibilite compares.
    if (console && AInformation && console->GetPays() != AInformation->GetPays())
        texte += u"\r\n" + Format(RS_PaysDistributionDifferents_SS,
                                  {NomPays(console->GetPays()), NomPays(AInformation->GetPays())});
    return texte;
}

bool TGestionServeurAdministreSignale::VerifierCompatibilite(
    IInformationApplication* AInformation) {
    IInformationApplication* attendue = InformationApplicationAttendue();
    // The null tests come first in the chain, so an identity that could not be read, or a missing
    // expected application, counts as incompatible. The versions are compared in the form Create
    // gives them, not in full, so two compatible applications may still differ in version; the
    // update test below relies on that.
    const bool compatibles =
        AInformation && attendue && AInformation->GetNomModule() == attendue->GetNomModule() &&
        AInformation->GetProduit() == attendue->GetProduit() &&
        AInformation->GetGenre() == attendue->GetGenre() &&
        TypeVersion::Comparer(TypeVersion::Create(AInformation->GetVersion(), 2, true),
                              TypeVersion::Create(attendue->GetVersion(), 2, true)) == 0;
    if (!compatibles) {
        // Without an identity there is nothing to compare in the text, so the short message is
        // used.
        FDerniereErreur =
            AInformation ? TexteIncompatibilite(AInformation) : String(RS_ServeurIncompatible);
        return false;
    }
    if (FClientMiseAJour) {
        const TypeVersion version = AInformation->GetVersion();
        // True only when this server is newer than any version recorded so far. With 7.2.1
        // recorded, a server in 7.2.3 gives a result below zero; one in 7.2.1 or 7.2.0 leaves
        // everything as it is.
        if (TypeVersion::Comparer(FClientMiseAJour->GetVersionServeurLaPlusRecente(), version) <
            0) {
            // Recorded before the offer is scheduled, since the treatment compares itself with
            // this value when it runs. It also prevents repeats: when the same server reconnects
            // the versions are equal and no second offer is queued.
            FClientMiseAJour->SetVersionServeurLaPlusRecente(version);
            if (GestionTraitementDiffere()) {
                // The offer waits in the queue because this method runs inside the connection
                // notice, which must end before the user is asked anything.
                Ref<ITraitementDiffere> traitement(
                    Creer<TTraitementDiffereMiseAJour>(version, FClientMiseAJour.Get()));
                GestionTraitementDiffere()->AjouterTraitement(traitement.Get(), true);
            }
        }
    }
    return true;
}

void TGestionServeurAdministreSignale::SurConnexion(IInterlocuteur* AInterlocuteur) {
    if (!AInterlocuteur) return;
    const int32_t roles = AInterlocuteur->GetRoles();
    // The identity check concerns remote servers alone. A local one skips it and keeps the
    // information it already has.
    if (!EstLocal() && (roles & (KRoleServeurAdministre | KRoleAutreServeur)) != 0) {
        // An unreadable identity may come back null; VerifierCompatibilite then refuses it.
        Ref<IInformationApplication> information =
            IdentiteInformationApplication::Lire(AInterlocuteur->GetInfoProtection().Get());
        if (!VerifierCompatibilite(information.Get())) {
            // Set before the closing is scheduled and the exception is thrown, so that neither can
            // lead to an error text that replaces the explanation just stored.
            FRaisonRefusGardee = true;
            // Refused: the channel goes once this notice is over, and the reconnection tries
            // again (a server updated meanwhile is then taken).
            ProgrammerFermetureConnexion(this);
            throw EAbort(String(RS_ServeurIncompatible));
        }
        SetInformationApplication(information.Get());
    }
    // Made before the roles are sorted, because each of the three branches below gives it to its
    // interlocutor. It ties the serialisation to the entity's session manager.
    Ref<IInterface> contexte(Creer<TContexteSerialisationSessionUtilisateur>(GestionSessions()));
    // The branches exclude one another: an interlocutor with several of these roles is handled by
    // the first that matches, so the administered server's role wins over the user base's.
    if ((roles & KRoleServeurAdministre) != 0) {
        AInterlocuteur->SetSourceContexteSerialisation(contexte.Get());
        // Its services first: a server whose services cannot be had has not joined, and the
        // reconnection tries again once its channel is gone.
        try {
            AInterlocuteur->ChargerProxies(
                FInterlocuteurCommunication->GetGestionnaireInvocateursMultiples());
        } catch (const Exception& E) {
            // Unlike an incompatibility, this failure does not set FRaisonRefusGardee, so a later
            // error from the channel may replace the text. The rethrow leaves before
            // FInterlocuteurServeur is set, and the server has not joined.
            FDerniereErreur = E.Message;
            ProgrammerFermetureConnexion(this);
            throw;
        }
        // From here on the server has joined. The refresh and CalculerEtat below depend on this
        // member: assigned after them, it would give a state with Connecte false.
        FInterlocuteurServeur = AInterlocuteur;
        Ref<IVerrouillageAdminAS> verrou;
        // The lock learns of the server only if it supports IVerrouillageAdminAS; with no lock, or
        // another kind, the step is skipped.
        if (Verrouillage() && Supports(Ref<IInterface>(Verrouillage()), verrou))
            verrou->SignalerConnexionServeur(this, true);
        SetServiceActualisationActif(true);
        ForcerActualisation(true, 0, 0);
        FEtat = CalculerEtat();
        NotifierChangementEtat();
        ProgrammerLectureModeDeverrouillageSpecialHebergement();
    } else if ((roles & KRoleServeurBaseUtilisateurs) != 0) {
        // A failure with the user base's server is dropped, because it must not undo the
        // administered server's connection. The context is set before the subscribers are told, as
        // they may call that server at once.
        try {
            AInterlocuteur->SetSourceContexteSerialisation(contexte.Get());
            FAbonnesEvenementLogin->Invocateur()->SurServeurBaseUtilisateursPret();
        } catch (const Exception&) {
        }
    } else if ((roles & KRolePairSupplementaire) != 0) {
        try {
            AInterlocuteur->SetSourceContexteSerialisation(contexte.Get());
        } catch (const Exception&) {
        }
    }
}

void TGestionServeurAdministreSignale::SurDeconnexion(IInterlocuteur* AInterlocuteur) {
    if (!AInterlocuteur) return;
    const int32_t roles = AInterlocuteur->GetRoles();
    if ((roles & KRoleServeurAdministre) != 0) {
        // Only the server that joined goes: a refused one never did.
        if (FInterlocuteurServeur.Get() != AInterlocuteur) return;
        try {
            // Undoes ChargerProxies. A failure is ignored so that the rest of the departure, above
            // all the clearing of FInterlocuteurServeur, still takes place.
            FInterlocuteurCommunication->GetGestionnaireInvocateursMultiples()->DesabonnerProxies(
                AInterlocuteur->GetGestionnaireInvocateursMultiples());
        } catch (const Exception&) {
        }
        // The mode belongs to the server that is leaving; the next arrival schedules a new
        // reading.
        FModeDeverrouillageSpecialHebergement = 0;
        // The server can no longer send the notices that release its progress windows, so they are
        // closed here; otherwise they would stay, and the calls' wait form would remain hidden
        // behind them.
        FermerProgressions();
        // Refreshing stops before the server's reference is cleared, so that no refresh is asked
        // of a server that is gone.
        SetServiceActualisationActif(false);
        FInterlocuteurServeur = nullptr;
        Ref<IVerrouillageAdminAS> verrou;
        if (Verrouillage() && Supports(Ref<IInterface>(Verrouillage()), verrou))
            verrou->SignalerConnexionServeur(this, false);
        // Computed after the reference is cleared, so Connecte is false in the state that is
        // notified.
        FEtat = CalculerEtat();
        NotifierChangementEtat();
        try {
            // The session is left last, when the entity already shows the server as gone; a
            // failure here can no longer prevent the notification.
            if (GestionSessions()) GestionSessions()->QuitterSessionClientCourante();
        } catch (const Exception&) {
            // The session goes with the server either way.
        }
    } else if ((roles & KRoleServeurBaseUtilisateurs) != 0 && ServiceActualisationActif()) {
        // Losing the user base locks the administration only while refreshing is on, that is,
        // while the administered server is still joined. If that server left first, refreshing is
        // already off and nothing is locked here.
        if (Verrouillage()) Verrouillage()->DefinirVerrouillage(true);
    }
}

void TGestionServeurAdministreSignale::SurArretPourMaj(const String& AOrigine) {
    // No update client exists yet: a server, trusted or not, may not stop the console.
    const String texte = Format(RS_ArretPourMajRefuse_S, {AOrigine});
    Ref<IJournalEvenements> journal;
    // The journal is an optional extension: when none is registered, the refusal is still kept in
    // FDerniereErreur.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) && journal)
        journal->EcrireEvenement(u"Administration", RS_PrioriteWarning, Nom(), texte);
    // Assigned directly and not through SurErreur, so it replaces even the reason for a refused
    // connection.
    FDerniereErreur = texte;
}
