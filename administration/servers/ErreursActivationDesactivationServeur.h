#pragma once
// Why a server could not be put into service (its data published) or out of it. The server
// raises these errors, they cross the channel with their class and fields, and the console
// rebuilds them and lets each one handle itself: a message, or a question whose answer tells
// the caller to try again with one check switched off, and the server tab where the setting
// at fault is mended.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "sessions/manager/TypesListesSessions.h"
#include "sessions/session/ExceptionDeconnexionClient.h"

// The server tabs that GererErreur names for mending.
inline constexpr const Char* KIdAffichageSauvegardeEtArchivage = u"SAUVEGARDEETARCHIVAGE";
inline constexpr const Char* KIdAffichageDeleguerAuthentification = u"DELEGUERAUTHENTIFICATION";

// "Voulez-vous tout de même mettre le serveur en service ?"
extern const TChaineRessource RS_ConfirmerMiseEnServiceEmplacementBase;

// What a publication is tried with; GererErreur may switch a check off.
struct TypeContextePublication {
    bool VerifierEmplacementBase = true;
};

// What a depublication is tried with: the reason given to the users it disconnects.
struct TypeContexteDepublication {
    TypeModeDeconnexionApplicatif Motif{};
    bool VerifierModeExclusif = true;
    bool VerifierClients = true;
};

class EErreurActivationDesactivationServeur : public EExceptionSerialisable {
    KT_EXCEPTION(EErreurActivationDesactivationServeur, EExceptionSerialisable)
public:
    EErreurActivationDesactivationServeur(const String& ATitre, const String& AMessage);

    const String& Titre() const { return FTitre; }
    void SetTitre(const String& AValeur) { FTitre = AValeur; }
    bool Recuperable() const { return FRecuperable; }
    void SetRecuperable(bool AValeur) { FRecuperable = AValeur; }

    // The message in a box titled FTitre; one that closes by itself after 10 s when the
    // process runs as a service, with nobody to close it.
    void AfficherMessageDErreur() const;

    // After the message: FTitre, then FRecuperable.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FTitre;
    bool FRecuperable = false;
};

// --- putting into service -----------------------------------------------------------------

class EErreurActivationServeur : public EErreurActivationDesactivationServeur {
    KT_EXCEPTION(EErreurActivationServeur, EErreurActivationDesactivationServeur)
public:
    // True when the caller should try again with AContexte as changed. AIdAffichage names the
    // tab that mends the setting at fault, left as it is otherwise. Raises nothing.
    // Here: the message when the error is not recoverable; False.
    virtual bool GererErreur(TypeContextePublication& AContexte, String& AIdAffichage);
};

class EErreurRecuperableActivationServeur : public EErreurActivationServeur {
    KT_EXCEPTION(EErreurRecuperableActivationServeur, EErreurActivationServeur)
public:
    // Recoverable.
    EErreurRecuperableActivationServeur(const String& ATitre, const String& AMessage);
};

// The base lies where it should not (a network drive, for one).
class EErreurMiseEnServiceEmplacementBaseInaproprie : public EErreurRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceEmplacementBaseInaproprie, EErreurRecuperableActivationServeur)
public:
    EErreurMiseEnServiceEmplacementBaseInaproprie(const String& AMessage, const String& ANomBase,
                                                  bool ADisqueReseau);

    const String& NomBase() const { return FNomBase; }
    bool DisqueReseau() const { return FDisqueReseau; }

    // Whatever FRecuperable says: the message, with the question whether to go on; on Yes,
    // VerifierEmplacementBase becomes False and the answer is True. As a service, with
    // nobody to answer, the message alone and False.
    bool GererErreur(TypeContextePublication& AContexte, String& AIdAffichage) override;

    // After the parent's: FNomBase, then FDisqueReseau.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FNomBase;
    bool FDisqueReseau = false;
};

class EErreurNonRecuperableActivationServeur : public EErreurActivationServeur {
    KT_EXCEPTION(EErreurNonRecuperableActivationServeur, EErreurActivationServeur)
};

class EErreurMiseEnServiceServeurDeconnecteDuControleur
    : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceServeurDeconnecteDuControleur,
                 EErreurNonRecuperableActivationServeur)
};

// The backup or archive settings are wrong: the parent's handling, then the backup and
// archive tab named.
class EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage
    : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage,
                 EErreurNonRecuperableActivationServeur)
