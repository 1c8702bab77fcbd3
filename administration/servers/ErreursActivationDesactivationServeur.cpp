#include "administration/servers/ErreursActivationDesactivationServeur.h"

#include "application/I_MessageSimple.h"
#include "application/SingletonServiceNTKorva.h"

KT_CHAINE_RESSOURCE(RS_ConfirmerMiseEnServiceEmplacementBase,
                    u"Voulez-vous tout de même mettre le serveur en service ?");

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurActivationDesactivationServeur, EExceptionSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurActivationServeur, EErreurActivationDesactivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurRecuperableActivationServeur, EErreurActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceEmplacementBaseInaproprie,
                                  EErreurRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurNonRecuperableActivationServeur, EErreurActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceServeurDeconnecteDuControleur,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule,
                                  EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule,
                                  EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceBaseNonChargee,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceFichierInaccessible,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceBaseNonSauvee,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceFichiersBaseInvalides,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceFormatFichierInconnu,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceArchiveOuverte,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceServiceNTPresent,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceServeurDonneesSansNomPublie,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceParametresSecuriteIncorrects,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurMiseEnServiceParametresDelegationsIncorrects,
                                  EErreurNonRecuperableActivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurDesactivationServeur,
                                  EErreurActivationDesactivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurRecuperableDesactivationServeur,
                                  EErreurDesactivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectes,
                                  EErreurRecuperableDesactivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurNonRecuperableDesactivationServeur,
                                  EErreurDesactivationServeur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientEnModeExclusif,
                                  EErreurNonRecuperableDesactivationServeur)

namespace {

constexpr int32_t kDelaiMessageService = 10000;
constexpr int32_t kReponseOui = 6;

} // namespace

// --- the family's base ------------------------------------------------------------------

EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur(const String& ATitre,
                                                                             const String& AMessage)
    : EExceptionSerialisable(AMessage), FTitre(ATitre) {}

void EErreurActivationDesactivationServeur::AfficherMessageDErreur() const {
    if (TSingletonServiceNTKorva::EstLance())
        I_MessageSimple::MessageAvecDelai(Message, FTitre, kDelaiMessageService,
                                          tmsInformationSimple, bmsValider, true, 0, 0);
    else
        I_MessageSimple::MessageAvecTitre(Message, FTitre, 0);
}

void EErreurActivationDesactivationServeur::Serialiser(IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
    AFormateur->EcrireBoolean(FRecuperable);
}

void EErreurActivationDesactivationServeur::Deserialiser(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
    FRecuperable = AFormateur->LireBoolean();
}

// --- putting into service ---------------------------------------------------------------

bool EErreurActivationServeur::GererErreur(TypeContextePublication&, String&) {
    if (!FRecuperable) AfficherMessageDErreur();
    return false;
}

EErreurRecuperableActivationServeur::EErreurRecuperableActivationServeur(const String& ATitre,
                                                                         const String& AMessage)
    : EErreurActivationServeur(ATitre, AMessage) {
    FRecuperable = true;
}

EErreurMiseEnServiceEmplacementBaseInaproprie::EErreurMiseEnServiceEmplacementBaseInaproprie(
    const String& AMessage, const String& ANomBase, bool ADisqueReseau)
    : EErreurRecuperableActivationServeur(String(), AMessage), FNomBase(ANomBase),
      FDisqueReseau(ADisqueReseau) {}

bool EErreurMiseEnServiceEmplacementBaseInaproprie::GererErreur(TypeContextePublication& AContexte,
                                                                String&) {
    // The location check is the user's to switch off: never on a mere notice, and never
    // where nobody can answer.
    if (TSingletonServiceNTKorva::EstLance()) {
        AfficherMessageDErreur();
        return false;
    }
    const String question = Message.empty()
                                ? String(RS_ConfirmerMiseEnServiceEmplacementBase)
                                : Message + u"\r\n\r\n" + RS_ConfirmerMiseEnServiceEmplacementBase;
    if (I_MessageSimple::MessageConfirmation(question, FTitre, 0) != kReponseOui) return false;
    AContexte.VerifierEmplacementBase = false;
    return true;
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Serialiser(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomBase);
    AFormateur->EcrireBoolean(FDisqueReseau);
}

void EErreurMiseEnServiceEmplacementBaseInaproprie::Deserialiser(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FNomBase = AFormateur->LireString();
    FDisqueReseau = AFormateur->LireBoolean();
}