public:
    bool GererErreur(TypeContextePublication& AContexte, String& AIdAffichage) override;
};

class EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule
    : public EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage {
    KT_EXCEPTION(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule,
                 EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
};

class EErreurMiseEnServiceEmplacementArchivageEnLectureSeule
    : public EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage {
    KT_EXCEPTION(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule,
                 EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
};

class EErreurMiseEnServiceBaseNonChargee : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceBaseNonChargee, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceFichierInaccessible : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceFichierInaccessible, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceBaseNonSauvee : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceBaseNonSauvee, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceFichiersBaseInvalides : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceFichiersBaseInvalides, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceFormatFichierInconnu : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceFormatFichierInconnu, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceArchiveOuverte : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceArchiveOuverte, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceServiceNTPresent : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceServiceNTPresent, EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceServeurDonneesSansNomPublie
    : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceServeurDonneesSansNomPublie,
                 EErreurNonRecuperableActivationServeur)
};

class EErreurMiseEnServiceParametresSecuriteIncorrects
    : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceParametresSecuriteIncorrects,
                 EErreurNonRecuperableActivationServeur)
};

// The delegation settings are wrong: the parent's handling, then the delegation tab named.
class EErreurMiseEnServiceParametresDelegationsIncorrects
    : public EErreurNonRecuperableActivationServeur {
    KT_EXCEPTION(EErreurMiseEnServiceParametresDelegationsIncorrects,
                 EErreurNonRecuperableActivationServeur)
public:
    bool GererErreur(TypeContextePublication& AContexte, String& AIdAffichage) override;
};

// --- taking out of service ----------------------------------------------------------------

class EErreurDesactivationServeur : public EErreurActivationDesactivationServeur {
    KT_EXCEPTION(EErreurDesactivationServeur, EErreurActivationDesactivationServeur)
public:
    // As EErreurActivationServeur's, for a depublication.
    virtual bool GererErreur(TypeContexteDepublication& AContexte, String& AIdAffichage);
};

class EErreurRecuperableDesactivationServeur : public EErreurDesactivationServeur {
    KT_EXCEPTION(EErreurRecuperableDesactivationServeur, EErreurDesactivationServeur)
public:
    // Recoverable.
    EErreurRecuperableDesactivationServeur(const String& ATitre, const String& AMessage);
};

// Users or servers are still connected to the data server.
class EErreurArretMiseEnServiceClientsConnectes : public EErreurRecuperableDesactivationServeur {
    KT_EXCEPTION(EErreurArretMiseEnServiceClientsConnectes, EErreurRecuperableDesactivationServeur)
public:
    // The title and message are a subclass's ConstruireTitre and ConstruireMessage: its
    // constructor sets them once its own fields are there.
    EErreurArretMiseEnServiceClientsConnectes(const String& ANomServeurDonnees,
                                              const TypeDecompteSessions& ANbClients);

    const String& NomServeurDonnees() const { return FNomServeurDonnees; }
    const TypeDecompteSessions& DecompteSessions() const { return FDecompteSessions; }

    // --- virtual operations added, in slot order; here they keep what the error holds.
    virtual String ConstruireTitre() { return FTitre; }
    virtual String ConstruireMessage() { return Message; }

    // The question; on Yes (6), VerifierClients becomes False and the answer is True.
    bool GererErreur(TypeContexteDepublication& AContexte, String& AIdAffichage) override;

    // After the parent's: FNomServeurDonnees, then the counts of heavy clients, HTTP servers,
    // web services, relays and servers. The exchange clients' count does not travel (0 on
    // reading).
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FNomServeurDonnees;
    TypeDecompteSessions FDecompteSessions;
};

class EErreurNonRecuperableDesactivationServeur : public EErreurDesactivationServeur {
    KT_EXCEPTION(EErreurNonRecuperableDesactivationServeur, EErreurDesactivationServeur)
};

class EErreurArretMiseEnServiceClientEnModeExclusif
    : public EErreurNonRecuperableDesactivationServeur {
    KT_EXCEPTION(EErreurArretMiseEnServiceClientEnModeExclusif,
                 EErreurNonRecuperableDesactivationServeur)
};

namespace ErreursActivationDesactivationServeur {
// Start-up: declares the meta-information of every concrete class, so that the console
// rebuilds them with their class. The intermediate classes are not declared.
void Initialiser();
} // namespace ErreursActivationDesactivationServeur