bool EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage::GererErreur(
    TypeContextePublication& AContexte, String& AIdAffichage) {
    const bool resultat = inherited::GererErreur(AContexte, AIdAffichage);
    AIdAffichage = KIdAffichageSauvegardeEtArchivage;
    return resultat;
}

bool EErreurMiseEnServiceParametresDelegationsIncorrects::GererErreur(
    TypeContextePublication& AContexte, String& AIdAffichage) {
    const bool resultat = inherited::GererErreur(AContexte, AIdAffichage);
    AIdAffichage = KIdAffichageDeleguerAuthentification;
    return resultat;
}

// --- taking out of service --------------------------------------------------------------

bool EErreurDesactivationServeur::GererErreur(TypeContexteDepublication&, String&) {
    if (!FRecuperable) AfficherMessageDErreur();
    return false;
}

EErreurRecuperableDesactivationServeur::EErreurRecuperableDesactivationServeur(
    const String& ATitre, const String& AMessage)
    : EErreurDesactivationServeur(ATitre, AMessage) {
    FRecuperable = true;
}

EErreurArretMiseEnServiceClientsConnectes::EErreurArretMiseEnServiceClientsConnectes(
    const String& ANomServeurDonnees, const TypeDecompteSessions& ANbClients)
    : EErreurRecuperableDesactivationServeur(String(), String()),
      FNomServeurDonnees(ANomServeurDonnees), FDecompteSessions(ANbClients) {}

bool EErreurArretMiseEnServiceClientsConnectes::GererErreur(TypeContexteDepublication& AContexte,
                                                            String&) {
    if (I_MessageSimple::MessageConfirmation(Message, FTitre, 0) != kReponseOui) return false;
    AContexte.VerifierClients = false;
    return true;
}

void EErreurArretMiseEnServiceClientsConnectes::Serialiser(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomServeurDonnees);
    AFormateur->EcrireInteger(FDecompteSessions.NbClientsLourd);
    AFormateur->EcrireInteger(FDecompteSessions.NbServeursHttp);
    AFormateur->EcrireInteger(FDecompteSessions.NbServicesWeb);
    AFormateur->EcrireInteger(FDecompteSessions.NbRelais);
    AFormateur->EcrireInteger(FDecompteSessions.NbServeurs);
}

void EErreurArretMiseEnServiceClientsConnectes::Deserialiser(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FNomServeurDonnees = AFormateur->LireString();
    FDecompteSessions = TypeDecompteSessions{};
    FDecompteSessions.NbClientsLourd = AFormateur->LireInteger();
    FDecompteSessions.NbServeursHttp = AFormateur->LireInteger();
    FDecompteSessions.NbServicesWeb = AFormateur->LireInteger();
    FDecompteSessions.NbRelais = AFormateur->LireInteger();
    FDecompteSessions.NbServeurs = AFormateur->LireInteger();
}

// --- start-up ---------------------------------------------------------------------------

void ErreursActivationDesactivationServeur::Initialiser() {
    const TClass classes[] = {
        EErreurMiseEnServiceServeurDeconnecteDuControleur::ClassInfo(),
        EErreurMiseEnServiceEmplacementBaseInaproprie::ClassInfo(),
        EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::ClassInfo(),
        EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::ClassInfo(),
        EErreurMiseEnServiceBaseNonChargee::ClassInfo(),
        EErreurMiseEnServiceFichierInaccessible::ClassInfo(),
        EErreurMiseEnServiceBaseNonSauvee::ClassInfo(),
        EErreurMiseEnServiceFichiersBaseInvalides::ClassInfo(),
        EErreurMiseEnServiceFormatFichierInconnu::ClassInfo(),
        EErreurMiseEnServiceArchiveOuverte::ClassInfo(),
        EErreurMiseEnServiceServiceNTPresent::ClassInfo(),
        EErreurMiseEnServiceServeurDonneesSansNomPublie::ClassInfo(),
        EErreurMiseEnServiceParametresSecuriteIncorrects::ClassInfo(),
        EErreurMiseEnServiceParametresDelegationsIncorrects::ClassInfo(),
        EErreurArretMiseEnServiceClientEnModeExclusif::ClassInfo(),
        EErreurArretMiseEnServiceClientsConnectes::ClassInfo(),
    };
    for (const TClass classe : classes)
        EExceptionSerialisable::DeclarerMetaInfoClasse(classe);
}
